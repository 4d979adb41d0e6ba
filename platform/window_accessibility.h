#pragma once

class QWidget;

namespace platform {

// Qt reports a plain QWidget to assistive technology as a client area (a
// "filler" to a screen reader), also when it stands as a top-level window of
// its own. Once this is installed, such a widget shown as a window reads as
// a window (a frame, with its caption as its name); widgets inside windows
// are left as they are. Install it before the first window is made.
void InstallWindowAccessibility();

}  // namespace platform
