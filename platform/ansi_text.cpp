#include "platform/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {
namespace {

QByteArray EncodeInLocale(QStringView text) {
  QStringEncoder encoder(QStringConverter::System);
  return encoder.encode(text);
}

}  // namespace

DecodedText DecodeAnsiText(const QByteArray& bytes) {
  // The decoder would drop a leading byte-order mark by default; the file's
  // bytes are the document, so it stays as U+FEFF.
  QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  // A decoder may accept a sequence that it would not write back the same way;
  // only a text that re-encodes to exactly these bytes is taken as decoded.
  if (!decoder.hasError() && EncodeInLocale(text) == bytes) return {text, false};
  return {QString::fromLatin1(bytes), true};
}

QByteArray EncodeAnsiText(const QString& text, bool bytewise) {
  if (!bytewise) return EncodeInLocale(text);
  QByteArray bytes;
  bytes.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i].unicode() <= 0xFF) {
      bytes.append(static_cast<char>(text[i].unicode()));
      ++i;
      continue;
    }
    // Characters the file could not have held were typed later; they go out
    // as a run so that a surrogate pair stays together.
    qsizetype end = i;
    while (end < text.size() && text[end].unicode() > 0xFF) ++end;
    bytes.append(EncodeInLocale(QStringView(text).mid(i, end - i)));
    i = end;
  }
  return bytes;
}

}  // namespace platform
