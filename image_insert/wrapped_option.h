#pragma once

#include <QFont>
#include <QRadioButton>
#include <QRect>

namespace image_insert {

// An option button whose caption wraps onto a second line when the designed
// width is too narrow for one, as the dialog's two options were drawn.
class WrappedOption : public QRadioButton {
  Q_OBJECT

 public:
  using QRadioButton::QRadioButton;

  // Where the caption is drawn and in which font: the button's own font,
  // starting just after the indicator. The stand-in faces are a little wider
  // than the designed one: the gap after the indicator narrows first, and
  // only a caption that still does not fit the designed height is drawn
  // smaller.
  struct CaptionLayout {
    QRect area;
    QFont font;
  };
  CaptionLayout Caption() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace image_insert
