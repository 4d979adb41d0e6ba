// The main window's procedures that create documents and edit their text.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/text_box.h"

namespace editor {

DocumentWindow* MainWindow::AddNewForm() {
  auto* document = new DocumentWindow(*this);
  // As its Qt parent, the main window deletes the document at the latest when it is destroyed
  // itself.
  document->setParent(this);
  document->Show();
  // Makes the new child current, so that ActiveDocument below finds it and not the document used
  // before.
  if (QMdiSubWindow* window = document->SubWindow()) mdi_->setActiveSubWindow(window);
  if (DocumentWindow* active = ActiveDocument()) active->Tag = QStringLiteral("0");
  return document;
}

void MainWindow::SetAsHtml() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  document->txtDocument()->SetText(HtmlSkeleton());
  // Set after the text, so the fresh skeleton ends up unchanged and closing it asks nothing.
  document->Tag = QStringLiteral("0");
}

DocumentWindow* MainWindow::ActiveDocument() {
  if (!mdi_) return nullptr;
  QMdiSubWindow* active = mdi_->currentSubWindow();
  for (const auto& [window, form] : children_)
    if (window == active)
      if (auto* document = qobject_cast<DocumentWindow*>(form); document && document->IsLoaded()) return document;
  // Another child window (the hyperlink dialog) is active, or none is: the
  // document that was active last, if it is still open.
  if (lastActiveDocument_ && lastActiveDocument_->IsLoaded() && !lastActiveDocument_->Closing)
    return lastActiveDocument_;
  return nullptr;
}

// Text and selection are read first because SetText replaces the whole content. With "abcdef",
// start 2 and length 3, replacing by "X" gives "abXf" with the caret back at 2, before the
// insertion.
void MainWindow::SpliceIntoActiveDocument(const QString& inserted, SpliceForm form) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  platform::TextBox* box = document->txtDocument();
  const QString text = box->Text();
  const int start = box->SelStart();
  const int length = box->SelLength();
  box->SetText(SpliceText(text, start, length, inserted, form));
  box->SetSelStart(start);
}

void MainWindow::DeleteSelectedText() { SpliceIntoActiveDocument(QString(), SpliceForm::Replace); }

void MainWindow::mnuFileClose_Click() {
  if (!mdi_) return;
  QMdiSubWindow* active = mdi_->currentSubWindow();
  for (const auto& [window, form] : children_)
    if (window == active) {
      // Acts on whichever child is active, document or not. Returning at once matters, since
      // unloading may change children_ while the loop walks it.
      form->Unload();
      return;
    }
}

}  // namespace editor
