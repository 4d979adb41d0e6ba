/*
 * Builds registry export text in memory: a header, the tool's key, and either one very deep key or
 * a long run of keys and removals.
 */
#include "tests/support/registry_files.h"

#include <algorithm>

namespace registry_files {
namespace {

constexpr char kHeader[] = "REGEDIT4\r\n\r\n";
constexpr char kToolKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

QByteArray ToolKey() { return QByteArray("[") + kToolKey + "]\r\n\"PATH\"=\"" + kToolPath + "\"\r\n\r\n"; }

// A level "\a" takes two bytes, so 1048576 bytes give (1048576 - 200) / 2 = 524188 levels. A small
// size still gives one.
qsizetype Depth(qsizetype size) { return std::max<qsizetype>(1, (size - 200) / 2); }

}  // namespace

QByteArray NestedKey(qsizetype size) {
  QByteArray key(kToolKey);
  key.reserve(key.size() + 2 * Depth(size));
  for (qsizetype i = 0; i < Depth(size); ++i) key += "\\a";
  return key;
}

QByteArray Nested(qsizetype size) {
  return kHeader + ToolKey() + '[' + NestedKey(size) + "]\r\n\"Deep\"=\"bottom\"\r\n";
}

QByteArray Removals(qsizetype size) {
  QByteArray added;
  QByteArray removed;
  for (int key = 0; added.size() + removed.size() < size - 200; ++key) {
    const QByteArray name = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Keys\\Key " + QByteArray::number(key);
    added += '[' + name + "]\r\n\"Value\"=\"" + QByteArray::number(key) + "\"\r\n";
    // Keys 0, 1000, 2000 and so on get no removal line and stay.
    if (key % 1000 != 0) removed += "[-" + name + "]\r\n";
  }
  return kHeader + added + removed + ToolKey();
}

}  // namespace registry_files
