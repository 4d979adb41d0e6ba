#pragma once

#include "platform/form.h"

namespace editor {

class MainWindow;

// frmChoice: what to start with — a new HTML document, a new text document
// or an existing one.
class ChoiceForm : public platform::Form {
  Q_OBJECT

 public:
  explicit ChoiceForm(MainWindow& main);
  ~ChoiceForm() override { DiscardWindow(); }

  // Whether option n (1 to 3) is chosen; loads the dialog hidden, with
  // nothing chosen, when it is not loaded.
  bool OptionChosen(int n);

  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  QWidget* CreateWindow() override;
  void ShowWindow(QWidget* window) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& main_;
};

}  // namespace editor
