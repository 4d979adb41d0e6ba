/*
 * Computes a document's new text as a fresh string, leaving its input alone.
 */
#include "editor/selection_splice.h"

#include <algorithm>

namespace editor {

QString SpliceText(const QString& text, int selStart, int selLength, const QString& inserted, SpliceForm form) {
  const int length = static_cast<int>(text.size());
  const int start = std::clamp(selStart, 0, length);
  // Needs the clamped start: start 3, length 10 in 5 units drops 2.
  const int dropped = form == SpliceForm::Replace ? std::clamp(selLength, 0, length - start) : 0;
  return text.left(start) + inserted + text.mid(start + dropped);
}

}  // namespace editor
