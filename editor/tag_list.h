#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace editor {

// The tag list holds the first 167 lines of its file.
constexpr int kTagListLines = 167;

// Splits the file's text into lines ending at CR, CR LF or LF, and keeps the
// first maxLines of them. A final line break does not start another line;
// empty lines are kept as empty entries.
QStringList TagListLines(const QString& text, int maxLines = kTagListLines);

// The entries of the tag list file at path: its lines, or none when the file
// is missing or unreadable.
QStringList ReadTagListFile(const QString& path);

// Where an entry goes in a list kept sorted: letters compared without case
// first, then with case, so the order never depends on insertion order.
bool TagEntryLess(const QString& a, const QString& b);

}  // namespace editor
