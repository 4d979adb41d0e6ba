#pragma once

#include <QDialog>

namespace editor {

// The window of a form that has a default button and a cancel button. Esc
// presses the cancel button instead of hiding the window behind the form's
// back; what a cancel does is the form's affair.
class FormDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  void reject() override { emit CancelPressed(); }

 signals:
  void CancelPressed();
};

}  // namespace editor
