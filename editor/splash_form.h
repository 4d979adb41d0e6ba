#pragma once

#include <QPointer>

#include "platform/form.h"

namespace editor {

class ChoiceForm;

// frmSplash: the first window of the program. It shows the title and
// version above every other window and waits for the user: any key that types
// a character, a click on its frame or on its button moves on to the choice
// dialog.
class SplashForm : public platform::Form {
  Q_OBJECT

 public:
  explicit SplashForm(ChoiceForm& choice);
  ~SplashForm() override { DiscardWindow(); }

  void MoveOn();
  // The splash screen's window, built and shown already (by the program's
  // start, before the rest of it was loaded), becomes this form's window at
  // its load.
  void TakeShownWindow(QWidget* window);

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ChoiceForm& choice_;
  QPointer<QWidget> shown_;
};

}  // namespace editor
