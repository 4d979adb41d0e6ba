#pragma once

#include <QFont>

namespace editor {

// The face the small dialogs were laid out for, "MS Sans Serif" 8.25 points,
// or a stand-in of nearly its widths where it is not installed.
QFont SansSerifDialogFont(bool bold);

}  // namespace editor
