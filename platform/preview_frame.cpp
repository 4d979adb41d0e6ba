/*
 * Draws a picture inside a resizable border and, in StretchImage, a picture stretched to the
 * widget's size. In PreviewFrame, FrameChanged derives sizable_ and border_ from the style
 * integer, and painting, hit testing and the minimum size all follow those two. A press on the
 * border records the edges, the pointer and the geometry; moves then compute a new rectangle that
 * PlaceWithin clamps and applies. InnerArea covers the space inside the border, paints the picture
 * and emits the frame's signals for mouse releases.
 */
#include "platform/preview_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

constexpr int kSizingBorderWidth = 4;
// How far along an edge from a corner the corner's diagonal grip reaches.
constexpr int kCornerGrip = 12;

// Asks the frame for Sizable() at each query, so the state and description follow the border being
// shown without a copy to keep up to date.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(PreviewFrame* frame) : QAccessibleWidget(frame, QAccessible::Graphic) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.sizeable = static_cast<PreviewFrame*>(widget())->Sizable();
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description && static_cast<PreviewFrame*>(widget())->Sizable())
      return QStringLiteral("Drag its edges or corners, or use the arrow keys, to resize it");
    return QAccessibleWidget::text(t);
  }
};

// Matches the qualified class names that Q_OBJECT records, so renaming a class or its namespace
// means changing the string here. A null result leaves the object to Qt's other factories.
QAccessibleInterface* PictureAccessibleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("platform::PreviewFrame"))
    return new FrameAccessible(static_cast<PreviewFrame*>(object));
  if (className == QLatin1String("platform::StretchImage"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  return nullptr;
}

void InstallAccessibleFactory() {
  // A function's static is initialised once, so the factory is installed a single time however
  // many widgets call this.
  static const bool installed = [] {
    QAccessible::installFactory(PictureAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

// The frame's inner area: paints the picture unscaled and reports the mouse
// to the frame; a press never falls through to the window behind.
class PreviewFrame::InnerArea : public QWidget {
 public:
  explicit InnerArea(PreviewFrame* frame) : QWidget(frame), frame_(frame) {
    setObjectName(QStringLiteral("previewInnerArea"));
    setAccessibleName(QStringLiteral("Picture"));
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (frame_->picture_.isNull()) return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), frame_->picture_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Worked out before pressed_ is cleared. A left press inside followed by a release outside
    // still emits InnerMouseUp, but not InnerClick.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    event->accept();
    emit frame_->InnerMouseUp();
    if (click) emit frame_->InnerClick();
  }

 private:
  PreviewFrame* frame_;
  bool pressed_ = false;
};

PreviewFrame::PreviewFrame(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  // Without tracking, moves arrive only while a button is down, and the edge cursors would not
  // appear on hovering.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  inner_ = new InnerArea(this);
  FrameChanged();
}

void PreviewFrame::FrameChanged() {
  sizable_ = (style_ & kSizingBorder) != 0;
  // The sizing border wins when both style bits are set: 4 pixels, otherwise 1 for the single
  // border, otherwise 0.
  border_ = sizable_ ? kSizingBorderWidth : (style_ & kSingleBorder) ? 1 : 0;
  if (!sizable_) {
    // Losing the sizing border ends a drag in progress, so later moves no longer resize the frame.
    dragEdges_ = 0;
    unsetCursor();
  }
  inner_->setGeometry(rect().adjusted(border_, border_, -border_, -border_));
  update();
  // This state marks which flag changed, not its new value, so sizeable is set even when the frame
  // has just stopped being sizable.
  QAccessible::State changed;
  changed.sizeable = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

QWidget* PreviewFrame::Inner() const { return inner_; }

void PreviewFrame::SetPicture(const QImage& picture) {
  picture_ = picture;
  inner_->update();
}

void PreviewFrame::paintEvent(QPaintEvent*) {
  if (border_ == 0) return;
  QPainter painter(this);
  if (sizable_) {
    qDrawWinPanel(&painter, rect(), palette(), false);
    // The panel's bevel takes the outer two pixels; the two rectangles below fill the other two of
    // the 4-pixel border. A one-pixel pen draws one pixel beyond a rectangle's width and height,
    // hence the extra -1 on the right and bottom.
    const QRect face = rect().adjusted(2, 2, -2, -2);
    painter.setPen(palette().button().color());
    painter.drawRect(face.adjusted(0, 0, -1, -1));
    painter.drawRect(face.adjusted(1, 1, -2, -2));
  } else {
    painter.setPen(palette().windowText().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PreviewFrame::resizeEvent(QResizeEvent*) {
  inner_->setGeometry(rect().adjusted(border_, border_, -border_, -border_));
}

// Returns the Edge bits under a point in the frame's coordinates, or 0 off the border. In a 100 by
// 80 frame with a 4-pixel border, (50, 2) gives kTop, (8, 2) gives kTop and kLeft because x is
// below 12, and (8, 8) gives 0.
int PreviewFrame::EdgesAt(QPoint pos) const {
  if (!sizable_ || !rect().contains(pos)) return 0;
  const int b = border_;
  const int w = width();
  const int h = height();
  const bool nearLeft = pos.x() < b, nearRight = pos.x() >= w - b;
  const bool nearTop = pos.y() < b, nearBottom = pos.y() >= h - b;
  if (!nearLeft && !nearRight && !nearTop && !nearBottom) return 0;
  // On the border, the grips near a corner size both ways.
  const bool leftZone = pos.x() < kCornerGrip, rightZone = pos.x() >= w - kCornerGrip;
  const bool topZone = pos.y() < kCornerGrip, bottomZone = pos.y() >= h - kCornerGrip;
  int edges = 0;
  if (nearLeft || ((nearTop || nearBottom) && leftZone)) edges |= kLeft;
  if (nearRight || ((nearTop || nearBottom) && rightZone)) edges |= kRight;
  if (nearTop || ((nearLeft || nearRight) && topZone)) edges |= kTop;
  if (nearBottom || ((nearLeft || nearRight) && bottomZone)) edges |= kBottom;
  // In a small frame the corner grips overlap and opposite edges can both be set; one must go. At
  // width 10, the point (5, 1) lies in both side grips but not within 4 pixels of the left, so
  // kRight stays.
  if ((edges & kLeft) && (edges & kRight)) edges &= nearLeft ? ~kRight : ~kLeft;
  if ((edges & kTop) && (edges & kBottom)) edges &= nearTop ? ~kBottom : ~kTop;
  return edges;
}

void PreviewFrame::ShowEdgeCursor(int edges) {
  const bool horizontal = edges & (kLeft | kRight), vertical = edges & (kTop | kBottom);
  if (horizontal && vertical) {
    // True for top-left and bottom-right, the corners joined by a falling diagonal; the other two
    // corners get the rising cursor.
    const bool falling = (edges & kLeft) == ((edges & kTop) ? kLeft : 0);
    setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
  } else if (horizontal) {
    setCursor(Qt::SizeHorCursor);
  } else if (vertical) {
    setCursor(Qt::SizeVerCursor);
  } else {
    unsetCursor();
  }
}

// Leaves one pixel of inner area: 2 * 4 + 1 = 9 with the sizing border.
int PreviewFrame::MinimumSide() const { return 2 * border_ + 1; }

void PreviewFrame::PlaceWithin(QRect target, int movedEdges) {
  const QRect bounds = parentWidget() ? parentWidget()->rect() : QRect(QPoint(0, 0), QSize(INT_MAX / 2, INT_MAX / 2));
  const int least = MinimumSide();
  // The window system keeps the dragged edge inside the parent and the frame
  // no smaller than its border; the opposite edge stays where it was.
  if (movedEdges & kLeft) target.setLeft(std::clamp(target.left(), bounds.left(), target.right() - least + 1));
  if (movedEdges & kRight) target.setRight(std::clamp(target.right(), target.left() + least - 1, bounds.right()));
  if (movedEdges & kTop) target.setTop(std::clamp(target.top(), bounds.top(), target.bottom() - least + 1));
  if (movedEdges & kBottom) target.setBottom(std::clamp(target.bottom(), target.top() + least - 1, bounds.bottom()));
  setGeometry(target);
}

void PreviewFrame::mousePressEvent(QMouseEvent* event) {
  const int edges = event->button() == Qt::LeftButton ? EdgesAt(event->position().toPoint()) : 0;
  if (edges != 0) {
    dragEdges_ = edges;
    // Kept in global coordinates because dragging the left or top edge moves the frame itself,
    // which would shift local positions under a still pointer.
    dragStart_ = event->globalPosition().toPoint();
    dragGeometry_ = geometry();
  }
  event->accept();
}

void PreviewFrame::mouseMoveEvent(QMouseEvent* event) {
  if (dragEdges_ == 0) {
    ShowEdgeCursor(EdgesAt(event->position().toPoint()));
    event->accept();
    return;
  }
  const QPoint delta = event->globalPosition().toPoint() - dragStart_;
  // Each move starts again from the geometry at the press, so clamping on one move leaves no error
  // in the next and the edge meets the pointer again when it comes back in range.
  QRect target = dragGeometry_;
  if (dragEdges_ & kLeft) target.setLeft(target.left() + delta.x());
  if (dragEdges_ & kRight) target.setRight(target.right() + delta.x());
  if (dragEdges_ & kTop) target.setTop(target.top() + delta.y());
  if (dragEdges_ & kBottom) target.setBottom(target.bottom() + delta.y());
  PlaceWithin(target, dragEdges_);
  event->accept();
}

void PreviewFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragEdges_ = 0;
  event->accept();
}

void PreviewFrame::leaveEvent(QEvent*) {
  // During a drag the pointer may leave the frame, and the resize cursor has to stay.
  if (dragEdges_ == 0) unsetCursor();
}

void PreviewFrame::keyPressEvent(QKeyEvent* event) {
  int dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: QWidget::keyPressEvent(event); return;
  }
  if (!sizable_) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int step = (event->modifiers() & Qt::ControlModifier) ? 10 : 1;
  QRect target = geometry();
  if (event->modifiers() & Qt::ShiftModifier) {
    QRect moved = target.translated(dx * step, dy * step);
    const QRect bounds = parentWidget() ? parentWidget()->rect() : moved;
    // A move that would cross the parent's edge is dropped whole, not shortened: with Ctrl, a
    // frame 4 pixels from the edge stays put.
    if (bounds.contains(moved)) setGeometry(moved);
  } else {
    // An arrow sets only one of dx and dy, so a single edge moves: the right one for Left and
    // Right, the bottom one for Up and Down.
    target.setRight(target.right() + dx * step);
    target.setBottom(target.bottom() + dy * step);
    PlaceWithin(target, (dx ? kRight : 0) | (dy ? kBottom : 0));
  }
  event->accept();
}

StretchImage::StretchImage(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  setMouseTracking(true);
}

void StretchImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  // Dropping the cache matters when the size is unchanged, since paintEvent compares only sizes
  // and would go on drawing the old picture.
  scaled_ = QImage();
  update();
}

void StretchImage::paintEvent(QPaintEvent* event) {
  if (picture_.isNull() || width() <= 0 || height() <= 0) return;
  if (scaled_.size() != size())
    scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(QPoint(0, 0), scaled_);
}

void StretchImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void StretchImage::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit MouseMove();
}

void StretchImage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit MouseUp();
}

}  // namespace platform
