/*
 * Paints a radio button in two passes: the style draws the indicator, then the wrapped caption is
 * drawn separately. Caption() picks the area and font, which paintEvent() uses for both text and
 * focus frame. Measuring and drawing share the same flags, so line breaks agree.
 */
#include "image_insert/wrapped_option.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace image_insert {
namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

bool Fits(const QFont& font, const QRect& area, const QString& caption) {
  const QRect needed = QFontMetrics(font).boundingRect(area, kCaptionFlags, caption);
  return needed.height() <= area.height() && needed.width() <= area.width();
}

}  // namespace

WrappedOption::CaptionLayout WrappedOption::Caption() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
  const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
  // The designed widths leave no room for the style's wider spacing.
  for (int gap = 4; gap >= 1; --gap) {
    QRect area = contents;
    // Moving the left edge keeps the right one, so a smaller gap widens the area: with
    // indicator.right() at 15, gap 4 allows a start at 19, gap 1 at 16.
    area.setLeft(std::min(contents.left(), indicator.right() + gap));
    if (Fits(font(), area, text()) || gap == 1) {
      // Shrinking happens only at gap 1; a font sized in pixels reports -1 here and stays
      // unchanged.
      QFont fitted = font();
      while (fitted.pointSizeF() > 6.5 && !Fits(fitted, area, text())) fitted.setPointSizeF(fitted.pointSizeF() - 0.25);
      return {area, fitted};
    }
  }
  return {contents, font()};
}

void WrappedOption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Cleared so that the style does not draw the caption a second time, unwrapped.
  option.text.clear();
  option.state &= ~QStyle::State_HasFocus;
  style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
  const CaptionLayout caption = Caption();
  painter.setFont(caption.font);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption.area, kCaptionFlags, text());
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = painter.boundingRect(caption.area, kCaptionFlags, text()).adjusted(-1, 0, 1, 0) & rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace image_insert
