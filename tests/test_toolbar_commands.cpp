// The toolbar: which command each button's key runs, and what an entry of the
// tag list puts into a document.
#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

#include "editor/choice_form.h"
#include "editor/colour_form.h"
#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "editor/menu_table.h"
#include "editor/tag_insertion.h"
#include "editor/toolbar_commands.h"
#include "platform/keyed_toolbar.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

// QStrings as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace testing_support;
using editor::MainWindow;
using editor::TagEntry;
using editor::ToolbarCommand;

namespace {

// Fixture shared by the tests that need a running main window. A test usually sets the document's
// state with Prepare, picks an entry with Choose and fires the command with ClickButton, then
// reads the result through Box and Active. Prepare leaves the tag list alone, so a choice made
// earlier in a test stays in force until the next Choose or an explicit change of index.
class ToolbarTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
  }
  // Looked up anew on each call, so it follows whichever document is active at that moment.
  platform::TextBox* Box() { return Active()->txtDocument(); }

  // Clicks the toolbar button with this key, as the user does.
  void ClickButton(const QString& key) {
    platform::KeyedToolbar* toolbar = Main().Toolbar1();
    // Buttons are numbered from 1, and the key must match letter for letter here, unlike in the
    // dispatch itself. A test that wants another spelling has to call Toolbar1_ButtonClick
    // directly.
    for (int index = 1; index <= toolbar->ButtonCount(); ++index)
      if (toolbar->Key(index) == key) {
        QWidget* button = toolbar->widgetForAction(toolbar->Button(index));
        // A fatal assertion leaves only this helper. The calling test carries on, so its own
        // expectations may fail as well.
        ASSERT_NE(button, nullptr);
        // Qt gives no click to a disabled button, which would otherwise look like a command that
        // did nothing.
        ASSERT_TRUE(toolbar->Button(index)->isEnabled()) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    FAIL() << "no button " << key.toStdString();
  }

  // Chooses an entry in the tag list, adding it when the list lacks it.
  void Choose(const QString& entry) {
    QComboBox* list = Main().cboTagChoices();
    int index = -1;
    // The first match ends the search, so of two equal entries the upper one is chosen.
    for (int i = 0; i < list->count() && index < 0; ++i)
      if (list->itemText(i) == entry) index = i;
    if (index < 0) {
      // The new item goes to the end, hence count() - 1. An empty string is added as a real item
      // too, which is a different state from index -1, where nothing is chosen.
      list->addItem(entry);
      index = list->count() - 1;
    }
    list->setCurrentIndex(index);
  }

  // A document holding text, unchanged, with a selection; the enabling is
  // left stale on purpose (text on the clipboard, Paste still disabled), so a
  // test sees whether a command refreshed it.
  void Prepare(const QString& text, int start, int length) {
    services.clipboard.reset();
    Box()->SetText(text);
    // Reset after SetText, so that neither an earlier case nor the change of text itself leaves
    // the document marked as changed.
    Active()->Tag = QStringLiteral("0");
    // The offsets refer to the new text, so the selection has to follow SetText.
    Box()->SetSelStart(start);
    Box()->SetSelLength(length);
    // Must run while the clipboard holds nothing: that is what leaves Paste disabled. Run after
    // the next line, it would enable Paste and the assertion below would fail.
    Main().SetContextSensitiveMenus();
    services.SetClipboardText(QStringLiteral("clip"));
    ASSERT_FALSE(Enabled(QStringLiteral("mnuEditPaste")));
  }
};

// The table fixes the order of the rules. A > anywhere makes a pair, even when the entry ends in
// =. The opening tag runs through the first >, and the closing one is "</" plus the opening
// without its first character, so "B>" gives "</>" and ">" gives just "</". Without a >, a final =
// makes a prefix, and anything else inserts nothing.
TEST(TagEntryScan, TellsPairsPrefixesAndEntriesThatInsertNothing) {
  struct Case {
    const char* entry;
    TagEntry::Kind kind;
    const char* opening;
    const char* closing;
  } cases[] = {
      {"<B>", TagEntry::Pair, "<B>", "</B>"},
      {"<FONT SIZE=2>", TagEntry::Pair, "<FONT SIZE=2>", "</FONT SIZE=2>"},
      {"<TITLE> Type your web pages title </TITLE>", TagEntry::Pair, "<TITLE>", "</TITLE>"},
      {"<IMG SRC=x>ALT=", TagEntry::Pair, "<IMG SRC=x>", "</IMG SRC=x>"},
      {">", TagEntry::Pair, ">", "</"},
      {"B>", TagEntry::Pair, "B>", "</>"},
      {"<FONT COLOR=", TagEntry::Prefix, "", ""},
      {"=", TagEntry::Prefix, "", ""},
      {"<BR", TagEntry::None, "", ""},
      {"A=B", TagEntry::None, "", ""},
      {"", TagEntry::None, "", ""},
  };
  for (const Case& c : cases) {
    const TagEntry tag = editor::ScanTagEntry(QString::fromUtf8(c.entry));
    EXPECT_EQ(tag.kind, c.kind) << c.entry;
    EXPECT_EQ(tag.opening, QString::fromUtf8(c.opening)) << c.entry;
    EXPECT_EQ(tag.closing, QString::fromUtf8(c.closing)) << c.entry;
    // Only a prefix carries its whole entry in text. Qt treats null and empty strings as equal, so
    // QString() matches either.
    EXPECT_EQ(tag.text, c.kind == TagEntry::Prefix ? QString::fromUtf8(c.entry) : QString()) << c.entry;
  }
}

TEST(ToolbarDispatch, EveryKeyReachesItsCommandWhateverTheCaseOfItsLetters) {
  using M = MainWindow;
  // A null command is expected for the kinds that have no menu command behind them; null member
  // pointers compare equal, so the same check serves every row.
  struct Expected {
    const char* key;
    ToolbarCommand::Kind kind;
    void (M::*command)();
  } expected[] = {
      {"new", ToolbarCommand::MenuCommand, &M::mnuFileNew_Click},
      {"open", ToolbarCommand::MenuCommand, &M::mnuFileOpen_Click},
      {"save", ToolbarCommand::MenuCommand, &M::mnuFileSave_Click},
      {"print", ToolbarCommand::MenuCommand, &M::mnuFilePrint_Click},
      {"cut", ToolbarCommand::MenuCommand, &M::mnuEditCut_Click},
      {"copy", ToolbarCommand::MenuCommand, &M::mnuEditCopy_Click},
      {"paste", ToolbarCommand::MenuCommand, &M::mnuEditPaste_Click},
      {"bold", ToolbarCommand::MenuCommand, &M::mnuFormatFontBold_Click},
      {"italics", ToolbarCommand::MenuCommand, &M::mnuFormatFontItalic_Click},
      {"underline", ToolbarCommand::MenuCommand, &M::mnuFormatFontUnderline_Click},
      {"strikethrough", ToolbarCommand::MenuCommand, &M::mnuFormatFontStrikeThrough_Click},
      {"big", ToolbarCommand::MenuCommand, &M::mnuFormatFontLarge_Click},
      {"center", ToolbarCommand::MenuCommand, &M::mnuFormatCenter_Click},
      {"InsertTag", ToolbarCommand::InsertTag, nullptr},
      {"view", ToolbarCommand::MenuCommand, &M::mnuViewBrowser_Click},
      {"options", ToolbarCommand::Options, nullptr},
      {"colors", ToolbarCommand::Colors, nullptr},
      {"image", ToolbarCommand::MenuCommand, &M::mnuInsertPicture_Click},
      {"line", ToolbarCommand::MenuCommand, &M::mnuInsertHorizontalLine_Click},
      {"link", ToolbarCommand::MenuCommand, &M::mnuInsertLink_Click},
  };
  // Every keyed button of the toolbar is in the list above, and back.
  int keyed = 0;
  for (const auto& button : editor::ToolbarTable()) {
    // Entries without a key have no command to look up.
    if (button.key.isEmpty()) continue;
    ++keyed;
    bool listed = false;
    for (const Expected& e : expected) listed = listed || button.key == QLatin1String(e.key);
    EXPECT_TRUE(listed) << button.key.toStdString();
  }
  // The loop above shows that each key of the toolbar is listed. The equal count then shows that
  // no listed key is missing from the toolbar, as long as no key occurs twice.
  EXPECT_EQ(keyed, static_cast<int>(std::size(expected)));

  for (const Expected& e : expected) {
    const QString key = QString::fromLatin1(e.key);
    // For example InsertTag, INSERTTAG and inserttag must all find the same command.
    for (const QString& spelling : {key, key.toUpper(), key.toLower()}) {
      const ToolbarCommand* command = editor::ToolbarCommandFor(spelling);
      // Fatal, because the next lines dereference the pointer.
      ASSERT_NE(command, nullptr) << spelling.toStdString();
      EXPECT_EQ(command->kind, e.kind) << spelling.toStdString();
      EXPECT_TRUE(command->command == e.command) << spelling.toStdString();
    }
  }
  EXPECT_EQ(editor::ToolbarCommandFor(QString()), nullptr);
  // Only case is forgiven: a space inside the key makes it unknown.
  EXPECT_EQ(editor::ToolbarCommandFor(QStringLiteral("insert tag")), nullptr);
}

// In "one two three" the selection 4, 3 covers "two". A pair wraps it, whereas a prefix replaces
// it; with length 0 both go in before "two" and nothing is lost.
TEST_F(ToolbarTest, TagListEntriesGoInAsTheirFormSays) {
  const QString text = QStringLiteral("one two three");
  struct Case {
    const char* name;
    const char* entry;  // nullptr: no entry chosen
    int start, length;
    const char* expected;  // nullptr: the text stays as it was
  } cases[] = {
      {"pair around a selection", "<B>", 4, 3, "one <B>two</B> three"},
      {"pair at the caret", "<B>", 4, 0, "one <B></B>two three"},
      {"attributes copied into the closing tag", "<FONT SIZE=2>", 4, 3, "one <FONT SIZE=2>two</FONT SIZE=2> three"},
      {"text after the first > ignored", "<TITLE> Type your web pages title </TITLE>", 4, 3,
       "one <TITLE>two</TITLE> three"},
      {"ends in = with an earlier >", "<IMG SRC=x>ALT=", 4, 3, "one <IMG SRC=x>two</IMG SRC=x> three"},
      {"only >", ">", 4, 3, "one >two</ three"},
      {"no < to lose", "B>", 4, 3, "one B>two</> three"},
      {"prefix in place of a selection", "<FONT COLOR=", 4, 3, "one <FONT COLOR= three"},
      {"prefix at the caret", "<FONT COLOR=", 4, 0, "one <FONT COLOR=two three"},
      {"neither form", "<BR", 4, 3, nullptr},
      {"the empty entry", "", 4, 3, nullptr},
      {"nothing chosen", nullptr, 4, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(text, c.start, c.length);
    // A null entry clears the list's choice, which would otherwise still be the one from the
    // previous case. The empty entry takes the other branch and is chosen as an item.
    if (c.entry)
      Choose(QString::fromUtf8(c.entry));
    else
      Main().cboTagChoices()->setCurrentIndex(-1);
    ClickButton(QStringLiteral("InsertTag"));
    if (c.expected) {
      EXPECT_EQ(Box()->Text(), QString::fromUtf8(c.expected));
      // The caret returns to where the selection began, in front of the inserted text rather than
      // between the tags or behind them.
      EXPECT_EQ(Box()->SelStart(), c.start);
      EXPECT_EQ(Box()->SelLength(), 0);
      EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
      EXPECT_TRUE(Enabled(QStringLiteral("mnuEditPaste")));  // the enabling was refreshed
    } else {
      EXPECT_EQ(Box()->Text(), text);
      EXPECT_EQ(Box()->SelStart(), c.start);
      EXPECT_EQ(Box()->SelLength(), c.length);
      EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
      EXPECT_FALSE(Enabled(QStringLiteral("mnuEditPaste")));  // and here it was not
    }
  }
  // The list keeps its choice, so one more click inserts the same again.
  Choose(QStringLiteral("<I>"));
  // With the caret back at 1 after the first click, the second pair goes in ahead of the first
  // one.
  Prepare(QStringLiteral("x"), 1, 0);
  ClickButton(QStringLiteral("InsertTag"));
  ClickButton(QStringLiteral("InsertTag"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("x<I></I><I></I>"));
}

TEST_F(ToolbarTest, EntriesLongerThanThirtyTwoThousandCharactersGoInWhole) {
  // The name appears in both tags, so the document grows to 80007 characters: 40002 for the
  // opening tag, 40003 for the closing one and the two letters around them. The "tail" after the >
  // is dropped.
  const QString name(40000, QLatin1Char('A'));
  Prepare(QStringLiteral("ab"), 1, 0);
  Choose(QLatin1Char('<') + name + QStringLiteral(">tail"));
  ClickButton(QStringLiteral("InsertTag"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("a<") + name + QStringLiteral("></") + name + QStringLiteral(">b"));

  const QString prefix = QString(70000, QLatin1Char('p')) + QLatin1Char('=');
  // Here "b" is selected, so the prefix of 70001 characters replaces it and only "a" remains in
  // front.
  Prepare(QStringLiteral("ab"), 1, 1);
  Choose(prefix);
  ClickButton(QStringLiteral("InsertTag"));
  EXPECT_EQ(Box()->Text(), QLatin1Char('a') + prefix);
  EXPECT_EQ(Box()->SelStart(), 1);
}

TEST_F(ToolbarTest, OptionsShowsOnlyItsMessage) {
  Prepare(QStringLiteral("abc"), 1, 1);
  // With an entry chosen, a tag inserted by mistake would show in the text.
  Choose(QStringLiteral("<B>"));
  ClickButton(QStringLiteral("options"));
  // Counts every recorded service call, not only message boxes, and guards the at(0) below.
  ASSERT_EQ(services.calls.size(), 1u);
  const auto box = services.Boxes().at(0);
  EXPECT_EQ(box.text, QStringLiteral("This function has not been implemented yet"));
  EXPECT_EQ(box.style, 64);
  EXPECT_EQ(box.title, QStringLiteral("Dr. Vosk's Quillo"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("abc"));
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
}

TEST_F(ToolbarTest, AKeyInUpperCaseRunsTheSameCommand) {
  // Called directly because ClickButton would find no button under this spelling.
  Main().Toolbar1_ButtonClick(QStringLiteral("OPTIONS"));
  EXPECT_EQ(services.Boxes().size(), 1u);
  Prepare(QStringLiteral("word"), 0, 4);
  Choose(QStringLiteral("<U>"));
  Main().Toolbar1_ButtonClick(QStringLiteral("INSERTTAG"));
  EXPECT_EQ(Box()->Text(), QStringLiteral("<U>word</U>"));
  Main().Toolbar1_ButtonClick(QStringLiteral("Colors"));
  EXPECT_TRUE(Main().frmRGB().IsVisible());
}

TEST_F(ToolbarTest, ColorsShowsTheColourDialogModelessAndOnlyOnce) {
  // A recognisable value, to show that opening the dialog by this button leaves the context as it
  // was.
  Main().sContext = QStringLiteral("font");
  ClickButton(QStringLiteral("colors"));
  // The click has returned while the dialog is still up: it is modeless.
  ASSERT_TRUE(Main().frmRGB().IsVisible());
  EXPECT_EQ(Main().frmRGB().Window()->windowModality(), Qt::NonModal);
  EXPECT_EQ(Main().frmRGB().Window()->parentWidget(), nullptr);
  EXPECT_EQ(Main().sContext, QStringLiteral("font"));
  ClickButton(QStringLiteral("colors"));
  int shown = 0;
  // Counts loaded forms, visible or not, so a second click that created another hidden instance
  // would be caught too.
  for (platform::Form* form : platform::Form::LoadedForms())
    if (form->Name() == QLatin1String("frmRGB")) ++shown;
  EXPECT_EQ(shown, 1);
}

TEST_F(ToolbarTest, OtherButtonsRunTheirMenuCommandsAndNoTagInsertion) {
  Prepare(QStringLiteral("abc"), 1, 1);
  Choose(QStringLiteral("<B>"));
  int views = 0, images = 0;
  // Counters take the place of these two commands, so the clicks can be observed without running
  // what they normally do.
  Main().viewBrowserCommand = [&views] { ++views; };
  Main().insertPictureCommand = [&images] { ++images; };

  ClickButton(QStringLiteral("view"));
  ClickButton(QStringLiteral("image"));
  EXPECT_EQ(views, 1);
  EXPECT_EQ(images, 1);

  // The answer has to be queued before the click that opens the dialog, one for each dialog.
  // Cancelling keeps the document as it is for the checks at the end.
  services.QueueFileCancel();
  ClickButton(QStringLiteral("open"));
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowOpen")).size(), 1u);

  services.QueueFileCancel();
  ClickButton(QStringLiteral("save"));  // an untitled document goes to Save As
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowSave")).size(), 1u);

  ClickButton(QStringLiteral("link"));
  EXPECT_TRUE(Main().frmLink().IsVisible());
  // Unlike the colour dialog, the link form is a window inside the MDI area and becomes the
  // current one, so it is cancelled before the test goes on.
  EXPECT_EQ(Main().MdiArea()->currentSubWindow(), Main().frmLink().SubWindow());
  Main().frmLink().cmdCancel_Click();

  ClickButton(QStringLiteral("new"));
  EXPECT_TRUE(Main().frmChoice().IsVisible());

  // None of them touched the document, although an entry was chosen.
  EXPECT_EQ(Box()->Text(), QStringLiteral("abc"));
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
}

// Each command runs twice from the same starting state, once directly and once through its button,
// and everything it left behind is compared.
TEST_F(ToolbarTest, EachEditingButtonDoesExactlyWhatItsMenuCommandDoes) {
  using M = MainWindow;
  struct Pair {
    const char* key;
    void (M::*command)();
  } pairs[] = {
      {"print", &M::mnuFilePrint_Click},
      {"cut", &M::mnuEditCut_Click},
      {"copy", &M::mnuEditCopy_Click},
      {"paste", &M::mnuEditPaste_Click},
      {"bold", &M::mnuFormatFontBold_Click},
      {"italics", &M::mnuFormatFontItalic_Click},
      {"underline", &M::mnuFormatFontUnderline_Click},
      {"strikethrough", &M::mnuFormatFontStrikeThrough_Click},
      {"big", &M::mnuFormatFontLarge_Click},
      {"center", &M::mnuFormatCenter_Click},
      {"line", &M::mnuInsertHorizontalLine_Click},
  };
  // The defaulted comparison covers every field, so a field added here is compared without further
  // work. Of the service calls only the kinds are kept; differing arguments would go unnoticed.
  // The optional tells an empty clipboard from one holding empty text.
  struct Effect {
    QString text;
    int selStart, selLength;
    QString tag;
    std::optional<QString> clipboard;
    std::vector<std::string> calls;
    bool operator==(const Effect&) const = default;
  };
  const QString text = QStringLiteral("one two three");
  auto run = [&](const std::function<void()>& act) {
    Prepare(text, 4, 3);
    services.SetClipboardText(QStringLiteral("clip"));
    // Drops whatever the preparation recorded, so that only the calls of act are counted.
    services.calls.clear();
    // Queued for every command, though not every one asks for a printer. The leftover is cleared
    // after act, or it would answer in a later run.
    services.QueuePrinter(false);
    act();
    services.printerAnswers.clear();
    Effect effect{Box()->Text(), Box()->SelStart(), Box()->SelLength(), Active()->Tag, services.clipboard, {}};
    for (const auto& call : services.calls) effect.calls.push_back(call.kind.toStdString());
    return effect;
  };
  // The state just before act, as run sets it up.
  const Effect untouched{text, 4, 3, QStringLiteral("0"), QStringLiteral("clip"), {}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.key);
    const Effect byMenu = run([&] { (Main().*pair.command)(); });
    const Effect byButton = run([&] { ClickButton(QString::fromLatin1(pair.key)); });
    // On failure only the texts are printed. If they look the same, the difference lies in the
    // selection, tag, clipboard or calls.
    EXPECT_TRUE(byButton == byMenu) << byButton.text.toStdString() << " / " << byMenu.text.toStdString();
    // Without this, a button and a menu command that both did nothing would pass as equal. A
    // command that leaves the text alone can still pass by changing the clipboard or making a
    // service call.
    EXPECT_FALSE(byButton == untouched);  // and that command did something
  }
}

}  // namespace
