#include "platform/focused_button_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {
namespace {

class EnterOnFocusedButton : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    // Without this Qt hands the key on to the window, whose own default
    // button (if any) would act in place of the focused one.
    if (!key->isAutoRepeat()) button->click();
    return true;
  }
};

EnterOnFocusedButton& Filter() {
  static EnterOnFocusedButton filter;
  return filter;
}

}  // namespace

void LetFocusedButtonsTakeEnter(QWidget* window) {
  if (!window) return;
  for (QPushButton* button : window->findChildren<QPushButton*>()) button->installEventFilter(&Filter());
}

}  // namespace platform
