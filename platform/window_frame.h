#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// What the window manager puts around a top-level window: its caption and
// borders. For a window on screen these are the frame it has; for one not
// yet shown the window manager is asked what it will give it
// (_NET_REQUEST_FRAME_EXTENTS), waiting a short while at most for the answer.
// None without a window manager, on the offscreen platform and for a window
// without a frame.
QMargins FrameMargins(QWidget* window);

// Puts a top-level window so that its outer frame, caption included, fills
// outer: the window's places and sizes are those of the whole window, as the
// program's forms were designed.
void PlaceOuterFrame(QWidget* window, const QRect& outer);

// Centres the window's outer frame on its screen.
void CenterFrameOnScreen(QWidget* window);

}  // namespace platform
