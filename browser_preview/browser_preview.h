#pragma once

#include <QObject>
#include <QString>

#include "browser_preview/web_browser_form.h"

namespace editor {
class DocumentWindow;
class MainWindow;
}  // namespace editor

namespace browser_preview {

// The browser preview wired into the main window: the browser window and
// the View menu's two commands, which show the active document's saved file
// in that window or with the program the desktop opens its type with. An
// object, so that the main window's commands can tell when it is gone.
class BrowserPreview : public QObject {
 public:
  explicit BrowserPreview(editor::MainWindow& main);

  WebBrowserForm frmWebBrowser;

  // View > "In Quillo's Browser Window", and the toolbar's view button.
  void mnuViewBrowser_Click();
  // View > "&In Default Web Browser".
  void mnuViewIE_Click();

 private:
  // The steps both commands begin with: the question whether to save an
  // untitled or changed document first, the save, and the pending events.
  // The document to view, or null when the command ends here;
  // fileHoldsText tells whether its file on disk now holds its text.
  editor::DocumentWindow* SaveFirst(bool& fileHoldsText);

  editor::MainWindow& main_;
};

// A document is offered for saving before a view when it has no file yet
// (an empty or "[Untitled]" caption) or has changed since it was saved.
bool NeedsSaveFirst(const QString& caption, bool changed);
QString SaveFirstPrompt();

}  // namespace browser_preview
