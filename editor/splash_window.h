#pragma once

class QWidget;

namespace editor {

// The splash screen's window with its controls (frmSplash: the frame, the
// logo and icon, the labels and the button), without any behaviour: the
// form that shows it (SplashForm) adds what the keys and clicks do. It needs
// nothing but Qt and the program's look, so the program shows it before it
// loads anything else.
QWidget* BuildSplashWindow();

// The steps of the splash screen's load: the version and the application
// title in their labels, and the window in the middle of the screen.
void PrepareSplashWindow(QWidget* window);

// Builds, prepares and shows the splash screen above every other window,
// and returns once it is painted (or after a second at most). Input that
// comes meanwhile waits for the event loop: nothing the user types is lost,
// and none of it is handled before the form that handles it is there.
QWidget* ShowSplashWindow();

}  // namespace editor
