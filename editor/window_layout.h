#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <vector>

namespace editor {

// Where the main window stands when restored: three quarters of the screen
// each way, centred, in twips with real division.
QRectF SizeAndCenterRect(QSizeF screenTwips);

// Cascading of count windows over area, as the desktop cascades: from the
// top-left corner, each window a step (caption height) down and right of the
// one before, and each as large as the stack allows: the area less the steps
// of the windows in its stack. A stack stops when one more window would leave
// less than half the area; the next window starts a new stack in the corner.
std::vector<QRect> CascadeRects(int count, const QRect& area, int step);

// Tiling of count windows over area: one above the other (horizontally), or
// side by side (vertically). The last window takes what rounding leaves over.
std::vector<QRect> TileRects(int count, const QRect& area, bool horizontally);

// Places for minimised windows' icons: a row from the bottom-left corner of
// area, wrapping upwards when a row is full.
std::vector<QRect> IconRects(const std::vector<QSize>& icons, const QRect& area);

}  // namespace editor
