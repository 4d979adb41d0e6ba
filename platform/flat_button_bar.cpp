/*
 * Shows a row of square buttons whose pictures are cut from one strip image, and reports a press
 * as Click with the button's number. SetSetting only stores values; BuildButtons turns them into
 * new buttons, and ApplyStyle, also run by SetButtonLayout, applies the flat look and the caption.
 * BuildButtons does not apply the style itself, so styling has to follow it. Each button's picture
 * and look are kept in its entry, from which ShowLook derives the icon.
 */
#include "platform/flat_button_bar.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include "platform/twips.h"

namespace platform {
namespace {

// Side in pixels of a picture in the strip, and also of the icon on a button.
constexpr int kCell = 16;

// Makes the key of a per-button setting: "imagenumber" and 3 give "imagenumber3".
QString Slot(const char* key, int slot) { return QString::fromLatin1(key) + QString::number(slot); }

// One of the bar's buttons. Flat buttons show the keyboard focus only by a
// faint frame, so the focused one is outlined as the style outlines focus;
// and Enter presses it as Space does, as it does a dialog's buttons.
class BarButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; with Ctrl, Alt
    // or Shift the key goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // A held key clicks once; its repeats are swallowed here.
      if (!event->isAutoRepeat()) click();
      return;
    }
    QToolButton::keyPressEvent(event);
  }

  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Button);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
};

}  // namespace

QColor ColorFromValue(quint32 value) {
  // Red is in the lowest byte: 0xC08040 gives red 64, green 128 and blue 192. The top byte is
  // ignored.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QPixmap StripCell(const QImage& strip, int cell, const QColor& mask) {
  // Cell 2 covers columns 32 to 47 and so needs a strip at least 48 wide. A null strip has width
  // 0, so every cell of it gives a null pixmap.
  if (cell < 0 || (cell + 1) * kCell > strip.width()) return QPixmap();
  // ARGB32 gives each pixel an alpha to clear and the 32-bit layout that the cast of the scan line
  // relies on.
  QImage image = strip.copy(cell * kCell, 0, kCell, kCell).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = mask.rgb() & RGB_MASK;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & RGB_MASK) == key) line[x] = 0;
  }
  return QPixmap::fromImage(image);
}

FlatButtonBar::FlatButtonBar(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Button bar"));
}

// Keys are lowered here and in Setting, so their case does not matter. A stored value shows only
// after the method that reads it runs again.
void FlatButtonBar::SetSetting(const QString& key, const QVariant& value) { settings_.insert(key.toLower(), value); }

QVariant FlatButtonBar::Setting(const QString& key) const { return settings_.value(key.toLower()); }

void FlatButtonBar::BuildButtons() {
  // Pointers obtained earlier from Button() are dead from here on.
  for (Entry& entry : buttons_) delete entry.button;
  buttons_.clear();

  const QVariant picture = Setting(QStringLiteral("picture"));
  const QImage strip = picture.canConvert<QImage>() ? picture.value<QImage>() : picture.value<QPixmap>().toImage();
  const QColor mask = ColorFromValue(Setting(QStringLiteral("maskcolor")).toUInt());
  const int count = std::max(0, Setting(QStringLiteral("butncount")).toInt());
  for (int id = 0; id < count; ++id) {
    Entry entry;
    // A missing image number reads as 0, the first cell.
    entry.picture = StripCell(strip, Setting(Slot("imagenumber", id)).toInt(), mask);
    entry.button = new BarButton(this);
    entry.button->setObjectName(QStringLiteral("FlatBarButton%1").arg(id));
    entry.button->setIconSize(QSize(kCell, kCell));
    // Tab reaches every button, Space and Enter press it; a click leaves
    // the focus where it was, as a toolbar's buttons do.
    entry.button->setFocusPolicy(Qt::TabFocus);
    entry.button->setAccessibleName(QStringLiteral("Button %1").arg(id + 1));
    const QVariant enabled = Setting(Slot("btnenabled", id));
    // A button without this setting is enabled.
    entry.button->setEnabled(!enabled.isValid() || enabled.toBool());
    connect(entry.button, &QToolButton::clicked, this, [this, id] { emit Click(id); });
    buttons_.push_back(entry);
    ShowLook(buttons_.back());
    // A child added to a parent that is already visible stays hidden until it is shown.
    entry.button->show();
  }
  PlaceButtons();
}

void FlatButtonBar::ApplyStyle() {
  const bool flat = Setting(QStringLiteral("style")).toBool();
  const bool withText = Setting(QStringLiteral("withtext")).toBool() && !caption_.isEmpty();
  for (Entry& entry : buttons_) {
    entry.button->setAutoRaise(flat);
    entry.button->setText(withText ? caption_ : QString());
    // Only the lowest bit of the flags counts: 3 puts the caption under the icon, 2 beside it.
    entry.button->setToolButtonStyle(!withText               ? Qt::ToolButtonIconOnly
                                     : (captionFlags_ & 1) ? Qt::ToolButtonTextUnderIcon
                                                           : Qt::ToolButtonTextBesideIcon);
  }
}

void FlatButtonBar::SetBackdrop(const QLabel* picture) {
  backdrop_ = picture;
  update();
}

void FlatButtonBar::AttachToWindow(QWidget* window, bool show) {
  if (!window) return;
  if (window != this && !window->isAncestorOf(this)) {
    // setParent moves the widget to the new parent's origin and hides it, so the geometry is put
    // back and the visibility set afterwards.
    const QRect place = geometry();
    setParent(window);
    setGeometry(place);
  }
  setVisible(show);
}

void FlatButtonBar::SetButtonLayout(int size, const QString& caption, qint32 captionFlags, qint16 gapTwips) {
  buttonSize_ = std::max(1, size);
  caption_ = caption;
  captionFlags_ = captionFlags;
  gap_ = std::max(0, TwipsToPixels(gapTwips));
  ApplyStyle();
  PlaceButtons();
}

void FlatButtonBar::ShowButtonOpening(qint16 button) {
  if (button < 0 || button >= ButtonCount()) return;
  buttons_[button].look = Look::Lit;
  ShowLook(buttons_[button]);
}

void FlatButtonBar::ShowButtonIdle(qint16 button) {
  if (button < 0 || button >= ButtonCount()) return;
  buttons_[button].look = Look::Dimmed;
  ShowLook(buttons_[button]);
}

QToolButton* FlatButtonBar::Button(int id) const {
  return id >= 0 && id < ButtonCount() ? buttons_[id].button : nullptr;
}

FlatButtonBar::Look FlatButtonBar::ButtonLook(int id) const {
  // An unknown number reads as Lit.
  return id >= 0 && id < ButtonCount() ? buttons_[id].look : Look::Lit;
}

void FlatButtonBar::SetButtonTip(int id, const QString& tip) {
  if (QToolButton* button = Button(id)) {
    button->setToolTip(tip);
    // Replaces the "Button 1" style of name given by BuildButtons; rebuilding makes new buttons,
    // so tips must be set again after it.
    button->setAccessibleName(tip);
  }
}

void FlatButtonBar::ShowLook(Entry& entry) {
  // A dimmed button keeps taking clicks: only its picture says that it has
  // nothing to do now.
  const QPixmap shown = entry.look == Look::Lit
                            ? entry.picture
                            : QIcon(entry.picture).pixmap(QSize(kCell, kCell), QIcon::Disabled);
  entry.button->setIcon(QIcon(shown));
}

void FlatButtonBar::PlaceButtons() {
  // With size 24, gap 4 and height 30, button 2 lies at x 56, y 3. A bar lower than its buttons
  // places them at 0.
  const int top = std::max(0, (height() - buttonSize_) / 2);
  for (int id = 0; id < ButtonCount(); ++id)
    buttons_[id].button->setGeometry(id * (buttonSize_ + gap_), top, buttonSize_, buttonSize_);
}

void FlatButtonBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceButtons();
}

void FlatButtonBar::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Both positions below are mapped to this bar's window, which works only if the backdrop is in
  // it too.
  if (!backdrop_ || backdrop_->window() != window()) return;
  const QPixmap picture = backdrop_->pixmap();
  if (picture.isNull()) return;
  // The picture is stretched over its own control; draw the part of it that
  // this bar covers.
  const QPoint origin = backdrop_->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
  QPainter painter(this);
  // For a backdrop at (0, 0) and a bar at (100, 40) the origin is (-100, -40); what falls outside
  // the bar is clipped.
  painter.drawPixmap(QRect(origin, backdrop_->size()), picture);
}

}  // namespace platform
