// The Edit menu's clipboard commands, Select All and Word Wrap, run as the
// user clicks or presses their keys, on a real document window with the
// clipboard scripted.
#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

using namespace testing_support;

namespace {

// Two units matter because offsets and lengths in these tests count UTF-16 units: selecting one
// emoji takes a length of 2.
const QString kEmoji = QString::fromUtf8("\U0001F600");  // two UTF-16 units

// Each test scripts the clipboard if it needs to, then Prepare gives the document its text,
// selection start and selection length, and Click or a key press runs the command. The results are
// read from the text box, the scripted clipboard, the window's Tag ("1" after an edit, "0" without
// one) and the enabled state of the menu items.
class EditCommandsTest : public DocumentTest {
 protected:

  // Keys go to the text box of the active main window, as when the user
  // types into the document.
  void FocusBox() {
    // The window has to be active first, because a Qt widget has focus only inside the active
    // window. Both waits run the event loop until the window system has caught up.
    Main().Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main().Frame()));
    Box()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Box()->hasFocus(); }));
  }
};

TEST_F(EditCommandsTest, PasteReplacesTheSelectionAndLeavesTheCaretBeforeThePastedText) {
  services.SetClipboardText(QStringLiteral("there"));
  // Start 6 and length 5 select "world". The caret is expected back at 6, in front of "there", and
  // not at 11 behind it.
  Prepare(QStringLiteral("hello world"), 6, 5);
  Click(QStringLiteral("mnuEditPaste"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("hello there"));
  EXPECT_EQ(Box()->SelStart(), 6);
  EXPECT_EQ(Box()->SelLength(), 0);
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
  EXPECT_EQ(services.clipboard, QStringLiteral("there"));  // Paste does not empty it
}

TEST_F(EditCommandsTest, PasteIntoAnEmptyDocumentKeepsTheLineBreaksAsTheyAre) {
  // The text mixes CR LF, a lone LF and a lone CR, so a paste that converted line breaks to a
  // single kind would change it.
  services.SetClipboardText(QStringLiteral("a\r\nb\nc\rd"));
  Prepare(QString(), 0, 0);
  Click(QStringLiteral("mnuEditPaste"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("a\r\nb\nc\rd"));
  EXPECT_EQ(Box()->SelStart(), 0);
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
}

// Cut leaves the caret where the selection began, with nothing selected, so a Paste straight after
// it inserts at that spot and restores the text. The cases cover selections whose length in units
// differs from what the user sees: the emoji and the line break are two units each.
TEST_F(EditCommandsTest, CutThenPasteAtTheSamePlaceGivesTheTextBack) {
  struct Case {
    const char* name;
    QString text;
    int start, length;
    QString cut;
  } cases[] = {
      {"ASCII", QStringLiteral("abc def ghi"), 4, 3, QStringLiteral("def")},
      {"accents", QString::fromUtf8("grüße, ça va"), 0, 5, QString::fromUtf8("grüße")},
      {"one emoji", QStringLiteral("a") + kEmoji + QStringLiteral("b"), 1, 2, kEmoji},
      {"line break", QStringLiteral("one\r\ntwo"), 3, 2, QStringLiteral("\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.text, c.start, c.length);
    // If the selection were not the intended one, the checks below would be comparing the wrong
    // text.
    ASSERT_EQ(Box()->SelText(), c.cut);
    Click(QStringLiteral("mnuEditCut"));
    EXPECT_EQ(services.clipboard, c.cut);
    // remove() changes the string it is called on, so it works on a copy. For the emoji case,
    // removing 2 units at 1 leaves "ab".
    EXPECT_EQ(Box()->Text(), QString(c.text).remove(c.start, c.length));
    EXPECT_EQ(Box()->SelStart(), c.start);
    EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCut")));  // refreshed: nothing selected now
    EXPECT_TRUE(Enabled(QStringLiteral("mnuEditPaste")));
    Click(QStringLiteral("mnuEditPaste"));
    EXPECT_EQ(Box()->Text(), c.text);
    EXPECT_EQ(Box()->SelStart(), c.start);
  }
}

TEST_F(EditCommandsTest, CopyPutsTheSelectionOnTheClipboardAndLeavesTheDocument) {
  // Length 3 from offset 1 takes the emoji's two units and the one unit of "é", leaving "x" and "
  // y" outside.
  Prepare(QStringLiteral("x") + kEmoji + QString::fromUtf8("é y"), 1, 3);
  Click(QStringLiteral("mnuEditCopy"));
  EXPECT_EQ(services.clipboard, kEmoji + QString::fromUtf8("é"));
  EXPECT_EQ(Box()->SelLength(), 3);
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_TRUE(Enabled(QStringLiteral("mnuEditPaste")));  // refreshed after the copy
}

TEST_F(EditCommandsTest, DeleteRemovesTheSelectionAndLeavesTheClipboard) {
  services.SetClipboardText(QStringLiteral("keep"));
  // Offsets 3 and 4 hold "de", so "abcfg" remains with the caret at 3.
  Prepare(QStringLiteral("abcdefg"), 3, 2);
  Click(QStringLiteral("mnuEditDelete"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("abcfg"));
  EXPECT_EQ(Box()->SelStart(), 3);
  EXPECT_EQ(services.clipboard, QStringLiteral("keep"));
  EXPECT_FALSE(Enabled(QStringLiteral("mnuEditDelete")));
}

TEST_F(EditCommandsTest, PasteLeavesTheEnablingStaleUntilTheNextRefresh) {
  services.SetClipboardText(QStringLiteral("bye"));
  Prepare(QStringLiteral("hello world"), 0, 5);
  ASSERT_TRUE(Enabled(QStringLiteral("mnuEditCopy")));
  Click(QStringLiteral("mnuEditPaste"));
  // "bye" has replaced "hello", and the selection went with it. Without this the stale items below
  // would not be stale.
  ASSERT_EQ(Box()->SelLength(), 0);
  // Nothing is selected, yet Cut, Copy and Delete are still enabled.
  for (const char* item : {"mnuEditCopy", "mnuEditCut", "mnuEditDelete"})
    EXPECT_TRUE(Enabled(QString::fromLatin1(item))) << item;
  // A Copy through the stale item hands the clipboard an empty text.
  Click(QStringLiteral("mnuEditCopy"));
  EXPECT_EQ(services.clipboard, QString());
  // Unlike Paste with text, Copy refreshes the items, so this click ends the stale state.
  EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCopy")));

  // With no text on the clipboard Paste changes nothing and only refreshes.
  Prepare(QStringLiteral("hello"), 0, 5);
  // This means no text at all, which differs from the empty text the Copy above left there. Paste
  // is then enabled by hand so that the click reaches the command.
  services.clipboard.reset();
  Main().Menu(QStringLiteral("mnuEditPaste"))->setEnabled(true);  // stale from before
  Click(QStringLiteral("mnuEditPaste"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("hello"));
  EXPECT_EQ(Box()->SelLength(), 5);
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_FALSE(Enabled(QStringLiteral("mnuEditPaste")));
}

TEST_F(EditCommandsTest, SelectAllSelectsEveryCharacter) {
  // In an empty document Select All yields an empty selection, so Copy has to stay disabled.
  Prepare(QString(), 0, 0);
  Click(QStringLiteral("mnuEditSelectAll"));
  EXPECT_EQ(Box()->SelStart(), 0);
  EXPECT_EQ(Box()->SelLength(), 0);
  EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCopy")));

  // The text is 5 units long: one for "a", two for the line break and two for the emoji. The caret
  // starts between CR and LF, so the selection must also move back to 0.
  Prepare(QStringLiteral("a\r\n") + kEmoji, 2, 0);
  Click(QStringLiteral("mnuEditSelectAll"));
  EXPECT_EQ(Box()->SelStart(), 0);
  EXPECT_EQ(Box()->SelLength(), 5);
  EXPECT_TRUE(Enabled(QStringLiteral("mnuEditCopy")));
}

TEST_F(EditCommandsTest, WordWrapFlipsOnlyItsCheckMark) {
  QAction* wrap = Main().Menu(QStringLiteral("mnuEditWordWrap"));
  // The checks below follow the mark from off to on, off and on again, so it has to start off.
  ASSERT_FALSE(wrap->isChecked());
  Prepare(QStringLiteral("a long line"), 0, 0);
  Click(QStringLiteral("mnuEditWordWrap"));
  EXPECT_TRUE(wrap->isChecked());
  // The mark has no effect on the box: its wrap mode is the same whether the item is checked or
  // not.
  EXPECT_EQ(Box()->wrapMode(), QsciScintilla::WrapNone);
  Click(QStringLiteral("mnuEditWordWrap"));
  EXPECT_FALSE(wrap->isChecked());
  EXPECT_EQ(Box()->wrapMode(), QsciScintilla::WrapNone);
  // Run other than from the menu, the command flips the mark itself.
  Main().mnuEditWordWrap_Click();
  EXPECT_TRUE(wrap->isChecked());
  EXPECT_EQ(Box()->Text(), QStringLiteral("a long line"));
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
}

// Text alone cannot show who handled a key, since the box has its own handling: Del on a selection
// gives "ad" either way. The spy on the action's triggered signal tells the two apart.
TEST_F(EditCommandsTest, EnabledItemsTakeTheirKeysAndDisabledOnesLeaveThemToTheBox) {
  FocusBox();
  struct Case {
    const char* name;
    const char* item;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int start, length;
    bool clipboard;
    bool runsCommand;
    QString expected;
  } cases[] = {
      {"Del with a selection", "mnuEditDelete", Qt::Key_Delete, Qt::NoModifier, 1, 2, false, true, "ad"},
      {"Del without one deletes a character", "mnuEditDelete", Qt::Key_Delete, Qt::NoModifier, 1, 0, false, false,
       "acd"},
      {"Ctrl+X with a selection", "mnuEditCut", Qt::Key_X, Qt::ControlModifier, 0, 2, false, true, "cd"},
      {"Ctrl+C with a selection", "mnuEditCopy", Qt::Key_C, Qt::ControlModifier, 1, 3, false, true, "abcd"},
      {"Ctrl+V with text on the clipboard", "mnuEditPaste", Qt::Key_V, Qt::ControlModifier, 1, 2, true, true,
       "aCLIPd"},
      {"Ctrl+V with none", "mnuEditPaste", Qt::Key_V, Qt::ControlModifier, 2, 0, false, false, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave text on the clipboard through Cut and Copy, which would spoil the case
    // that needs Ctrl+V to find none.
    services.clipboard.reset();
    if (c.clipboard) services.SetClipboardText(QStringLiteral("CLIP"));
    Prepare(QStringLiteral("abcd"), c.start, c.length);
    // A new spy in each pass starts counting at zero, just before the key press.
    QSignalSpy triggered(Main().Menu(QString::fromLatin1(c.item)), &QAction::triggered);
    QTest::keyClick(Box(), c.key, c.modifiers);
    EXPECT_EQ(triggered.count(), c.runsCommand ? 1 : 0);
    EXPECT_EQ(Box()->Text(), c.expected);
  }
  // What Ctrl+C and Ctrl+X put on the clipboard came from the commands.
  Prepare(QStringLiteral("abcd"), 1, 2);
  QTest::keyClick(Box(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(services.clipboard, QStringLiteral("bc"));
}

TEST_F(EditCommandsTest, CtrlAIsSaveAsNotSelectAll) {
  FocusBox();
  Prepare(QStringLiteral("abcd"), 1, 0);
  // The answer is queued before the key press, so the Save As dialog finds its cancel waiting.
  services.QueueFileCancel();
  QTest::keyClick(Box(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowSave")).size(), 1u);
  EXPECT_EQ(Box()->SelLength(), 0);
}

TEST_F(EditCommandsTest, WithoutADocumentTheCommandsDoNothing) {
  services.SetClipboardText(QStringLiteral("clip"));
  Active()->Tag = QStringLiteral("0");
  Click(QStringLiteral("mnuFileClose"));
  // The commands below are only tested without a document if the close really went through.
  ASSERT_EQ(Active(), nullptr);
  editor::MainWindow& main = Main();
  // The handlers are called directly through member pointers, so the enabling of the menu items
  // plays no part. Each has to cope by itself with Active() being null.
  for (auto command : {&editor::MainWindow::mnuEditCut_Click, &editor::MainWindow::mnuEditCopy_Click,
                       &editor::MainWindow::mnuEditPaste_Click, &editor::MainWindow::mnuEditDelete_Click,
                       &editor::MainWindow::mnuEditSelectAll_Click, &editor::MainWindow::mnuFilePrint_Click})
    (main.*command)();
  EXPECT_EQ(services.clipboard, QStringLiteral("clip"));
  EXPECT_TRUE(services.CallsOf(QStringLiteral("ShowPrinter")).empty());
  EXPECT_TRUE(main.Documents().empty());
}

}  // namespace
