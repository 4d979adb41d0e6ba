#pragma once

#include <QPointer>
#include <QString>

#include "platform/form.h"

class QLineEdit;
class QMdiSubWindow;

namespace editor {

class MainWindow;

// frmLink: the Create Hyperlink dialog, a child window of the main window
// like the documents, shown modeless. Apply hides it, keeping both texts for
// the next use; Cancel, Esc and the close box unload it and the texts go.
class LinkForm : public platform::Form {
  Q_OBJECT

 public:
  static constexpr const char* kName = "frmLink";

  explicit LinkForm(MainWindow& main);
  ~LinkForm() override { DiscardWindow(); }

  // The controls; each loads the dialog, hidden, when it is not loaded.
  QLineEdit* txtDescription();
  QLineEdit* txtaddress();
  QMdiSubWindow* SubWindow() const { return subWindow_; }

  void cmdApply_Click();
  void cmdCancel_Click();

 protected:
  QWidget* CreateWindow() override;
  void ShowWindow(QWidget* window) override;
  void DestroyWindow(QWidget* window) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& main_;
  QPointer<QMdiSubWindow> subWindow_;
  // What the child window holds; Esc is taken from it.
  QPointer<QWidget> content_;
  QPointer<QLineEdit> description_;
  QPointer<QLineEdit> address_;
};

// The A element that Apply puts in: both texts exactly as typed, nothing
// trimmed or escaped.
QString HyperlinkMarkup(const QString& address, const QString& description);

}  // namespace editor
