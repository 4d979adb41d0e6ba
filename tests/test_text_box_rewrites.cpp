// Writing the text box's text when it already holds one: only the part that
// differs goes in, and what the box then holds, counts and shows is exactly
// what a whole new text would give, without the view moving.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QSignalSpy>
#include <QString>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/changed_bytes.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

namespace platform {
// Names the change in gtest's messages.
void PrintTo(const ByteChange& c, std::ostream* os) {
  *os << "{start " << c.start << ", removed " << c.removed << ", inserted " << c.inserted << '}';
}
}  // namespace platform

namespace {

using platform::ByteChange;
using platform::ChangedBytes;
using platform::TextBox;
using Sci = QsciScintillaBase;

// ---- The changed range itself ----

struct RangeCase {
  const char* name;
  QByteArray before;
  QByteArray after;
  std::optional<ByteChange> change;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

std::vector<RangeCase> RangeCases() {
  return {
      {"Same", "abc", "abc", std::nullopt},
      {"BothEmpty", "", "", std::nullopt},
      {"FromEmpty", "", "abc", ByteChange{0, 0, 3}},
      {"ToEmpty", "abc", "", ByteChange{0, 3, 0}},
      {"WrappedInTags", "a word here", "a <B>word</B> here", ByteChange{2, 4, 11}},
      {"Deleted", "one two three", "one three", ByteChange{5, 4, 0}},
      {"InsertedAtTheEnd", "abc", "abcdef", ByteChange{3, 0, 3}},
      {"InsertedAtTheStart", "abc", "xyzabc", ByteChange{0, 0, 3}},
      // Where the change could stand in several places, it starts as far
      // forward as it can.
      {"RepeatedLetter", "aaa", "aaaa", ByteChange{3, 0, 1}},
      // e-acute and e-grave share their first byte: the change takes the
      // whole character.
      {"SameLeadByte", "caf\xC3\xA9!", "caf\xC3\xA8!", ByteChange{3, 2, 2}},
      // U+FFFE and U+FFFF differ in their last byte only.
      {"NonCharacters", "a\xEF\xBF\xBE" "b", "a\xEF\xBF\xBF" "b", ByteChange{1, 3, 3}},
      {"AfterAnAccent", "\xC3\xA9x", "\xC3\xA9yx", ByteChange{2, 0, 1}},
      {"BetweenCrAndLf", "a\r\nb", "a\rX\nb", ByteChange{1, 2, 3}},
      {"LfAfterCr", "a\rb", "a\r\nb", ByteChange{1, 1, 2}},
      {"CrBeforeLf", "a\nb", "a\r\nb", ByteChange{1, 1, 2}},
      {"NulKept", QByteArray("a\0b", 3), QByteArray("a\0\0b", 4), ByteChange{2, 0, 1}},
  };
}

class ChangedRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ChangedRange, IsTheSmallestWholeCharacterChange) {
  const RangeCase& c = GetParam();
  const std::optional<ByteChange> change = ChangedBytes(c.before, c.after);
  ASSERT_EQ(change, c.change);
  if (!change) return;
  // Putting the inserted bytes in place of the removed ones makes the new
  // text.
  QByteArray made = c.before;
  made.replace(change->start, change->removed, c.after.mid(change->start, change->inserted));
  EXPECT_EQ(made, c.after);
}

INSTANTIATE_TEST_SUITE_P(Texts, ChangedRange, ::testing::ValuesIn(RangeCases()),
                         [](const ::testing::TestParamInfo<RangeCase>& row) { return row.param.name; });

// ---- The box after a rewrite ----

QString Units(std::u16string_view units) { return QStringView(units).toString(); }

// Texts that count differently in bytes and in UTF-16 units.
std::vector<QString> Texts() {
  return {
      QString(),
      QStringLiteral("plain text"),
      QString::fromUtf8("h\u00e9llo w\u00f6rld"),
      QString::fromUtf8("a\U0001F600b\U0001F44D\U0001F3FD"),
      QStringLiteral("one\r\ntwo\nthree\rfour\r\n"),
      QString::fromUtf16(u"ab\0cd\0", 6),
      Units(u"\uFEFFab\r\ncd"),
      Units(u"\uFFFEa\uFFFF\r\n\uFFFF\uFFFEb\uFEFF"),
      Units(u"\u00e9\u00e8\u00ea\r\u00e9"),
  };
}

bool InsidePair(const QString& text, int pos) {
  return pos > 0 && pos < text.size() && text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate();
}

// What a box holding text must answer, position by position.
void ExpectHolds(TextBox& box, const QString& text) {
  ASSERT_EQ(box.Text(), text);
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 0);
  for (int pos = 0; pos <= text.size(); ++pos) {
    if (InsidePair(text, pos)) continue;
    box.SetSelStart(pos);
    box.SetSelLength(text.size() - pos);
    ASSERT_EQ(box.SelStart(), pos);
    ASSERT_EQ(box.SelText(), text.mid(pos)) << "from " << pos;
  }
}

TEST(TextBoxRewrite, EveryTextWrittenOverEveryOtherComesBackWithItsCounts) {
  for (const QString& before : Texts())
    for (const QString& after : Texts()) {
      TextBox box;
      box.SetText(before);
      box.SetSelStart(1);
      QSignalSpy changes(&box, &TextBox::Change);
      box.SetText(after);
      EXPECT_EQ(changes.count(), before == after ? 0 : 1);
      ExpectHolds(box, after);
      // The box counts as a fresh box with that text does.
      TextBox fresh;
      fresh.SetText(after);
      EXPECT_EQ(box.lines(), fresh.lines());
    }
}

TEST(TextBoxRewrite, EditsAtEveryPlaceOfATextComeBackExactly) {
  const QString text = Units(u"a\u00e9\r\n\uFEFF\U0001F600\rb\uFFFF\nc");
  const QString inserts[] = {QStringLiteral("<B>"), QStringLiteral("\r\n"), QStringLiteral("\n"),
                             Units(u"\u00e8"), Units(u"\uFFFE")};
  for (int pos = 0; pos <= text.size(); ++pos) {
    if (InsidePair(text, pos)) continue;
    for (const QString& insert : inserts) {
      TextBox box;
      box.SetText(text);
      const QString edited = text.left(pos) + insert + text.mid(pos);
      box.SetText(edited);
      ExpectHolds(box, edited);
      box.SetText(text);
      ExpectHolds(box, text);
    }
    // And one character taken out.
    const int next = pos < text.size() && text[pos].isHighSurrogate() ? 2 : 1;
    if (pos + next > text.size()) continue;
    TextBox box;
    box.SetText(text);
    const QString cut = text.left(pos) + text.mid(pos + next);
    box.SetText(cut);
    ExpectHolds(box, cut);
  }
}

// ---- The view ----

QString LongDocument(int lines) {
  QString text;
  for (int line = 0; line < lines; ++line)
    text += QStringLiteral("<P>Paragraph %1 with a few words in it.</P>\r\n").arg(line);
  return text;
}

long FirstVisibleLine(TextBox* box) { return box->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE); }

TEST(TextBoxRewrite, AnEditFarDownKeepsTheViewAndTheBarWidthNeedsNoSecondPainting) {
  TextBox box;
  box.resize(400, 300);
  box.show();
  const QString text = LongDocument(2000);
  box.SetText(text);
  box.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 1500);
  box.viewport()->repaint();
  ASSERT_EQ(FirstVisibleLine(&box), 1500);

  // A line wider than any shown so far, inside the view.
  const long lineStart = box.SendScintilla(Sci::SCI_POSITIONFROMLINE, 1505);
  const QString wide = QString(300, QLatin1Char('w'));
  box.SetText(text.left(static_cast<int>(lineStart)) + wide + text.mid(static_cast<int>(lineStart)));
  EXPECT_EQ(FirstVisibleLine(&box), 1500);
  EXPECT_EQ(box.SelStart(), 0);
  // Scintilla widens the bar during a painting that finds a line wider than
  // the bar, and then paints the whole view again: here the width is right
  // before the first painting.
  const long width = box.SendScintilla(Sci::SCI_GETSCROLLWIDTH);
  EXPECT_GT(width, box.SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(0), "wwwwwwwwww") * 29);
  box.viewport()->repaint();
  EXPECT_EQ(box.SendScintilla(Sci::SCI_GETSCROLLWIDTH), width);

  // A whole new text starts the width afresh.
  box.SetText(QStringLiteral("short"));
  EXPECT_LT(box.SendScintilla(Sci::SCI_GETSCROLLWIDTH), width);
}

TEST(TextBoxRewrite, AViewThatGrowsMeasuresTheLinesItNowShows) {
  TextBox box;
  box.resize(400, 60);
  box.show();
  box.SetText(LongDocument(10) + QString(300, QLatin1Char('w')) + QStringLiteral("\r\n") + LongDocument(10));
  box.viewport()->repaint();
  const long narrow = box.SendScintilla(Sci::SCI_GETSCROLLWIDTH);
  box.resize(400, 800);
  const long wide = box.SendScintilla(Sci::SCI_GETSCROLLWIDTH);
  EXPECT_GT(wide, narrow);
  box.viewport()->repaint();
  EXPECT_EQ(box.SendScintilla(Sci::SCI_GETSCROLLWIDTH), wide);
}

// The user's view of a long document stays where it was across a markup
// command far down in it: only the lines that changed move.
using ViewTest = testing_support::DocumentTest;

TEST_F(ViewTest, TheViewKeepsItsFirstVisibleLineAcrossAMarkupCommandFarDown) {
  const QString text = LongDocument(1500);
  TextBox* box = Box();
  Prepare(text, 0, 0);
  box->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 1200);
  testing_support::Settle();
  ASSERT_EQ(FirstVisibleLine(box), 1200);
  const int start = static_cast<int>(box->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1203)) + 3;
  box->SetSelStart(start);
  box->SetSelLength(9);
  ASSERT_EQ(FirstVisibleLine(box), 1200);

  Click(QStringLiteral("mnuFormatFontBold"));
  testing_support::Settle();
  EXPECT_EQ(ActiveText(), text.left(start) + QStringLiteral("<B>") + text.mid(start, 9) + QStringLiteral("</B>") +
                              text.mid(start + 9));
  EXPECT_EQ(box->SelStart(), start);
  EXPECT_EQ(box->SelLength(), 0);
  EXPECT_EQ(FirstVisibleLine(box), 1200);

  // Cut and Paste keep it too.
  box->SetSelStart(start);
  box->SetSelLength(3);
  Click(QStringLiteral("mnuEditCut"));
  Click(QStringLiteral("mnuEditPaste"));
  testing_support::Settle();
  EXPECT_EQ(FirstVisibleLine(box), 1200);
}

}  // namespace
