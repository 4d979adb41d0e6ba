#include "platform/keyed_toolbar.h"

#include <QAction>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QToolButton>

#include "platform/twips.h"

namespace platform {
namespace {
constexpr QSize kButtonSize(24, 22);
constexpr int kToolbarHeightTwips = 420;

// An icon whose disabled look is DisabledToolbarPicture of its picture, made
// when it is first drawn.
class DisabledPictureEngine : public QIconEngine {
 public:
  explicit DisabledPictureEngine(QIcon picture) : picture_(std::move(picture)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (mode != QIcon::Disabled) return picture_.pixmap(size, mode, state);
    const QPixmap normal = picture_.pixmap(size, QIcon::Normal, state);
    if (disabled_.isNull() || disabled_.size() != normal.size()) {
      const QPalette palette = QGuiApplication::palette();
      disabled_ = QPixmap::fromImage(DisabledToolbarPicture(normal.toImage(), palette.color(QPalette::Dark),
                                                            palette.color(QPalette::Light)));
    }
    return disabled_;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return picture_.actualSize(size, mode, state);
  }
  QIconEngine* clone() const override { return new DisabledPictureEngine(picture_); }

 private:
  QIcon picture_;
  QPixmap disabled_;
};

QIcon WithDisabledPicture(const QIcon& picture) {
  return picture.isNull() ? picture : QIcon(new DisabledPictureEngine(picture));
}

}  // namespace

QImage DisabledToolbarPicture(const QImage& picture, const QColor& shadow, const QColor& highlight) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage result(source.size(), QImage::Format_ARGB32);
  result.fill(Qt::transparent);
  // The ink: the opaque pixels that are not near white.
  auto ink = [&source](int x, int y) {
    const QRgb pixel = source.pixel(x, y);
    return qAlpha(pixel) >= 128 && qGray(pixel) < 192;
  };
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (ink(x, y) && x + 1 < source.width() && y + 1 < source.height()) result.setPixel(x + 1, y + 1, highlight.rgb());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (ink(x, y)) result.setPixel(x, y, shadow.rgb());
  return result;
}

KeyedToolbar::KeyedToolbar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  setFixedHeight(TwipsToPixels(kToolbarHeightTwips));
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void KeyedToolbar::AddButtons(const std::vector<ToolbarButtonDesign>& buttons, const std::vector<QIcon>& images) {
  for (const ToolbarButtonDesign& design : buttons) {
    Entry entry{design};
    switch (design.kind) {
      case ToolbarButtonDesign::Separator:
        entry.action = addSeparator();
        break;
      case ToolbarButtonDesign::Placeholder: {
        auto* holder = new QWidget(this);
        holder->setFixedSize(TwipsToPixels(design.placeholderTwips), kButtonSize.height());
        entry.placeholder = holder;
        entry.action = addWidget(holder);
        break;
      }
      case ToolbarButtonDesign::Button:
      case ToolbarButtonDesign::Check: {
        QIcon icon;
        if (design.image >= 1 && design.image <= static_cast<int>(images.size()))
          icon = WithDisabledPicture(images[design.image - 1]);
        // The tooltip is the button's text too: a screen reader reads it as
        // the button's name, and the toolbar's overflow menu lists it. Only
        // the picture shows on the button.
        QAction* action = addAction(icon, design.tooltip);
        action->setToolTip(design.tooltip);
        action->setObjectName(QStringLiteral("Toolbar1_") + design.key);
        action->setCheckable(design.kind == ToolbarButtonDesign::Check);
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
          button->setFixedSize(kButtonSize);
          button->setAutoRaise(false);
          button->setObjectName(QStringLiteral("Toolbar1_button_") + design.key);
        }
        const QString key = design.key;
        connect(action, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
        entry.action = action;
        break;
      }
    }
    buttons_.push_back(entry);
  }
}

QAction* KeyedToolbar::Button(int index) const {
  if (index < 1 || index > ButtonCount()) return nullptr;
  return buttons_[index - 1].action;
}

QString KeyedToolbar::Key(int index) const {
  if (index < 1 || index > ButtonCount()) return QString();
  return buttons_[index - 1].design.key;
}

QWidget* KeyedToolbar::PlaceholderWidget(int index) const {
  if (index < 1 || index > ButtonCount()) return nullptr;
  return buttons_[index - 1].placeholder;
}

void KeyedToolbar::SetNativeStyle(int style) {
  nativeStyle_ = style;
  const bool flat = (style & kFlatStyle) != 0;
  // Separators and placeholder widgets fail the QToolButton cast and are skipped.
  for (const Entry& entry : buttons_)
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(entry.action))) button->setAutoRaise(flat);
  update();
}

}  // namespace platform
