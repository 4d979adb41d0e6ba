#pragma once

#include <QString>

namespace editor {

// What one entry of the tag list puts into a document. The entry is read up to
// its first ">": with one, it is a pair of tags that wrap the selection; without
// one but ending in "=", the whole entry goes in as it is (the start of an
// attribute); anything else inserts nothing.
struct TagEntry {
  enum Kind { None, Pair, Prefix };
  Kind kind = None;
  QString opening;  // Pair: the text up to and with the first ">"
  QString closing;  // Pair: "</" and the opening tag less its first character
  QString text;     // Prefix: the whole entry
};

// Scans an entry of any length. The closing tag copies the opening one from
// its second character on, attributes included: "<FONT SIZE=2>" closes with
// "</FONT SIZE=2>", and "B>" closes with "</>".
TagEntry ScanTagEntry(const QString& entry);

}  // namespace editor
