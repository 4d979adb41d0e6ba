#pragma once

#include <QPointer>
#include <QString>

#include "platform/form.h"

class QMdiSubWindow;

namespace platform {
class TextBox;
}

namespace editor {

class MainWindow;

// frmHTML: one open document in a child window of the main window, with its
// text box, its changed flag and the question asked when a changed document
// closes.
class DocumentWindow : public platform::Form {
  Q_OBJECT

 public:
  static constexpr const char* kName = "frmHTML";
  static constexpr const char* kUntitled = "[Untitled]";

  explicit DocumentWindow(MainWindow& main);
  ~DocumentWindow() override { DiscardWindow(); }

  platform::TextBox* txtDocument();
  QMdiSubWindow* SubWindow() const { return subWindow_; }

  // The changed flag: "1" changed, "0" unchanged; always read as a number.
  QString Tag = QStringLiteral("0");
  bool IsChanged() const { return Tag.trimmed().toInt() == 1; }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // Set once the window's unload has gone past the close prompt.
  bool Closing = false;

  // True when the file's bytes were not valid text in the system encoding
  // and were taken one byte to one character; saving writes them back so.
  bool bytewise = false;

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void DestroyWindow(QWidget* window) override;
  void ShowWindow(QWidget* window) override;

 private:
  // Gives the new child window its default place, once the frame is laid
  // out and unless the window opened maximised or minimised.
  static void TakeDefaultPlace(QMdiSubWindow* window, int order);

  MainWindow& main_;
  int order_ = 0;
  bool placed_ = false;
  QPointer<platform::TextBox> text_;
  QPointer<QMdiSubWindow> subWindow_;
  QString caption_ = QString::fromLatin1(kUntitled);
};

// The question a changed document asks when it closes.
QString ClosePromptText(const QString& caption);

// The page skeleton of a new HTML document.
QString HtmlSkeleton();

}  // namespace editor
