#include "browser_preview/browser_preview.h"

#include <QPointer>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/app_info.h"
#include "platform/mouse_pointer.h"
#include "platform/services.h"

namespace browser_preview {

bool NeedsSaveFirst(const QString& caption, bool changed) {
  return caption.isEmpty() || caption == QLatin1String(editor::DocumentWindow::kUntitled) || changed;
}

QString SaveFirstPrompt() {
  return QStringLiteral(
      "You will have to save this document first to display the current changes you have made. Would you like "
      "to see your changes?");
}

BrowserPreview::BrowserPreview(editor::MainWindow& main) : frmWebBrowser(main), main_(main) {}

editor::DocumentWindow* BrowserPreview::SaveFirst(bool& fileHoldsText) {
  editor::DocumentWindow* document = main_.ActiveDocument();
  if (!document) return nullptr;
  fileHoldsText = true;
  if (NeedsSaveFirst(document->Caption(), document->IsChanged())) {
    const int answer = platform::services().MsgBox(SaveFirstPrompt(), platform::vbYesNoCancel | platform::vbExclamation,
                                                   platform::AppTitle());
    if (answer != platform::vbYes) return nullptr;
    // The Save command on the active document, telling whether it saved: a
    // cancelled Save As or a failed write leaves the file without the text,
    // and the document must then stay changed.
    fileHoldsText = main_.SaveDocument(*document);
    platform::services().DoEvents();
  }
  // Looked up again: the path is the caption as the save left it.
  editor::DocumentWindow* active = main_.ActiveDocument();
  if (active != document) fileHoldsText = false;
  return active;
}

void BrowserPreview::mnuViewBrowser_Click() {
  frmWebBrowser.BeginView();
  bool fileHoldsText = false;
  QPointer<editor::DocumentWindow> document = SaveFirst(fileHoldsText);
  if (!document) return;
  const QString path = document->Caption();
  // The first use of the window loads it; the new text becomes its caption.
  frmWebBrowser.SetAddressText(path);
  platform::RestoreDefaultPointer();
  if (document && fileHoldsText) document->Tag = QStringLiteral("0");
  frmWebBrowser.Navigate();
  frmWebBrowser.ShowModal();
  // The window has hidden or unloaded; an unloaded one is loaded again,
  // hidden, by these two, and its refresh then finds no page.
  frmWebBrowser.Refresh();
  frmWebBrowser.StopButtonOpening(4);
}

void BrowserPreview::mnuViewIE_Click() {
  bool fileHoldsText = false;
  QPointer<editor::DocumentWindow> document = SaveFirst(fileHoldsText);
  if (!document) return;
  const QString path = document->Caption();
  platform::RestoreDefaultPointer();
  if (fileHoldsText) document->Tag = QStringLiteral("0");
  platform::services().OpenInWebBrowser(path, QStringLiteral("/"));
}

}  // namespace browser_preview
