/*
 * Loads the tag list: ReadTagListFile reads the whole file, decodes its bytes as ANSI text and
 * hands that to TagListLines, while TagEntryLess supplies the sort order.
 */
#include "editor/tag_list.h"

#include "platform/ansi_text.h"
#include "platform/file_io.h"

namespace editor {

QStringList TagListLines(const QString& text, int maxLines) {
  QStringList lines;
  int start = 0;
  const int length = static_cast<int>(text.size());
  while (start < length && lines.size() < maxLines) {
    int end = start;
    while (end < length && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    lines << text.mid(start, end - start);
    if (end < length && text[end] == QLatin1Char('\r') && end + 1 < length && text[end + 1] == QLatin1Char('\n'))
      ++end;
    // After a final break start equals length, so no empty last line is added.
    start = end + 1;
  }
  return lines;
}

QStringList ReadTagListFile(const QString& path) {
  const platform::ReadResult file = platform::ReadWholeFile(path);
  if (!file.opened || !file.ok) return {};
  return TagListLines(platform::DecodeAnsiText(file.bytes).text);
}

bool TagEntryLess(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  // Case breaks the tie: "B" sorts before "b", and equal strings give false, as a strict ordering
  // must.
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace editor
