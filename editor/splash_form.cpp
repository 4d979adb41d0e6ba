#include "editor/splash_form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "editor/choice_form.h"
#include "editor/form_widgets.h"
#include "editor/splash_window.h"

namespace editor {

SplashForm::SplashForm(ChoiceForm& choice) : Form(QStringLiteral("frmSplash")), choice_(choice) {}

void SplashForm::TakeShownWindow(QWidget* window) { shown_ = window; }

QWidget* SplashForm::CreateWindow() {
  QWidget* window = shown_ ? shown_.data() : BuildSplashWindow();
  shown_.clear();
  connect(window->findChild<ClickFrame*>(QStringLiteral("Frame1")), &ClickFrame::Clicked, this,
          &SplashForm::MoveOn);
  connect(window->findChild<QPushButton*>(QStringLiteral("cmdOk")), &QPushButton::clicked, this,
          &SplashForm::MoveOn);

  // Key preview: the splash sees every key before its controls do.
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
  return window;
}

void SplashForm::Form_Load() { PrepareSplashWindow(WindowIfLoaded()); }

void SplashForm::MoveOn() {
  choice_.Show();
  Unload();
}

bool SplashForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsLoaded()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only a key that produces a character moves on: not Shift, an arrow or
    // a function key alone, nor Delete, which the X server gives the text
    // of the DEL control code but which types nothing.
    if (!key->text().isEmpty() && key->key() != Qt::Key_Delete) {
      MoveOn();
      return true;
    }
  }
  return Form::eventFilter(watched, event);
}

}  // namespace editor
