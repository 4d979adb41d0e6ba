// The Format and Insert menus' fixed markup. Every command builds the new
// text through the main window's one selection splice and ends by refreshing
// the enabling; none edits the text box in place. Each command looks the
// active document up again after anything that may have let events run.
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "editor/markup_texts.h"
#include "platform/app_info.h"
#include "platform/services.h"
#include "platform/text_box.h"

namespace editor {
namespace {

// The same prompt serves the text area and the selection list.
const QString kObjectPrompt = QStringLiteral("Please enter text to put in to combo box");

void MarkChanged(DocumentWindow& document) { document.Tag = QStringLiteral("1"); }

bool HasSelection(DocumentWindow& document) { return document.txtDocument()->SelLength() > 0; }

// The selection goes between the two tags; with nothing selected the pair
// goes in side by side at the caret.
void WrapSelection(MainWindow& main, const markup::TagPair& tags) {
  DocumentWindow* document = main.ActiveDocument();
  if (!document) return;
  MarkChanged(*document);
  const QString selected = document->txtDocument()->SelText();
  main.SpliceIntoActiveDocument(markup::Wrapped(tags, selected), SpliceForm::Replace);
  main.SetContextSensitiveMenus();
}

// The selection is dropped first; the markup goes in where it began.
void InsertInPlaceOfSelection(MainWindow& main, const QString& inserted) {
  DocumentWindow* document = main.ActiveDocument();
  if (!document) return;
  MarkChanged(*document);
  if (HasSelection(*document)) main.DeleteSelectedText();
  main.SpliceIntoActiveDocument(inserted, SpliceForm::Keep);
  main.SetContextSensitiveMenus();
}

// The markup goes in before the selection, which stays in the text after it.
// The write alone marks the document changed.
void InsertBeforeSelection(MainWindow& main, const QString& inserted) {
  if (!main.ActiveDocument()) return;
  main.SpliceIntoActiveDocument(inserted, SpliceForm::Keep);
  main.SetContextSensitiveMenus();
}

QString AskForObjectText() { return platform::services().InputBox(kObjectPrompt, platform::AppTitle()); }

}  // namespace

void MainWindow::mnuFormatFontEmphasis_Click() { WrapSelection(*this, markup::kEmphasis); }
void MainWindow::mnuFormatFontItalic_Click() { WrapSelection(*this, markup::kItalic); }
void MainWindow::mnuFormatFontUnderline_Click() { WrapSelection(*this, markup::kUnderline); }
void MainWindow::mnuFormatFontStrikeThrough_Click() { WrapSelection(*this, markup::kStrikeThrough); }
void MainWindow::mnuFormatFontBlink_Click() { WrapSelection(*this, markup::kBlink); }
void MainWindow::mnuFormatFontSmall_Click() { WrapSelection(*this, markup::kSmall); }
void MainWindow::mnuFormatFontLarge_Click() { WrapSelection(*this, markup::kLarge); }
void MainWindow::mnuFormatFontBold_Click() { WrapSelection(*this, markup::kBold); }
void MainWindow::mnuFormatCenter_Click() { WrapSelection(*this, markup::kCenter); }
void MainWindow::mnuInsertMarquee_Click() { WrapSelection(*this, markup::kMarquee); }

void MainWindow::mnuInsertHorizontalLine_Click() {
  // Marked changed first; the rule takes the selection's place.
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  MarkChanged(*document);
  SpliceIntoActiveDocument(markup::HorizontalLine(), SpliceForm::Replace);
  SetContextSensitiveMenus();
}

void MainWindow::mnuInsertParagraphCurrent_Click() {
  InsertInPlaceOfSelection(*this, markup::ParagraphOnCurrentLine());
}
void MainWindow::mnuInsertParaNewLine_Click() { InsertBeforeSelection(*this, markup::ParagraphOnNewLine()); }
void MainWindow::mnuInsertBreakCurrent_Click() { InsertInPlaceOfSelection(*this, markup::BreakAtCurrentPosition()); }
void MainWindow::mnuInsertNewLine_Click() { InsertBeforeSelection(*this, markup::BreakOnNewLine()); }

void MainWindow::mnuInsertTextBox_Click() {
  // The selection, when there is one, becomes the area's text and nothing is
  // asked; otherwise the user types it. The document is marked changed only
  // once the text is known.
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  const QString text = HasSelection(*document) ? document->txtDocument()->SelText() : AskForObjectText();
  document = ActiveDocument();
  if (!document) return;
  MarkChanged(*document);
  SpliceIntoActiveDocument(markup::TextAreaElement(text), SpliceForm::Replace);
  SetContextSensitiveMenus();
}

void MainWindow::mnuInsertCombo_Click() {
  // The typed text is asked for before the document is looked at; the
  // selection is then dropped and goes nowhere.
  if (!ActiveDocument()) return;
  const QString text = AskForObjectText();
  DocumentWindow* document = ActiveDocument();
  if (!document) return;
  MarkChanged(*document);
  if (HasSelection(*document)) DeleteSelectedText();
  SpliceIntoActiveDocument(markup::SelectElement(text), SpliceForm::Replace);
  SetContextSensitiveMenus();
}

}  // namespace editor
