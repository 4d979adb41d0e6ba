#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Document text as it comes out of a file. Files are stored in the system's
// narrow (locale) encoding; a file whose bytes are not valid in it is read one
// byte to one character instead, so that saving it gives back the same bytes.
struct DecodedText {
  QString text;
  bool bytewise = false;  // true: each character up to U+00FF stands for one byte
};

// Decodes the bytes in the locale's encoding, keeping everything: line breaks
// as they are, NUL bytes, a leading byte-order mark (as U+FEFF). When the bytes
// are not valid there, or would not come back exactly, decodes them byte for
// byte (the Latin-1 mapping) and sets bytewise.
DecodedText DecodeAnsiText(const QByteArray& bytes);

// The inverse of DecodeAnsiText: Encode(Decode(b)) == b for any bytes b.
// Bytewise text writes characters up to U+00FF back as single bytes; anything
// above (typed after the file was read) goes out in the locale's encoding, so
// nothing the user typed is lost.
QByteArray EncodeAnsiText(const QString& text, bool bytewise);

}  // namespace platform
