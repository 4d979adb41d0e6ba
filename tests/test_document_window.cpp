// Document windows: the changed flag, the close prompt, the selection splice
// and the enabling of commands.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "editor/selection_splice.h"
#include "platform/keyed_toolbar.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

using namespace testing_support;
using editor::SpliceForm;

namespace {

// Toolbar buttons are looked up by their index, and only their enabled state matters here.
class DocumentWindowTest : public DocumentTest {
 protected:
  bool Button(int index) { return Main().Toolbar1()->Button(index)->isEnabled(); }
};

// A case gives text, start, length, inserted text and form. With start 3 and length 2 in "abcdefg"
// the selection is "de": Replace drops it, Keep puts the new text in front of it. Start 9 in "abc"
// is pulled back to 3, which leaves nothing to select, so "x" is appended.
TEST(SelectionSplice, ReplacesOrKeepsTheSelection) {
  struct Case {
    const char* text;
    int start, length;
    const char* inserted;
    SpliceForm form;
    const char* expected;
  } cases[] = {
      {"abcdefg", 3, 2, "", SpliceForm::Replace, "abcfg"},
      {"abcdefg", 3, 2, "<X>", SpliceForm::Keep, "abc<X>defg"},
      {"abcdefg", 0, 7, "[]", SpliceForm::Replace, "[]"},
      {"abc", 3, 0, "!", SpliceForm::Replace, "abc!"},
      {"", 0, 0, "<HR>", SpliceForm::Replace, "<HR>"},
      {"abc", 9, 4, "x", SpliceForm::Replace, "abcx"},  // a stale selection is clamped
  };
  for (const Case& c : cases)
    EXPECT_EQ(editor::SpliceText(QString::fromUtf8(c.text), c.start, c.length, QString::fromUtf8(c.inserted), c.form),
              QString::fromUtf8(c.expected))
        << c.text << " " << c.start << "+" << c.length;
}

TEST_F(DocumentWindowTest, EveryChangeMarksTheDocumentChangedEvenBackToTheFirstText) {
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  Box()->setFocus();
  QTest::keyClicks(Box(), QStringLiteral("a"));
  QTest::keyClick(Box(), Qt::Key_Backspace);
  EXPECT_EQ(Box()->Text(), QString());
  // The text is empty again as at the start, but the flag is set by the act of changing and not by
  // comparing texts.
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
}

TEST_F(DocumentWindowTest, DeleteSelectedTextRemovesTheSelectionAndPutsTheCaretAtItsStart) {
  Box()->SetText(QStringLiteral("abcdefg"));
  Box()->SetSelStart(3);
  Box()->SetSelLength(2);
  Main().DeleteSelectedText();
  EXPECT_EQ(Box()->Text(), QStringLiteral("abcfg"));
  // The caret moves to where the removed text began, so typing goes on at that place.
  EXPECT_EQ(Box()->SelStart(), 3);
  EXPECT_EQ(Box()->SelLength(), 0);
}

TEST_F(DocumentWindowTest, ClosingAChangedUntitledDocumentAsksWithTheExactPrompt) {
  Box()->SetText(QStringLiteral("x"));
  // The answer is queued before the command, because the prompt comes up while the click is being
  // handled.
  services.QueueMsgBox(platform::vbCancel);
  Click(QStringLiteral("mnuFileClose"));
  ASSERT_EQ(services.Boxes().size(), 1u);
  const auto box = services.Boxes()[0];
  EXPECT_EQ(box.text, QStringLiteral("The text in the [Untitled] file has changed.\r\rDo you want to save the changes?"));
  EXPECT_EQ(box.style, 51);
  EXPECT_EQ(box.title, QStringLiteral("Quillo"));
  // Cancel keeps the window, and the document commands stay enabled.
  EXPECT_EQ(Main().Documents().size(), 1u);
  // Closing must not stay set after Cancel, as the window lives on.
  EXPECT_FALSE(Active()->Closing);
  EXPECT_TRUE(Enabled(QStringLiteral("mnuFileSave")));
}

TEST_F(DocumentWindowTest, CloseBoxOfTheWindowAsksToo) {
  Box()->SetText(QStringLiteral("x"));
  services.QueueMsgBox(platform::vbNo);
  // Closing the window itself takes the same path as the menu command. The answer No lets it close
  // without saving.
  Active()->SubWindow()->close();
  EXPECT_EQ(services.Boxes().size(), 1u);
  EXPECT_TRUE(Main().Documents().empty());
}

TEST_F(DocumentWindowTest, YesSavesTheClosingWindowAndACancelledSaveKeepsItOpen) {
  Box()->SetText(QStringLiteral("keep me"));
  // Two answers are needed in the order of the questions: Yes to the prompt, then Cancel in the
  // save dialog that Yes leads to. The cancelled save has to stop the closing, or the text would
  // be lost.
  services.QueueMsgBox(platform::vbYes);
  services.QueueFileCancel();
  Click(QStringLiteral("mnuFileClose"));
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowSave")).size(), 1u);
  ASSERT_EQ(Main().Documents().size(), 1u);
  EXPECT_EQ(Box()->Text(), QStringLiteral("keep me"));
}

TEST_F(DocumentWindowTest, ShutdownSavesTheDocumentThatAsksNotTheActiveOne) {
  Box()->SetText(QStringLiteral("first"));
  editor::DocumentWindow* first = Active();
  // The new window becomes the active one and is unchanged, so on exit only the first asks and one
  // queued answer is enough. If the save went to the active document, the file would come out
  // empty.
  Main().AddNewForm();
  ASSERT_NE(Active(), first);
  const QString path = QDir::currentPath() + QStringLiteral("/first.htm");
  services.QueueMsgBox(platform::vbYes);
  services.QueueFile(path);
  Click(QStringLiteral("mnuFileExit"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("first"));
  EXPECT_FALSE(Main().IsLoaded());
}

TEST_F(DocumentWindowTest, EnablingFollowsDocumentsSelectionAndClipboard) {
  // A document, nothing selected, no text on the clipboard.
  Main().SetContextSensitiveMenus();
  for (const char* item : {"mnuFileClose", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditSelectAll",
                           "mnuEditWordWrap", "mnuFormat", "mnuInsert", "mnuView", "mnuWindow"})
    EXPECT_TRUE(Enabled(QString::fromLatin1(item))) << item;
  for (const char* item : {"mnuEditCopy", "mnuEditCut", "mnuEditDelete", "mnuEditPaste"})
    EXPECT_FALSE(Enabled(QString::fromLatin1(item))) << item;
  // These two buttons go with a selection, as Copy and Cut do, so they are off while nothing is
  // selected.
  EXPECT_FALSE(Button(6));
  EXPECT_FALSE(Button(7));
  EXPECT_TRUE(Button(8));  // the paste button follows the document alone
  EXPECT_TRUE(Main().cboTagChoices()->isEnabled());

  // A selection counts once a mouse button or a key is released in the box.
  Box()->SetText(QStringLiteral("hello world"));
  Box()->SetSelStart(0);
  Box()->SetSelLength(5);
  // Setting the selection from code does not refresh the commands, so Copy is still off.
  EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCopy")));
  // A release without a press triggers the refresh and leaves the selection as it is, which the
  // assertion after it confirms.
  QTest::mouseRelease(Box()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(Box()->SelLength(), 5);
  for (const char* item : {"mnuEditCopy", "mnuEditCut", "mnuEditDelete"})
    EXPECT_TRUE(Enabled(QString::fromLatin1(item))) << item;
  EXPECT_TRUE(Button(6));
  EXPECT_TRUE(Button(7));
  // Moving the start drops the selection. Releasing Shift types nothing but counts as a key
  // release, so the commands are worked out anew.
  Box()->SetSelStart(2);
  QTest::keyRelease(Box(), Qt::Key_Shift);
  EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCopy")));

  services.SetClipboardText(QStringLiteral("clip"));
  // The clipboard is looked at when the enabling is worked out, so the test asks for that after
  // putting text on it.
  Main().SetContextSensitiveMenus();
  EXPECT_TRUE(Enabled(QStringLiteral("mnuEditPaste")));

  // Closing the last document disables every document command.
  Main().Menu(QStringLiteral("mnuEditWordWrap"))->setChecked(true);
  // Marked unchanged so that closing asks nothing; no answer is queued for a prompt.
  Active()->Tag = QStringLiteral("0");
  Click(QStringLiteral("mnuFileClose"));
  for (const char* item : {"mnuFileClose", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditSelectAll",
                           "mnuEditWordWrap", "mnuEditCopy", "mnuEditCut", "mnuEditDelete", "mnuEditPaste",
                           "mnuFormat", "mnuInsert", "mnuView", "mnuWindow"})
    EXPECT_FALSE(Enabled(QString::fromLatin1(item))) << item;
  // Word wrap is switched off as well as disabled, so no tick remains when there is no document.
  EXPECT_FALSE(Main().Menu(QStringLiteral("mnuEditWordWrap"))->isChecked());
  for (int index : {3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
    EXPECT_FALSE(Button(index)) << index;
  EXPECT_FALSE(Main().cboTagChoices()->isEnabled());
  for (int index : {1, 2}) EXPECT_TRUE(Button(index)) << index;
  // These commands need no document and have to stay usable when the last one is closed.
  for (const char* item : {"mnuFileNew", "mnuFileOpen", "mnuFilePrintSetup", "mnuFileExit", "mnuHelpAbout"})
    EXPECT_TRUE(Enabled(QString::fromLatin1(item))) << item;
}

TEST_F(DocumentWindowTest, ASecondDocumentStartsUnchangedAndTheFirstKeepsItsFlag) {
  Box()->SetText(QStringLiteral("changed"));
  editor::DocumentWindow* first = Active();
  Main().AddNewForm();
  EXPECT_NE(Active(), first);
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_EQ(Active()->Caption(), QStringLiteral("[Untitled]"));
  // Each window keeps its own flag, so a new document does not reset that of another.
  EXPECT_EQ(first->Tag, QStringLiteral("1"));
}

TEST_F(DocumentWindowTest, MenuBarFollowsTheMenuTable) {
  QStringList bar;
  // The captions are compared with their ampersands, which mark the access keys, so both the order
  // and the keys of the menus are held fast.
  for (QAction* action : Main().Frame()->menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Edit", "F&ormat", "&View", "&Insert", "&Window", "&Help"}));
  EXPECT_EQ(Main().Menu(QStringLiteral("mnuFileSaveAs"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(Main().Menu(QStringLiteral("mnuEditDelete"))->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(Main().Menu(QStringLiteral("mnuFormatFontUnderline"))->text(), QStringLiteral("&Undeline"));
  EXPECT_EQ(Main().Menu(QStringLiteral("mnuViewBrowser"))->text(), QStringLiteral("In Quillo's Browser Window"));
}

}  // namespace

namespace {

TEST_F(DocumentWindowTest, WhileTheHyperlinkDialogIsActiveCommandsWorkOnTheLastActiveDocument) {
  Box()->SetText(QStringLiteral("word"));
  editor::DocumentWindow* first = Active();
  Main().AddNewForm();
  editor::DocumentWindow* second = Active();
  // Both windows are activated in turn so that the second is plainly the last active document
  // before the link dialog takes over.
  Main().MdiArea()->setActiveSubWindow(first->SubWindow());
  Main().MdiArea()->setActiveSubWindow(second->SubWindow());
  Click(QStringLiteral("mnuInsertLink"));
  // The link dialog is itself a window in the MDI area. The current window is therefore no
  // document, and Active() has to fall back on the document that was active before it.
  ASSERT_EQ(Main().MdiArea()->currentSubWindow(), Main().frmLink().SubWindow());
  EXPECT_EQ(Active(), second);
  Click(QStringLiteral("mnuFormatFontBold"));
  // The second document is empty, so Bold inserts an empty pair of tags at the caret.
  EXPECT_EQ(second->txtDocument()->Text(), QStringLiteral("<B></B>"));
  EXPECT_EQ(first->txtDocument()->Text(), QStringLiteral("word"));

  // With every document gone the commands do nothing, and nothing breaks.
  for (editor::DocumentWindow* document : Main().Documents()) document->Tag = QStringLiteral("0");
  // The flags were cleared first, so neither Unload stops at a save prompt.
  second->Unload();
  first->Unload();
  Settle();
  // Makes the link dialog the active window again, so that there is a current window but no
  // document for Active() to find.
  Main().MdiArea()->setActiveSubWindow(Main().frmLink().SubWindow());
  EXPECT_EQ(Active(), nullptr);
  // The handlers are called directly because a disabled menu item does not trigger. Each must cope
  // with Active() being null.
  Main().mnuFormatFontBold_Click();
  Main().mnuFileSave_Click();
  Main().SetContextSensitiveMenus();
  EXPECT_FALSE(Enabled(QStringLiteral("mnuFileSave")));
  EXPECT_TRUE(services.Boxes().empty());
}

}  // namespace
