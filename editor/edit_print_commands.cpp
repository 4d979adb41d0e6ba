// The Edit menu's clipboard commands and the File menu's printing. The
// clipboard is used in its text format only, through the services seam.
#include <QAction>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/common_dialog.h"
#include "platform/services.h"
#include "platform/text_box.h"

namespace editor {
namespace {

// The common dialog's option flags for the printer dialog's forms.
constexpr int kPrintFlags = 0;
constexpr int kPrintSetupFlags = 64;

// Shared by Copy and Cut: the selected text goes on the clipboard; with
// nothing selected that is an empty text.
void CopySelectedText(MainWindow& main) {
  DocumentWindow* document = main.ActiveDocument();
  if (!document) return;
  platform::services().SetClipboardText(document->txtDocument()->SelText());
}

}  // namespace

void MainWindow::mnuFilePrintSetup_Click() {
  // What the user chooses becomes the setup later printing uses; a Cancel
  // leaves it as it was. The flags stay at the setup form afterwards.
  cmDialog().Flags = kPrintSetupFlags;
  cmDialog().PrinterDefault = true;
  cmDialog().ShowPrinter();
}

void MainWindow::mnuFilePrint_Click() {
  if (!ActiveDocument()) return;
  platform::CommonDialog& dialog = cmDialog();
  dialog.Flags = kPrintFlags;
  // A Cancel ends the command here, and nothing is reported.
  if (!dialog.ShowPrinter()) return;
  dialog.PrinterDefault = true;
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  // The whole text as one job, exactly as the document holds it (the file
  // writer adds nothing after it either). A printing error ends the command
  // silently.
  (void)platform::services().PrintText(dialog.Printer(), document->txtDocument()->Text());
}

void MainWindow::mnuEditCut_Click() {
  if (!ActiveDocument()) return;
  CopySelectedText(*this);
  DeleteSelectedText();
  SetContextSensitiveMenus();
}

void MainWindow::mnuEditCopy_Click() {
  if (!ActiveDocument()) return;
  CopySelectedText(*this);
  SetContextSensitiveMenus();
}

void MainWindow::mnuEditPaste_Click() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  platform::Services& services = platform::services();
  if (!services.ClipboardHasText()) {
    SetContextSensitiveMenus();
    return;
  }
  if (document->txtDocument()->SelLength() > 0) DeleteSelectedText();
  // The caret stays before the pasted text. The enabling is left as it was
  // until the next key or mouse release or the next command that refreshes
  // it, so Cut, Copy and Delete may still be enabled with nothing selected.
  SpliceIntoActiveDocument(services.ClipboardText(), SpliceForm::Keep);
}

void MainWindow::mnuEditDelete_Click() {
  if (!ActiveDocument()) return;
  DeleteSelectedText();
  SetContextSensitiveMenus();
}

void MainWindow::mnuEditSelectAll_Click() {
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  platform::TextBox* box = document->txtDocument();
  box->SetSelStart(0);
  box->SetSelLength(static_cast<int>(box->Text().size()));
  SetContextSensitiveMenus();
}

void MainWindow::mnuEditWordWrap_Click() {
  // Only the check mark flips; nothing reads it, and the document's lines
  // never wrap.
  if (QAction* wrap = Menu(QStringLiteral("mnuEditWordWrap"))) wrap->setChecked(!wrap->isChecked());
}

}  // namespace editor
