/*
 * Checks that the Scintilla-based text box behaves like a plain edit field: text comes back unit
 * for unit, positions count in UTF-16 units, and an edit raises Change once, after the text is
 * complete. The counting tests run a table of awkward texts through a box that is never shown. The
 * input tests put the box into an active window first, because keys need the focus, and the
 * shortcut tests add menu actions that compete for the same keys. Throughout, the selection's
 * start is set before its length, since setting the start clears the selection.
 */
#include "platform/text_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string_view>
#include <ostream>
#include <vector>

// Shows line breaks, NULs and other code units in gtest's messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"';
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\')
      *os << static_cast<char>(u);
    else
      *os << "\\u{" << std::hex << static_cast<unsigned>(u) << std::dec << '}';
  }
  *os << '"';
}

namespace {

using platform::TextBox;

// The units exactly as written: QString::fromUtf16 would take a leading
// U+FEFF or U+FFFE for a byte-order mark and drop or byte-swap it.
QString Units(std::u16string_view units) { return QStringView(units).toString(); }

// The length is given because fromUtf16 would otherwise stop at the first NUL. The six units
// include the NUL at the end.
QString WithNul() { return QString::fromUtf16(u"ab\0cd\0", 6); }

QString RawBytes() {
  // What the file layer makes of bytes that are not valid text: one
  // character U+0080..U+00FF per byte, U+0085 (NEL) and U+00A0 among them.
  QString text = "<";
  // Adds 128 characters, so with the two brackets the text has 130 units. U+0085 is a line break
  // to Unicode, yet the table expects this text to be a single line.
  for (int code = 0x80; code <= 0xFF; ++code) text += QChar(code);
  return text + ">";
}

// One text and the line count expected for it. The name also ends the test's name, so it must be
// unique and hold no spaces or punctuation.
struct CountingCase {
  const char* name;
  QString text;
  int lines;  // as the box shows them
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const CountingCase& c, std::ostream* os) { *os << c.name; }

// The line count is one more than the number of breaks, with CR LF as one break.
// "\r\n\r\r\n\n\n\r" splits into CR LF, CR, CR LF, LF, LF and CR, which is six breaks and seven
// lines. An empty text still has one line.
std::vector<CountingCase> CountingCases() {
  return {
      {"Ascii", "hello, world", 1},
      {"Accented", QString::fromUtf8("h\u00e9llo"), 1},
      {"Cjk", QString::fromUtf8("\u6f22\u5b57\u304b\u306a"), 1},
      {"Emoji", QString::fromUtf8("a\U0001F600b\U0001F44D\U0001F3FD"), 1},
      {"MixedLineBreaks", "one\r\ntwo\nthree\rfour\r\n", 5},
      {"LineBreaksOnly", "\r\n\r\r\n\n\n\r", 7},
      {"NulInTheMiddle", WithNul(), 1},
      {"RawBytes", RawBytes(), 1},
      {"EmojiAcrossLines", QString::fromUtf8("\U0001F600\r\n\u00e9\r\U0001F600"), 3},
      {"Empty", QString(), 1},
      // A byte-order mark is a character like any other wherever it stands.
      {"ByteOrderMarkFirst", Units(u"\uFEFFab\r\ncd"), 2},
      {"ByteOrderMarkInside", Units(u"ab\uFEFF\r\n\uFEFF\uFEFFc"), 2},
      {"ByteOrderMarkAlone", Units(u"\uFEFF"), 1},
      // The two non-characters of the basic plane are one unit each too.
      {"NonCharacters", Units(u"\uFFFEa\uFFFF\r\n\uFFFF\uFFFEb\uFEFF"), 2},
      {"NonCharactersOnly", Units(u"\uFFFF\uFFFE"), 1},
  };
}

bool InsidePair(const QString& text, int pos) {
  // The bounds come first so that both neighbours exist; the two ends of the text are never inside
  // a pair. In an "a", an emoji and a "b", position 2 is the one between the halves.
  return pos > 0 && pos < text.size() && text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate();
}

class TextBoxCounting : public ::testing::TestWithParam<CountingCase> {
 protected:
  TextBox box;
};

TEST_P(TextBoxCounting, TextComesBackExactlyAsWritten) {
  const CountingCase& c = GetParam();
  box.SetText(c.text);
  EXPECT_EQ(box.Text(), c.text);
  EXPECT_EQ(box.Text().size(), c.text.size());
  EXPECT_EQ(box.lines(), c.lines);
  // Writing the text leaves the caret at the start, whatever the text is.
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST_P(TextBoxCounting, EverySelectionRoundTripsInUtf16Units) {
  const QString& text = GetParam().text;
  box.SetText(text);
  const int n = text.size();
  // Tries each start with each length that fits. The work grows with the square of the text's
  // size, so the table's texts are kept short.
  for (int start = 0; start <= n; ++start) {
    // The box moves such a start to the front of the pair, so it would not read back as set. A
    // separate test below covers that.
    if (InsidePair(text, start)) continue;
    for (int length = 0; length <= n - start; ++length) {
      box.SetSelStart(start);
      box.SetSelLength(length);
      // An end between the halves of a pair is pushed behind it. With "a", an emoji and "b", start
      // 1 and length 1 end at 2, inside the pair, so the selection becomes 2 units long.
      const int end = start + length + (InsidePair(text, start + length) ? 1 : 0);
      ASSERT_EQ(box.SelStart(), start) << "length " << length;
      ASSERT_EQ(box.SelLength(), end - start) << "start " << start << " length " << length;
      ASSERT_EQ(box.SelText(), text.mid(start, end - start)) << "start " << start << " length " << length;
    }
  }
}

TEST_P(TextBoxCounting, PositionsAreClampedToTheText) {
  const QString& text = GetParam().text;
  const int n = text.size();
  box.SetText(text);
  // A start behind the text becomes its end, a negative one becomes 0. A length is cut to what
  // follows the start, so n + 100 from 0 gives n, and a negative length selects nothing.
  box.SetSelStart(n + 5);
  EXPECT_EQ(box.SelStart(), n);
  EXPECT_EQ(box.SelLength(), 0);
  box.SetSelStart(-3);
  EXPECT_EQ(box.SelStart(), 0);
  box.SetSelLength(n + 100);
  EXPECT_EQ(box.SelLength(), n);
  EXPECT_EQ(box.SelText(), text);
  box.SetSelLength(-1);
  EXPECT_EQ(box.SelLength(), 0);
  // Setting the start clears the selection.
  box.SetSelLength(n);
  box.SetSelStart(0);
  EXPECT_EQ(box.SelLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextBoxCounting, ::testing::ValuesIn(CountingCases()),
                         [](const ::testing::TestParamInfo<CountingCase>& row) { return row.param.name; });

TEST(TextBoxSelection, APositionInsideAnEmojiMovesToItsStartAndAnEndTakesItWhole) {
  TextBox box;
  box.SetText(QString::fromUtf8("a\U0001F600b"));
  // Position 2 lies between the emoji's two units and falls back to 1. The length of 1 then ends
  // at 2, again inside the pair, and grows to take in both units.
  box.SetSelStart(2);
  EXPECT_EQ(box.SelStart(), 1);
  box.SetSelLength(1);
  EXPECT_EQ(box.SelLength(), 2);
  EXPECT_EQ(box.SelText(), QString::fromUtf8("\U0001F600"));
}

TEST(TextBoxSelection, APositionBetweenCrAndLfIsKept) {
  TextBox box;
  box.SetText("a\r\nb");
  // CR and LF are shown as one break but stay two separate units, so unlike a surrogate pair they
  // may be split by a position.
  box.SetSelStart(2);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(box.SelText(), "\nb");
}

// ---- Typing, with the box shown in an active window ----

class TextBoxInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window takes ownership of its central widget and deletes it, so the fixture has no
    // delete of its own.
    box = new TextBox;
    window.setCentralWidget(box);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // The order matters: a widget has the focus only while its window is active, and activation
    // arrives through the event loop. Keys sent earlier could miss the box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return box->hasFocus(); }));
  }

  QMainWindow window;
  TextBox* box = nullptr;
};

TEST_F(TextBoxInput, EachEditRaisesChangeOnce) {
  struct Edit {
    const char* name;
    QString before;
    int selStart, selLength;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The text expected after the key, and also the text the Change handler must find while it
    // runs.
    QString after;
  };
  // Positions count units: in "a\r\nb" the caret at 3 stands behind the LF, and Backspace removes
  // both units of the break. The Tab row selects "b\r\nc" across two lines and expects a tab in
  // its place, where a code editor would indent the lines.
  const std::vector<Edit> edits = {
      {"typing a character", "ab", 1, 0, Qt::Key_X, Qt::NoModifier, "axb"},
      {"typing over a selection", "hello", 1, 3, Qt::Key_A, Qt::NoModifier, "hao"},
      {"Enter", "ab", 1, 0, Qt::Key_Return, Qt::NoModifier, "a\r\nb"},
      {"Enter over a selection", "abc", 1, 1, Qt::Key_Return, Qt::NoModifier, "a\r\nc"},
      {"Backspace", "abc", 2, 0, Qt::Key_Backspace, Qt::NoModifier, "ac"},
      {"Backspace over CR LF", "a\r\nb", 3, 0, Qt::Key_Backspace, Qt::NoModifier, "ab"},
      {"Backspace over an emoji", QString::fromUtf8("a\U0001F600b"), 3, 0, Qt::Key_Backspace,
       Qt::NoModifier, "ab"},
      {"Delete", "abc", 1, 0, Qt::Key_Delete, Qt::NoModifier, "ac"},
      {"Delete of a selection", "abcd", 1, 2, Qt::Key_Delete, Qt::NoModifier, "ad"},
      {"Tab over lines", "ab\r\ncd", 1, 4, Qt::Key_Tab, Qt::NoModifier, "a\td"},
      {"word deleted with Ctrl+Backspace", "one two", 7, 0, Qt::Key_Backspace, Qt::ControlModifier, "one "},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    box->SetText(edit.before);
    box->SetSelStart(edit.selStart);
    box->SetSelLength(edit.selLength);
    QStringList seen;  // the text as each Change handler finds it
    // Connected after the set-up calls, so the changes they raise are not recorded, and
    // disconnected before the next round because the handler refers to this round's list.
    const auto connection = QObject::connect(box, &TextBox::Change, [&] { seen << box->Text(); });
    QTest::keyClick(box, edit.key, edit.modifiers);
    QObject::disconnect(connection);
    EXPECT_EQ(box->Text(), edit.after);
    // Comparing whole lists checks number and timing together. Typing over a selection removes and
    // then inserts; a Change for each step would give "ho" and "hao" instead of just "hao".
    EXPECT_EQ(seen, QStringList{edit.after});
  }
}

TEST_F(TextBoxInput, UndoOfTypingOverASelectionIsOneChange) {
  box->SetText("hello");
  box->SetSelStart(1);
  box->SetSelLength(3);
  QTest::keyClick(box, Qt::Key_A);
  // The spy starts after the typing, so it counts the undo alone. Undo has to take back both the
  // letter and the removal, yet raise a single Change.
  QSignalSpy changes(box, &TextBox::Change);
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->Text(), "hello");
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(TextBoxInput, WritingTheTextLeavesNothingToUndo) {
  box->SetText("first");
  box->SetText("second");
  QSignalSpy changes(box, &TextBox::Change);
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  // Writing the text also empties the undo history. Otherwise Ctrl+Z would bring back "first" or
  // an empty box.
  EXPECT_EQ(box->Text(), "second");
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(TextBoxInput, PastedAndDroppedLineBreaksAreKeptAsTheyAre) {
  // The offscreen platform's clipboard lives in this process only.
  const QString pasted = QString::fromUtf16(u"x\ny\rz\r\n\0", 9);
  // The text mixes LF, CR and CR LF and ends in NULs, so a paste that unified the breaks or
  // stopped at a NUL would show.
  QApplication::clipboard()->setText(pasted);
  // Triggers the menu's own Paste entry without opening the menu. The ampersand that marks the
  // access key is removed before comparing, and the caller has to delete the menu, hence the
  // unique_ptr.
  const auto pasteWithMenu = [this] {
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    for (QAction* action : menu->actions())
      if (action->text().remove('&') == "Paste") action->trigger();
  };
  // Plays a whole drag by hand: enter, move, then drop, in the order Qt delivers them. The events
  // keep only a pointer to the data, so it has to live until the last one is sent.
  const auto drop = [this, &pasted] {
    QMimeData data;
    data.setText(pasted);
    const QPoint point(2, 5);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &dropped);
  };
  struct Way {
    const char* name;
    std::function<void()> insert;
    int selStart;
    QString after;
  };
  // The caret decides where a paste goes, but the mouse point decides for a drop. The drop row
  // puts the caret at 2 and still expects the text in front of "ab", because the point lies at the
  // upper left.
  const std::vector<Way> ways = {
      {"Ctrl+V", [this] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }, 1, "a" + pasted + "b"},
      {"Shift+Insert", [this] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }, 1,
       "a" + pasted + "b"},
      {"context menu", pasteWithMenu, 2, "ab" + pasted},
      {"drop", drop, 2, pasted + "ab"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    box->SetText("ab");
    box->SetSelStart(way.selStart);
    QSignalSpy changes(box, &TextBox::Change);
    way.insert();
    EXPECT_EQ(box->Text(), way.after);
    EXPECT_EQ(changes.count(), 1);
  }
  // A paste replaces the selection and leaves the caret after the text.
  box->SetText("abcd");
  box->SetSelStart(1);
  box->SetSelLength(2);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->Text(), "a" + pasted + "d");
  // The two selected letters are gone, so the caret stands at 1 plus the length of the pasted
  // text.
  EXPECT_EQ(box->SelStart(), 1 + pasted.size());
  EXPECT_EQ(box->SelLength(), 0);
}

TEST_F(TextBoxInput, LongLinesScrollSidewaysInsteadOfWrapping) {
  const QString line(400, 'w');
  box->SetText(line + "\r\n" + line);
  EXPECT_EQ(box->lines(), 2);
  EXPECT_EQ(box->wrapMode(), QsciScintilla::WrapNone);
  // The width of the text may be measured only when the box is painted, so the test waits for the
  // scroll range instead of reading it at once.
  EXPECT_TRUE(QTest::qWaitFor([this] { return box->horizontalScrollBar()->maximum() > 0; }));
  EXPECT_TRUE(box->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(box->verticalScrollBar()->isVisible());
}

TEST_F(TextBoxInput, CtrlWithTheWheelDoesNotZoom) {
  QWidget* area = box->viewport();
  const QPointF point(10, 10);
  // An angle of 120 is one notch of an ordinary wheel. With Ctrl held Scintilla would zoom by
  // default, and a zoom of 0 means the size is unchanged.
  QWheelEvent wheel(point, area->mapToGlobal(point), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(area, &wheel);
  EXPECT_EQ(box->SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0);
}

TEST_F(TextBoxInput, ShiftRightSelectsAWholeEmojiOfTwoUnits) {
  box->SetText(QString::fromUtf8("a\U0001F600b"));
  box->SetSelStart(1);
  // One key press has to move the caret over both surrogates, from 1 to 3.
  QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(box->SelStart(), 1);
  EXPECT_EQ(box->SelLength(), 2);
  EXPECT_EQ(box->SelText(), QString::fromUtf8("\U0001F600"));
}

TEST_F(TextBoxInput, ArrowsAndDeletionsTakeANonCharacterWhole) {
  // Each non-character is one UTF-16 unit but three bytes in UTF-8, so a caret that stepped by
  // bytes would stop inside it. The positions are "a" at 0, U+FFFF at 1, "b" at 2 and U+FFFE at 3.
  const QString text = Units(u"a\uFFFFb\uFFFE");
  box->SetText(text);
  box->SetSelStart(1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(box->SelStart(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(box->SelStart(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(box->SelText(), Units(u"\uFFFF"));
  box->SetSelStart(4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(box->SelStart(), 3);
  EXPECT_EQ(box->SelText(), Units(u"\uFFFE"));
  // Typed where the arrow left the caret, a letter goes beside the character.
  box->SetSelStart(1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClicks(QApplication::focusWidget(), "x");
  EXPECT_EQ(box->Text(), Units(u"a\uFFFFxb\uFFFE"));
  box->SetText(text);
  // Backspace takes the U+FFFF in front of the caret. After that, position 2 stands before U+FFFE,
  // which Delete then takes, leaving "ab".
  box->SetSelStart(2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  EXPECT_EQ(box->Text(), Units(u"ab\uFFFE"));
  box->SetSelStart(2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(box->Text(), "ab");
}

TEST_F(TextBoxInput, ASelectionMadeLeftwardsStartsAtItsLeftEnd) {
  box->SetText("abcdef");
  box->SetSelStart(4);
  // The caret moves from 4 to 2 while the anchor stays at 4. SelStart reports the smaller of the
  // two, not the place where the selecting began.
  QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(box->SelStart(), 2);
  EXPECT_EQ(box->SelLength(), 2);
  EXPECT_EQ(box->SelText(), "cd");
}

TEST_F(TextBoxInput, KeysOfACodeEditorDoNothing) {
  struct Press {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const std::vector<Press> presses = {
      {"duplicate", Qt::Key_D, Qt::ControlModifier},
      {"line cut", Qt::Key_L, Qt::ControlModifier},
      {"line delete", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier},
      {"line transpose", Qt::Key_T, Qt::ControlModifier},
      {"line copy", Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier},
      {"lower case", Qt::Key_U, Qt::ControlModifier},
      {"upper case", Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier},
      {"delete line right", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier},
      {"de-indent", Qt::Key_Backtab, Qt::ShiftModifier},
  };
  // The first line has 7 units and its break 2, so position 11 is the "B" behind the second line's
  // indent. Selected letters, an indent and a line above give each of these commands something it
  // would visibly change.
  const QString text = "  Alpha\r\n  Beta";
  for (const Press& press : presses) {
    SCOPED_TRACE(press.name);
    box->SetText(text);
    box->SetSelStart(11);
    box->SetSelLength(2);
    QSignalSpy changes(box, &TextBox::Change);
    QTest::keyClick(box, press.key, press.modifiers);
    EXPECT_EQ(box->Text(), text);
    EXPECT_EQ(changes.count(), 0);
  }
}

TEST_F(TextBoxInput, InsertDoesNotSwitchToOvertype) {
  box->SetText("abc");
  box->SetSelStart(1);
  QTest::keyClick(box, Qt::Key_Insert);
  QTest::keyClick(box, Qt::Key_X);
  // Had Insert switched the mode, the "x" would have replaced the "b" and given "axc".
  EXPECT_EQ(box->Text(), "axbc");
}

TEST_F(TextBoxInput, HomeGoesToTheStartOfTheLine) {
  box->SetText("x\r\n    indented");
  // The second line starts at 3 and its first letter stands at 7. Home must go to 3 and not stop
  // at the indent, and with Shift it selects from there to 10, which is 7 units.
  box->SetSelStart(10);
  QTest::keyClick(box, Qt::Key_Home);
  EXPECT_EQ(box->SelStart(), 3);
  box->SetSelStart(10);
  QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(box->SelStart(), 3);
  EXPECT_EQ(box->SelLength(), 7);
}

TEST_F(TextBoxInput, KeyUpAndMouseUpFireOncePerRelease) {
  box->SetText("some text to select");
  QSignalSpy keyUps(box, &TextBox::KeyUp);
  QSignalSpy mouseUps(box, &TextBox::MouseUp);
  QTest::keyClick(box, Qt::Key_Right);
  EXPECT_EQ(keyUps.count(), 1);
  EXPECT_EQ(mouseUps.count(), 0);

  // A selection dragged with the mouse is there when the button comes up.
  int selectedAtMouseUp = -1;
  // The length is read inside the handler, so it shows whether the selection was complete when
  // MouseUp fired. The starting value of -1 would reveal a handler that never ran.
  QObject::connect(box, &TextBox::MouseUp, [&] { selectedAtMouseUp = box->SelLength(); });
  QWidget* area = box->viewport();
  const int y = area->height() > 0 ? 8 : 0;
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
  QTest::mouseMove(area, QPoint(60, y));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(60, y));
  EXPECT_EQ(mouseUps.count(), 1);
  EXPECT_GT(selectedAtMouseUp, 0);
  // Still the one from the arrow key: releasing the mouse raises no KeyUp.
  EXPECT_EQ(keyUps.count(), 1);
}

TEST_F(TextBoxInput, AnAutoRepeatedReleaseIsNoKeyUp) {
  QSignalSpy keyUps(box, &TextBox::KeyUp);
  // The last argument marks the event as auto-repeat, as a held key can produce before it is
  // really let go.
  QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(box, &repeated);
  EXPECT_EQ(keyUps.count(), 0);
}

// ---- Writing the text ----

TEST(TextBoxWriting, SetTextRaisesChangeOnceAndOnlyWhenTheTextDiffers) {
  TextBox box;
  QStringList seen;
  QObject::connect(&box, &TextBox::Change, [&] { seen << box.Text(); });
  box.SetText("first");
  box.SetText("second, longer");
  box.SetText(WithNul());
  box.SetText(WithNul());  // the same text: nothing changed
  box.SetText("");
  // Five writes give four entries, since the repeated text raises nothing. Each handler already
  // finds the new text, and clearing the box counts as a change too.
  EXPECT_EQ(seen, (QStringList{"first", "second, longer", WithNul(), ""}));
}

TEST(TextBoxWriting, SetTextPutsTheCaretAtTheStartWithNothingSelected) {
  TextBox box;
  box.SetText("one\r\ntwo");
  box.SetSelStart(5);
  box.SetSelLength(3);
  // The same text again raises no Change, but it still resets the caret and the selection.
  box.SetText("one\r\ntwo");
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 0);
  box.SetSelStart(5);
  box.SetText("other");
  EXPECT_EQ(box.SelStart(), 0);
}

TEST(TextBoxWriting, AnEditMadeOutsideInputRaisesChangeAtOnce) {
  TextBox box;
  box.SetText("ac");
  QSignalSpy changes(&box, &TextBox::Change);
  box.insertAt("b", 0, 1);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(box.Text(), "abc");
}

// ---- Menu shortcuts against the box's own keys ----

class TextBoxShortcuts : public TextBoxInput {
 protected:
  // The base set-up comes first because it creates the box that the callback is given to.
  void SetUp() override {
    TextBoxInput::SetUp();
    del.setShortcut(Qt::Key_Delete);
    cut.setShortcut(Qt::CTRL | Qt::Key_X);
    window.addAction(&del);
    window.addAction(&cut);
    // The callback tells the box whether a command currently claims a key. It looks at isEnabled
    // on each call, so enabling or disabling an action takes effect without registering anything
    // again.
    box->SetShortcutOwner([this](const QKeySequence& keys) {
      for (QAction* action : {&del, &cut})
        if (action->isEnabled() && action->shortcut() == keys) return true;
      return false;
    });
  }

  QAction del{"Delete"};
  QAction cut{"Cut"};
};

TEST_F(TextBoxShortcuts, AnEnabledCommandTakesItsKeyFromTheBox) {
  struct Press {
    const char* name;
    QAction* action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // The keypad's Delete arrives with an extra modifier and must still match the plain Delete
  // shortcut.
  for (const Press& press : {Press{"Delete", &del, Qt::Key_Delete, Qt::NoModifier},
                             Press{"Ctrl+X", &cut, Qt::Key_X, Qt::ControlModifier},
                             Press{"keypad Delete", &del, Qt::Key_Delete, Qt::KeypadModifier}}) {
    SCOPED_TRACE(press.name);
    box->SetText("abc");
    box->SetSelStart(1);
    box->SetSelLength(1);
    QSignalSpy triggered(press.action, &QAction::triggered);
    QSignalSpy changes(box, &TextBox::Change);
    QTest::keyClick(box, press.key, press.modifiers);
    EXPECT_EQ(triggered.count(), 1);
    // The actions have no handler here, so an untouched text proves that the box did not act on
    // the key as well.
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_EQ(changes.count(), 0);
  }
}

TEST_F(TextBoxShortcuts, ADisabledCommandLeavesItsKeyToTheBox) {
  // With both actions disabled the callback claims nothing. Delete then removes the "b" behind the
  // caret and Ctrl+X cuts the selected "b", both done by the box itself.
  del.setEnabled(false);
  cut.setEnabled(false);
  QSignalSpy deletes(&del, &QAction::triggered);
  QSignalSpy cuts(&cut, &QAction::triggered);

  box->SetText("abc");
  box->SetSelStart(1);
  QTest::keyClick(box, Qt::Key_Delete);
  EXPECT_EQ(box->Text(), "ac");

  box->SetText("abc");
  box->SetSelStart(1);
  box->SetSelLength(1);
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box->Text(), "ac");

  EXPECT_EQ(deletes.count(), 0);
  EXPECT_EQ(cuts.count(), 0);
}

TEST_F(TextBoxShortcuts, WithoutAnOwnerTheBoxKeepsEveryKeyItKnows) {
  // The action is still enabled and still has its shortcut. Without a callback to ask, the box
  // uses the key itself and the action is not triggered.
  box->SetShortcutOwner(nullptr);
  QSignalSpy triggered(&del, &QAction::triggered);
  box->SetText("abc");
  box->SetSelStart(1);
  QTest::keyClick(box, Qt::Key_Delete);
  EXPECT_EQ(box->Text(), "ac");
  EXPECT_EQ(triggered.count(), 0);
}

}  // namespace
