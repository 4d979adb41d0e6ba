#pragma once

#include <QString>

namespace editor {

// How a command's inserted text meets the selection.
enum class SpliceForm {
  Replace,  // the selection is dropped (or stands inside the inserted text)
  Keep,     // the selection stays, right after the inserted text
};

// The new text of a document: the first selStart characters, the inserted
// text, then the rest of the text after the selection (Replace) or after the
// selection start (Keep). Positions count UTF-16 units and are clamped to the
// text, so a stale selection can never reach outside it.
QString SpliceText(const QString& text, int selStart, int selLength, const QString& inserted, SpliceForm form);

}  // namespace editor
