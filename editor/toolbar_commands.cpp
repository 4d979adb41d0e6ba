// The toolbar's dispatch, the tag insertion, and the commands that open the
// hyperlink, colour and about dialogs.
#include "editor/toolbar_commands.h"

#include <QComboBox>
#include <QLineEdit>

#include "editor/about_form.h"
#include "editor/colour_form.h"
#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "editor/tag_insertion.h"
#include "platform/services.h"
#include "platform/text_box.h"

namespace editor {

const std::vector<ToolbarCommand>& ToolbarDispatchTable() {
  using C = ToolbarCommand;
  using M = MainWindow;
  static const std::vector<ToolbarCommand> table = {
      {"inserttag", C::InsertTag},
      {"new", C::MenuCommand, &M::mnuFileNew_Click},
      {"open", C::MenuCommand, &M::mnuFileOpen_Click},
      {"save", C::MenuCommand, &M::mnuFileSave_Click},
      {"print", C::MenuCommand, &M::mnuFilePrint_Click},
      {"cut", C::MenuCommand, &M::mnuEditCut_Click},
      {"copy", C::MenuCommand, &M::mnuEditCopy_Click},
      {"paste", C::MenuCommand, &M::mnuEditPaste_Click},
      {"strikethrough", C::MenuCommand, &M::mnuFormatFontStrikeThrough_Click},
      {"big", C::MenuCommand, &M::mnuFormatFontLarge_Click},
      {"center", C::MenuCommand, &M::mnuFormatCenter_Click},
      {"view", C::MenuCommand, &M::mnuViewBrowser_Click},
      {"options", C::Options},
      {"bold", C::MenuCommand, &M::mnuFormatFontBold_Click},
      {"underline", C::MenuCommand, &M::mnuFormatFontUnderline_Click},
      {"italics", C::MenuCommand, &M::mnuFormatFontItalic_Click},
      {"line", C::MenuCommand, &M::mnuInsertHorizontalLine_Click},
      {"link", C::MenuCommand, &M::mnuInsertLink_Click},
      {"colors", C::Colors},
      {"image", C::MenuCommand, &M::mnuInsertPicture_Click},
  };
  return table;
}

const ToolbarCommand* ToolbarCommandFor(const QString& key) {
  const QString lower = key.toLower();
  for (const ToolbarCommand& command : ToolbarDispatchTable())
    if (lower == QLatin1String(command.key)) return &command;
  return nullptr;
}

namespace {

// Puts a tag list entry into the active document: a pair around the
// selection, or a prefix in place of it; an entry of neither form does
// nothing at all.
void InsertTagEntry(MainWindow& main, const QString& entry) {
  const TagEntry tag = ScanTagEntry(entry);
  if (tag.kind == TagEntry::None) return;
  DocumentWindow* document = main.ActiveDocument();
  if (!document) return;
  platform::TextBox* box = document->txtDocument();
  if (tag.kind == TagEntry::Pair) {
    document->Tag = QStringLiteral("1");
    main.SpliceIntoActiveDocument(tag.opening + box->SelText() + tag.closing, SpliceForm::Replace);
  } else {
    if (box->SelLength() > 0) main.DeleteSelectedText();
    document->Tag = QStringLiteral("1");
    main.SpliceIntoActiveDocument(tag.text, SpliceForm::Replace);
  }
  main.SetContextSensitiveMenus();
}

}  // namespace

void MainWindow::Toolbar1_ButtonClick(const QString& key) {
  const ToolbarCommand* command = ToolbarCommandFor(key);
  if (!command) return;
  switch (command->kind) {
    case ToolbarCommand::MenuCommand:
      (this->*(command->command))();
      break;
    case ToolbarCommand::InsertTag:
      // With no entry chosen the entry is empty and inserts nothing.
      InsertTagEntry(*this, cboTagChoices()->currentText());
      break;
    case ToolbarCommand::Options:
      platform::services().MsgBox(QStringLiteral("This function has not been implemented yet"), platform::vbInformation,
                                  QStringLiteral("Dr. Vosk's Quillo"));
      break;
    case ToolbarCommand::Colors:
      // Modeless and without an owner; a second click brings the open
      // dialog forward.
      rgb_->Show();
      break;
  }
}

namespace {

// The Format menu's colour commands show the dialog modal. When it is open
// modeless from the toolbar already, it only comes forward, now inserting
// what the new context asks for, and the command ends at once.
void ShowColourDialogModal(ColourForm& dialog) {
  if (dialog.IsVisible()) {
    dialog.Show();
    return;
  }
  dialog.ShowModal();
}

}  // namespace

void MainWindow::mnuFormatFontColor_Click() {
  sContext = QStringLiteral("font");
  ShowColourDialogModal(*rgb_);
}

void MainWindow::mnuFormatColor_Click() {
  sContext = QStringLiteral("format");
  ShowColourDialogModal(*rgb_);
}

void MainWindow::mnuInsertLink_Click() {
  if (DocumentWindow* document = ActiveDocument()) {
    platform::TextBox* box = document->txtDocument();
    if (box->SelLength() > 0) link_->txtDescription()->setText(box->SelText());
  }
  link_->Show();
}

void MainWindow::mnuHelpAbout_Click() { about_->ShowModal(); }

void MainWindow::ShowMainWindow() {
  // Shows it the first time; later it comes forward as it stands (back from
  // minimised, but a restored window is not maximised again).
  Show();
}

}  // namespace editor
