#include "editor/tag_insertion.h"

namespace editor {

TagEntry ScanTagEntry(const QString& entry) {
  TagEntry result;
  // The scan stops at the first ">"; without one, the entry's own last
  // character decides.
  if (const qsizetype end = entry.indexOf(QLatin1Char('>')); end >= 0) {
    result.kind = TagEntry::Pair;
    result.opening = entry.left(end + 1);
    result.closing = QStringLiteral("</") + result.opening.mid(1);
  } else if (entry.endsWith(QLatin1Char('='))) {
    result.kind = TagEntry::Prefix;
    result.text = entry;
  }
  return result;
}

}  // namespace editor
