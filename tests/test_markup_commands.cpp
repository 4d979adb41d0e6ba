// The Format and Insert menus' fixed markup, run as the user clicks the menu
// items, on a real document window with scripted input boxes.
#include <QAction>
#include <functional>
#include <optional>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "editor/markup_texts.h"
#include "platform/app_info.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

using namespace testing_support;

namespace {

// Both mnuInsertTextBox and mnuInsertCombo must ask with exactly this wording, so one constant
// serves the rows of either command.
const QString kPrompt = QStringLiteral("Please enter text to put in to combo box");
// A line break counts as two characters in the starts, lengths and sizes below.
const QString kCrLf = QStringLiteral("\r\n");

using MarkupCommandsTest = DocumentTest;

// The ten wrapping commands with their tags.
struct WrapCommand {
  const char* item;
  const char* open;
  const char* close;
};
// Each row yields two cases in Cases(), one around a selection and one in an empty document, so a
// new row is tested without further code.
constexpr WrapCommand kWrapCommands[] = {
    {"mnuFormatFontEmphasis", "<EM>", "</EM>"},
    {"mnuFormatFontItalic", "<I>", "</I>"},
    {"mnuFormatFontUnderline", "<U>", "</U>"},
    {"mnuFormatFontStrikeThrough", "<STRIKE>", "</STRIKE>"},
    {"mnuFormatFontBlink", "<BLINK>", "</BLINK>"},
    {"mnuFormatFontSmall", "<SMALL>", "</SMALL>"},
    {"mnuFormatFontLarge", "<BIG>", "</BIG>"},
    {"mnuFormatFontBold", "<B>", "</B>"},
    {"mnuFormatCenter", "<CENTER>", "</CENTER>"},
    {"mnuInsertMarquee", "<MARQUEE>", "</MARQUEE>"},
};

// Rows fill these fields by position, so their order matters. The tag stands last because only
// trailing fields can be left to their defaults.
struct Case {
  QString name;
  QString item;
  QString text;
  // Both count UTF-16 units, as QString does. The emoji between a and b is a surrogate pair, so
  // selecting it takes start 1 and length 2. In "ab\r\ncd", start 1 and length 4 cover b, both
  // characters of the break, and c.
  int start, length;
  std::optional<QString> typed;  // the input box's answer; none: no box expected
  QString expected;
  // Equal to start in every row: the caret ends in front of the inserted markup, not behind it.
  int caret;
  // The window's Tag after the command. "0" stands for an unchanged document and "1" for a changed
  // one, and every row expects a change.
  QString tag = QStringLiteral("1");
};

// Hand-written rows cover the positions of caret and selection. Loops then add two rows for each
// wrapping command and one empty-document row for each inserting command. The expected texts are
// spelled out here rather than taken from editor::markup, so a change there shows up as a failure.
std::vector<Case> Cases() {
  // Three breaks stand between the tags here; the new-line form below has two between them and one
  // on either side.
  const QString para = QStringLiteral("<P>") + kCrLf + kCrLf + kCrLf + QStringLiteral("</P>");
  const QString paraNewLine = kCrLf + QStringLiteral("<P>") + kCrLf + kCrLf + QStringLiteral("</P>") + kCrLf;
  const QString breakNewLine = kCrLf + QStringLiteral("<BR>") + kCrLf;
  // Inside the optional this null string still counts as a value, so such a row expects an input
  // box. An empty {} means that no box may appear.
  const QString cancelled;  // Cancel and an empty OK both answer an empty text
  std::vector<Case> cases = {
      {"bold, nothing selected", "mnuFormatFontBold", "abc def", 3, 0, {}, "abc<B></B> def", 3},
      {"bold, selection in the middle", "mnuFormatFontBold", "abc def ghi", 4, 3, {}, "abc <B>def</B> ghi", 4},
      {"bold, selection at the end", "mnuFormatFontBold", "abc def", 4, 3, {}, "abc <B>def</B>", 4},
      {"bold, the whole text", "mnuFormatFontBold", "abc", 0, 3, {}, "<B>abc</B>", 0},
      {"bold, across a line break", "mnuFormatFontBold", "ab\r\ncd", 1, 4, {}, "a<B>b\r\nc</B>d", 1},
      {"bold, one emoji", "mnuFormatFontBold", QString::fromUtf8("a\U0001F600b"), 1, 2, {},
       QString::fromUtf8("a<B>\U0001F600</B>b"), 1},
      {"italic, accented text", "mnuFormatFontItalic", QString::fromUtf8("x Ünïcödé y"), 2, 7, {},
       QString::fromUtf8("x <I>Ünïcödé</I> y"), 2},
      {"horizontal line replaces the selection", "mnuInsertHorizontalLine", "ab cd ef", 3, 2, {}, "ab <HR> ef", 3},
      {"horizontal line at the caret", "mnuInsertHorizontalLine", "abcd", 2, 0, {}, "ab<HR>cd", 2},
      {"break at current position replaces the selection", "mnuInsertBreakCurrent", "ab cd ef", 3, 2, {},
       "ab <BR> ef", 3},
      {"break at current position at the caret", "mnuInsertBreakCurrent", "abcd", 4, 0, {}, "abcd<BR>", 4},
      {"break on new line keeps the selection after it", "mnuInsertNewLine", "ab cd ef", 3, 2, {},
       "ab " + breakNewLine + "cd ef", 3},
      // The line that held the caret ends there, <BR> stands alone on the
      // next, and the line after begins with the rest.
      {"break on new line at the caret", "mnuInsertNewLine", "one\r\ntwo", 6, 0, {},
       "one\r\nt" + breakNewLine + "wo", 6},
      {"paragraph on current line inside a line", "mnuInsertParagraphCurrent", "first line\r\nnext", 5, 0, {},
       "first" + para + " line\r\nnext", 5},
      {"paragraph on current line replaces the selection", "mnuInsertParagraphCurrent", "ab cd ef", 3, 2, {},
       "ab " + para + " ef", 3},
      {"paragraph new line keeps the selection after it", "mnuInsertParaNewLine", "ab cd ef", 3, 2, {},
       "ab " + paraNewLine + "cd ef", 3},
      {"paragraph new line after a line break", "mnuInsertParaNewLine", "a\r\nb", 3, 0, {}, "a\r\n" + paraNewLine + "b",
       3},
      {"text box with a selection asks nothing", "mnuInsertTextBox", "ab cd ef", 3, 2, {},
       "ab <TEXTAREA>cd</TEXTAREA> ef", 3},
      {"text box without a selection asks", "mnuInsertTextBox", "abcd", 2, 0, "typed", "ab<TEXTAREA>typed</TEXTAREA>cd",
       2},
      {"text box, input box cancelled", "mnuInsertTextBox", "abcd", 2, 0, cancelled, "ab<TEXTAREA></TEXTAREA>cd", 2},
      {"combo box with a selection asks and drops it", "mnuInsertCombo", "ab cd ef", 3, 2, "opt",
       "ab <SELECT>opt>opt</SELECT> ef", 3},
      {"combo box without a selection", "mnuInsertCombo", "abcd", 2, 0, QString::fromUtf8("é\U0001F600"),
       QString::fromUtf8("ab<SELECT>é\U0001F600>é\U0001F600</SELECT>cd"), 2},
      {"combo box, input box cancelled", "mnuInsertCombo", "ab cd ef", 3, 2, cancelled, "ab <SELECT>></SELECT> ef", 3},
  };
  // Every wrapping command around a selection and in an empty document.
  for (const WrapCommand& wrap : kWrapCommands) {
    const QString open = QString::fromLatin1(wrap.open), close = QString::fromLatin1(wrap.close);
    // Start 3 and length 2 select "cd", so mnuFormatFontEmphasis gives "ab <EM>cd</EM> ef".
    cases.push_back({QStringLiteral("%1, selection").arg(wrap.item), wrap.item, "ab cd ef", 3, 2, {},
                     "ab " + open + "cd" + close + " ef", 3});
    cases.push_back({QStringLiteral("%1, empty document").arg(wrap.item), wrap.item, "", 0, 0, {}, open + close, 0});
  }
  // In an empty document the new text is exactly the inserted text.
  const struct {
    const char* item;
    // Left empty for the five commands that ask nothing; only the text box and the combo box need
    // an answer.
    std::optional<QString> typed;
    QString inserted;
  } inserts[] = {
      {"mnuInsertHorizontalLine", {}, "<HR>"},
      {"mnuInsertParagraphCurrent", {}, para},
      {"mnuInsertParaNewLine", {}, paraNewLine},
      {"mnuInsertBreakCurrent", {}, "<BR>"},
      {"mnuInsertNewLine", {}, breakNewLine},
      {"mnuInsertTextBox", "t", "<TEXTAREA>t</TEXTAREA>"},
      {"mnuInsertCombo", "t", "<SELECT>t>t</SELECT>"},
  };
  for (const auto& insert : inserts)
    cases.push_back({QStringLiteral("%1, empty document").arg(insert.item), insert.item, "", 0, 0, insert.typed,
                     insert.inserted, 0});
  return cases;
}

TEST_F(MarkupCommandsTest, EachCommandSplicesItsMarkupIntoTheDocument) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name.toStdString());
    // All rows share one services object. Without this, input boxes recorded for an earlier row
    // would be counted as this row's.
    services.calls.clear();
    Prepare(c.text, c.start, c.length);
    // The answer has to be waiting before the click, because the command asks while it runs. A
    // null string is queued too, as the answer of a cancelled box.
    if (c.typed) services.QueueInput(*c.typed);
    Click(c.item);
    EXPECT_EQ(Box()->Text(), c.expected);
    EXPECT_EQ(Box()->SelStart(), c.caret);
    EXPECT_EQ(Box()->SelLength(), 0);
    EXPECT_EQ(Active()->Tag, c.tag);
    // The enabling was refreshed last: nothing is selected any more.
    EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCopy")));
    const auto asked = services.CallsOf(QStringLiteral("InputBox"));
    // Guards asked[0] below. Being an ASSERT, it ends the whole test, so the remaining rows do not
    // run after a wrong count.
    ASSERT_EQ(asked.size(), c.typed ? 1u : 0u);
    if (c.typed) {
      EXPECT_EQ(asked[0].text, kPrompt);
      EXPECT_EQ(asked[0].title, platform::AppTitle());
      EXPECT_FALSE(asked[0].unscripted);
    }
  }
}

// The first click leaves the caret at 4 with nothing selected. The second therefore wraps an empty
// string at 4, and its pair lands in front of the first <B> instead of around "def".
TEST_F(MarkupCommandsTest, BoldTwicePutsAnEmptyPairBeforeTheFirst) {
  Prepare(QStringLiteral("abc def"), 4, 3);
  Click(QStringLiteral("mnuFormatFontBold"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("abc <B>def</B>"));
  EXPECT_EQ(Box()->SelLength(), 0);
  Click(QStringLiteral("mnuFormatFontBold"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("abc <B></B><B>def</B>"));
  EXPECT_EQ(Box()->SelStart(), 4);
}

TEST(MarkupTexts, CharacterCountsOfTheInsertingCommands) {
  namespace m = editor::markup;
  EXPECT_EQ(m::HorizontalLine().size(), 4);
  // The tags take 3 and 4 characters and the three breaks 6. The new-line form has four breaks: 3
  // + 8 + 4 = 15.
  EXPECT_EQ(m::ParagraphOnCurrentLine().size(), 13);
  EXPECT_EQ(m::ParagraphOnNewLine().size(), 15);
  EXPECT_EQ(m::BreakAtCurrentPosition().size(), 4);
  EXPECT_EQ(m::BreakOnNewLine().size(), 8);
  for (const QString& t : {QString(), QStringLiteral("abc"), QString::fromUtf8("\U0001F600")}) {
    EXPECT_EQ(m::TextAreaElement(t).size(), 21 + t.size());
    // The tags take 8 and 9 characters and the ">" between the two copies of the text takes 1. The
    // emoji has size 2, which gives 18 + 4 = 22.
    EXPECT_EQ(m::SelectElement(t).size(), 18 + 2 * t.size());
  }
}

// Records what the document looked like while the input box was up.
class WatchingServices : public platform::ScriptedServices {
 public:
  QString InputBox(const QString& prompt, const QString& title) override {
    // The probe runs before the base class hands out the queued answer, so it sees the document as
    // the command left it on asking. Calling an empty std::function would throw, hence the
    // condition.
    if (duringInput) duringInput();
    return ScriptedServices::InputBox(prompt, title);
  }
  std::function<void()> duringInput;
};

TEST_F(MarkupCommandsTest, TextBoxAndComboBoxMarkTheDocumentChangedOnlyAfterTheInputBox) {
  WatchingServices watching;
  // The replacement is a local object, so the fixture's services must be put back before it goes
  // out of scope. This body uses only EXPECT checks, so a failed one does not skip that step.
  platform::setServices(&watching);
  for (const char* item : {"mnuInsertTextBox", "mnuInsertCombo"}) {
    SCOPED_TRACE(item);
    // The combo box asks even with text selected, and drops the selection
    // only once it has the answer.
    const int length = QLatin1String(item) == QLatin1String("mnuInsertCombo") ? 2 : 0;
    Prepare(QStringLiteral("abcd"), 1, length);
    QString tagDuring, textDuring;
    // The probe refers to locals of this pass and must not run after it. The next pass installs
    // its own before it clicks.
    watching.duringInput = [&] {
      tagDuring = Active()->Tag;
      textDuring = Box()->Text();
    };
    watching.QueueInput(QStringLiteral("x"));
    Click(QString::fromLatin1(item));
    // The strings start out null, so these two checks also fail if the input box never came up.
    EXPECT_EQ(tagDuring, QStringLiteral("0"));
    EXPECT_EQ(textDuring, QStringLiteral("abcd"));
    EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
  }
  platform::setServices(&services);
}

TEST_F(MarkupCommandsTest, WithoutADocumentTheCommandsDoNothing) {
  Active()->Tag = QStringLiteral("0");
  Click(QStringLiteral("mnuFileClose"));
  ASSERT_EQ(Active(), nullptr);
  // The handlers are called directly, so the result does not depend on whether the menu items are
  // enabled without a document.
  editor::MainWindow& main = Main();
  for (auto command : {&editor::MainWindow::mnuFormatFontBold_Click, &editor::MainWindow::mnuInsertHorizontalLine_Click,
                       &editor::MainWindow::mnuInsertParagraphCurrent_Click,
                       &editor::MainWindow::mnuInsertNewLine_Click, &editor::MainWindow::mnuInsertTextBox_Click,
                       &editor::MainWindow::mnuInsertCombo_Click})
    (main.*command)();
  EXPECT_TRUE(services.CallsOf(QStringLiteral("InputBox")).empty());
  EXPECT_TRUE(main.Documents().empty());
}

}  // namespace
