/*
 * Turns plain sizes and rectangles into window places without touching a window; the functions
 * share no state. The list functions return one rectangle per window, in input order, and an empty
 * list when there is nothing to place.
 */
#include "editor/window_layout.h"

#include <algorithm>

namespace editor {

QRectF SizeAndCenterRect(QSizeF screenTwips) {
  const qreal height = screenTwips.height() * 0.75;
  const qreal width = screenTwips.width() * 0.75;
  return QRectF((screenTwips.width() - width) / 2, (screenTwips.height() - height) / 2, width, height);
}

std::vector<QRect> CascadeRects(int count, const QRect& area, int step) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  step = std::max(step, 1);
  // How many windows one stack holds while each keeps half the area or more.
  const int room = std::min(area.width(), area.height()) / 2;
  // With 20 windows over 800 x 600 and step 20, room is 300 and a stack takes 16, each 500 x 300;
  // the seventeenth starts again in the corner.
  const int perStack = std::clamp(room / step + 1, 1, count);
  const QSize size(std::max(area.width() - (perStack - 1) * step, 1), std::max(area.height() - (perStack - 1) * step, 1));
  for (int i = 0; i < count; ++i) {
    const int offset = (i % perStack) * step;
    rects.emplace_back(area.topLeft() + QPoint(offset, offset), size);
  }
  return rects;
}

std::vector<QRect> TileRects(int count, const QRect& area, bool horizontally) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  const int span = horizontally ? area.height() : area.width();
  const int step = span / count;
  for (int i = 0; i < count; ++i) {
    const int begin = i * step;
    // Three windows over 100 pixels get 33, 33 and 34.
    const int size = i == count - 1 ? span - begin : step;
    if (horizontally)
      rects.emplace_back(area.left(), area.top() + begin, area.width(), size);
    else
      rects.emplace_back(area.left() + begin, area.top(), size, area.height());
  }
  return rects;
}

std::vector<QRect> IconRects(const std::vector<QSize>& icons, const QRect& area) {
  std::vector<QRect> rects;
  int x = area.left();
  // QRect::bottom() is the last row inside the area, hence the 1.
  int bottom = area.bottom() + 1;
  int rowHeight = 0;
  for (const QSize& icon : icons) {
    // A row's first icon stays even when it is wider than the area, so no row is left empty.
    if (x > area.left() && x + icon.width() > area.right() + 1) {
      x = area.left();
      bottom -= rowHeight;
      rowHeight = 0;
    }
    rects.emplace_back(x, bottom - icon.height(), icon.width(), icon.height());
    x += icon.width();
    rowHeight = std::max(rowHeight, icon.height());
  }
  return rects;
}

}  // namespace editor
