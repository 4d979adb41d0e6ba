/*
 * Builds a toolbar from a list of designs and lets callers reach each item by a one-based index.
 * AddButtons turns every design into a QAction and appends an Entry to buttons_, and Button, Key
 * and PlaceholderWidget read that vector back. Triggering a button's action emits ButtonClick with
 * the key. SetNativeStyle stores the style integer and applies its flat bit to the tool buttons
 * present at that moment.
 */
#include "platform/keyed_toolbar.h"

#include <QAction>
#include <QToolButton>

#include "platform/twips.h"

namespace platform {
namespace {
constexpr QSize kButtonSize(24, 22);
constexpr int kToolbarHeightTwips = 420;
}  // namespace

KeyedToolbar::KeyedToolbar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  setFixedHeight(TwipsToPixels(kToolbarHeightTwips));
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void KeyedToolbar::AddButtons(const std::vector<ToolbarButtonDesign>& buttons, const std::vector<QIcon>& images) {
  for (const ToolbarButtonDesign& design : buttons) {
    // Separators and placeholders get an Entry too, so they count in the one-based index.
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
        // Cells count from 1, so image 3 takes images[2]; 0 or a cell past the list leaves the
        // icon empty.
        if (design.image >= 1 && design.image <= static_cast<int>(images.size())) icon = images[design.image - 1];
        QAction* action = addAction(icon, QString());
        action->setToolTip(design.tooltip);
        action->setObjectName(QStringLiteral("Toolbar1_") + design.key);
        action->setCheckable(design.kind == ToolbarButtonDesign::Check);
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
          button->setFixedSize(kButtonSize);
          button->setAutoRaise(false);
          button->setObjectName(QStringLiteral("Toolbar1_button_") + design.key);
        }
        // The lambda outlives the caller's vector, so it captures a copy of the key instead of the
        // design reference.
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
