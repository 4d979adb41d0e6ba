#pragma once

class QWidget;

namespace platform {

// Makes every command button of a window take Enter while it has the focus,
// as the desktop's buttons do: the focused button acts as the default one
// for as long as it keeps the focus, whether or not the window has a default
// button of its own. Enter elsewhere in the window (a text box, an option)
// stays the window's affair.
void LetFocusedButtonsTakeEnter(QWidget* window);

}  // namespace platform
