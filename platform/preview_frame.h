#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace platform {

// A picture box whose border follows a window style integer, as the program's
// dialogs were designed around: the style bit kSizingBorder gives the frame a
// border that the user drags to resize it (edges and corners; dragging the
// left or top edge moves that edge, so the frame moves too), the bit
// kSingleBorder a one-pixel line. The box shows its picture unscaled from the
// top-left corner of its inner area, and the controls it holds live in that
// inner area (Inner()), clipped by it, at coordinates that start inside the
// border.
//
// Style() and SetStyle() read and write the integer; FrameChanged() makes the
// border follow it (until then the old border stays, as with a window whose
// style was changed without telling the window system).
//
// While the frame has a sizing border and the keyboard focus, the arrow keys
// resize it by a pixel (ten with Ctrl) and Shift with an arrow moves it, so
// that the frame can be sized without a mouse.
class PreviewFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSizingBorder = 0x40000;
  static constexpr int kSingleBorder = 0x800000;
  // A child window that is visible, clips its siblings and has a single
  // border: what a fresh picture box reads.
  static constexpr int kDefaultStyle = 0x54000000 | kSingleBorder;

  explicit PreviewFrame(QWidget* parent = nullptr);

  int Style() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  void FrameChanged();

  // The width in pixels of the border being shown.
  int BorderWidth() const { return border_; }
  bool Sizable() const { return sizable_; }

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  // The inner area, which holds the frame's controls.
  QWidget* Inner() const;

 signals:
  // A mouse button released over the inner area (not over a control in it).
  void InnerMouseUp();
  // The left button pressed and released over the inner area.
  void InnerClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class InnerArea;
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

  int EdgesAt(QPoint pos) const;
  void ShowEdgeCursor(int edges);
  // Puts the frame at the rectangle, kept inside the parent and no smaller
  // than its border allows.
  void PlaceWithin(QRect target, int movedEdges);
  int MinimumSide() const;

  int style_ = kDefaultStyle;
  int border_ = 1;
  bool sizable_ = false;
  QImage picture_;
  InnerArea* inner_ = nullptr;

  int dragEdges_ = 0;
  QPoint dragStart_;
  QRect dragGeometry_;
};

// An image control: stretches its picture over its own size. It reports the
// mouse moving over it and a button released over it; the mouse never passes
// through it to what lies below.
class StretchImage : public QWidget {
  Q_OBJECT

 public:
  explicit StretchImage(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 signals:
  void MouseMove();
  void MouseUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  // The picture scaled to the size last painted, so that a repaint of a large
  // picture does not scale it again.
  QImage scaled_;
};

}  // namespace platform
