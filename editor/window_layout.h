#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <vector>

namespace editor {

// Where the main window stands when restored: three quarters of the screen
// each way, centred, in twips with real division.
QRectF SizeAndCenterRect(QSizeF screenTwips);

// Tiling of count windows over area: one above the other (horizontally), or
// side by side (vertically). The last window takes what rounding leaves over.
std::vector<QRect> TileRects(int count, const QRect& area, bool horizontally);

// Places for minimised windows' icons: a row from the bottom-left corner of
// area, wrapping upwards when a row is full.
std::vector<QRect> IconRects(const std::vector<QSize>& icons, const QRect& area);

}  // namespace editor
