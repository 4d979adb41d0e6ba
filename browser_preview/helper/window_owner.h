#pragma once

#include <QtGlobal>

class QWidget;

namespace browser_helper {

// Puts a top-level window of this process in front of a window of another
// program for as long as both are shown: on X11 it becomes transient for
// that window (WM_TRANSIENT_FOR), so the window manager keeps it above the
// owner and raises it with the owner. An owner of 0 lets it go. Elsewhere,
// where no X server is spoken to, nothing happens.
//
// Qt writes the property itself only for dialogs and tool windows, and
// deletes it for every other kind of window each time it shows one: call
// this after every showing of the window and after its native window has
// been made anew.
void SetTransientOwner(QWidget* window, quint32 owner);

}  // namespace browser_helper
