// The colour dialog: three bars, the colour's texts, and the markup that
// Apply puts into the document as sContext asks.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "editor/colour_form.h"
#include "editor/colour_text.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/keyed_toolbar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "tests/support/app_test.h"

// QStrings as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace testing_support;
using platform::TwipsRect;

namespace {

// Fixture for the tests that drive the main window's one colour form. The helpers find its child
// widgets by object name, so a name passed in must exist: findChild gives null for an unknown one,
// and LabelText dereferences the result at once.
class ColourDialogTest : public AppTest {
 protected:
  // A document is active once this has run. Box() and Prepare() rely on that, as both dereference
  // Active() without a check.
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
  }
  editor::ColourForm& Rgb() { return Main().frmRGB(); }
  QWidget* Dialog() { return Rgb().Window(); }
  // Looked up afresh at each call, so it follows the active document. A test with two windows has
  // to keep its own DocumentWindow pointers.
  platform::TextBox* Box() { return Active()->txtDocument(); }
  QScrollBar* Bar(const char* name) { return Dialog()->findChild<QScrollBar*>(QString::fromLatin1(name)); }
  QString LabelText(const char* name) { return Dialog()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
  QPushButton* Button(const char* name) { return Dialog()->findChild<QPushButton*>(QString::fromLatin1(name)); }

  // The order matters. Setting the text marks the document changed, so Tag goes back to "0" only
  // afterwards, and a later "1" then proves that the command itself made an edit. The selection
  // comes last because it counts positions in the new text, start before length because setting
  // the start drops the selected length.
  void Prepare(const QString& text, int start, int length) {
    Box()->SetText(text);
    Active()->Tag = QStringLiteral("0");
    Box()->SetSelStart(start);
    Box()->SetSelLength(length);
  }
  // Runs a Format command; inside its modal showing, act() runs and then the
  // button is pressed.
  void FormatCommand(const char* item, const char* button, std::function<void()> act = {}) {
    bool acted = false;
    // Queued before the click, because the click shows the dialog modally and comes back only when
    // the dialog is dismissed. The button press inside the action is what dismisses it, so act()
    // has to run before that press.
    platform::Form::QueueModalAction([&, button, act](platform::Form& form) {
      EXPECT_EQ(&form, static_cast<platform::Form*>(&Rgb()));
      EXPECT_EQ(Dialog()->windowModality(), Qt::ApplicationModal);
      if (act) act();
      QTest::mouseClick(Button(button), Qt::LeftButton);
      acted = true;
    });
    Click(QString::fromLatin1(item));
    // Without this check a command that showed no dialog would skip every expectation inside the
    // action and still pass.
    EXPECT_TRUE(acted);
    EXPECT_FALSE(Rgb().IsVisible());
  }
  // Opens the same form without modality, so the call returns with the dialog up and the test can
  // work its bars and buttons directly. It leaves sContext as it finds it.
  void ToolbarColors() {
    platform::KeyedToolbar* toolbar = Main().Toolbar1();
    QTest::mouseClick(toolbar->widgetForAction(toolbar->Button(20)), Qt::LeftButton);
  }
};

TEST(ColourText, HexBytesAndDecimalLabels) {
  // Each part gives at least two upper-case hex digits, so 10 becomes 0A and 15 becomes 0F. A part
  // of 256 is 100 in hex and takes three digits, which makes the text one character longer than
  // usual.
  EXPECT_EQ(editor::GetHexColor(0, 0, 0), QStringLiteral("#000000"));
  EXPECT_EQ(editor::GetHexColor(10, 0, 255), QStringLiteral("#0A00FF"));
  EXPECT_EQ(editor::GetHexColor(255, 128, 0), QStringLiteral("#FF8000"));
  EXPECT_EQ(editor::GetHexColor(256, 15, 1), QStringLiteral("#1000F01"));  // never clamped

  // Red is the lowest byte, green the second and blue the third: 10 + 51200 + 16711680 = 16762890.
  // GetColorByte takes the value apart again.
  const std::int32_t value = editor::ColorValue(10, 200, 255);
  EXPECT_EQ(value, 10 + 256 * 200 + 65536 * 255);
  EXPECT_EQ(editor::GetColorByte(value, 1), 10);
  EXPECT_EQ(editor::GetColorByte(value, 2), 200);
  EXPECT_EQ(editor::GetColorByte(value, 3), 255);
  EXPECT_EQ(editor::GetColorByte(value, 4), 0);
  // The fourth byte is the top one, which ColorValue leaves at zero for parts within 0 to 255.
  EXPECT_EQ(editor::GetColorByte(0x7F000000, 4), 0x7F);
  // Byte positions count from 1, so 0 and 5 lie just outside the range and give no value instead
  // of a zero that could be taken for a colour part.
  EXPECT_EQ(editor::GetColorByte(value, 0), std::nullopt);
  EXPECT_EQ(editor::GetColorByte(value, 5), std::nullopt);

  // A number that is not negative gets a blank where the minus sign would stand. The dialog's
  // labels use this form, which is why the later tests expect " 10" and not "10".
  EXPECT_EQ(editor::SignedDecimal(0), QStringLiteral(" 0"));
  EXPECT_EQ(editor::SignedDecimal(255), QStringLiteral(" 255"));
  EXPECT_EQ(editor::SignedDecimal(-1), QStringLiteral("-1"));

  const QString red = editor::QuotedColor(QStringLiteral("#FF0000"));
  EXPECT_EQ(red, QStringLiteral("\"#FF0000\""));
  EXPECT_EQ(editor::ColorMarkup(QStringLiteral("font"), red, QStringLiteral("word")),
            QStringLiteral("<FONT COLOR= \"#FF0000\">word</FONT COLOR>"));
  // The context is compared exactly: "Font" with a capital is treated like "format" and like no
  // context at all. These give the bare attribute directly in front of the text, with no blank
  // between them.
  for (const QString& context : {QStringLiteral("format"), QString(), QStringLiteral("Font")})
    EXPECT_EQ(editor::ColorMarkup(context, red, QStringLiteral("abc")), QStringLiteral("COLOR= \"#FF0000\"abc"));
}

TEST_F(ColourDialogTest, StandsWhereDesignedWithItsControlsColoursAndFocusOrder) {
  ToolbarColors();
  QWidget* dialog = Dialog();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("HTML Color Selection"));
  // With no parent the dialog is a top-level window, so pos() below is measured on the screen and
  // not inside the main window.
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  // The window type shares its bits with other flags, so it is masked out before the comparison.
  EXPECT_TRUE((dialog->windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
  EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(dialog->size(), QSize(411, 176));  // 6165 x 2640 twips
  // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  EXPECT_EQ(dialog->pos(), QPoint(72, 95));  // 1080, 1425 twips from the screen's corner
  EXPECT_TRUE(dialog->font().bold());
  EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 8.25);

  // The table holds left, top, width and height in twips, fifteen to a pixel. For cmdApply that
  // gives 3720 / 15 = 248, 2160 / 15 = 144, 1095 / 15 = 73 and 375 / 15 = 25.
  struct Place {
    const char* name;
    QRect rect;
  } places[] = {
      {"Picture1", TwipsRect(0, 0, 6135, 2055)},     {"RedScroll", TwipsRect(120, 120, 3255, 255)},
      {"GrnScroll", TwipsRect(120, 480, 3255, 255)}, {"BluScroll", TwipsRect(120, 960, 3135, 255)},
      {"Label6", TwipsRect(3600, 120, 615, 255)},    {"lbAllCol", TwipsRect(3600, 480, 495, 975)},
      {"lbRed", TwipsRect(4320, 480, 735, 255)},     {"lbGrn", TwipsRect(4320, 840, 735, 255)},
      {"lbBlu", TwipsRect(4320, 1200, 735, 255)},    {"lbSys", TwipsRect(4320, 1560, 735, 255)},
      {"Label3", TwipsRect(5160, 480, 495, 255)},    {"Label2", TwipsRect(5160, 840, 615, 255)},
      {"Label1", TwipsRect(5160, 1200, 495, 255)},   {"Label5", TwipsRect(5160, 1560, 735, 255)},
      {"Label4", TwipsRect(480, 1320, 975, 255)},    {"lbHex", TwipsRect(1680, 1320, 1575, 255)},
      {"cmdApply", TwipsRect(3720, 2160, 1095, 375)}, {"cmdcancel", TwipsRect(4920, 2160, 1095, 375)},
  };
  for (const Place& place : places) {
    QWidget* control = dialog->findChild<QWidget*>(QString::fromLatin1(place.name));
    // An assertion, because the next line dereferences the pointer. The name in the message tells
    // which row of the table failed.
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->geometry(), place.rect) << place.name;
  }
  // The range is that of one colour byte, so the bars cannot produce the seven-digit texts that
  // GetHexColor gives for larger parts.
  for (const char* bar : {"RedScroll", "GrnScroll", "BluScroll"}) {
    EXPECT_EQ(Bar(bar)->minimum(), 0);
    EXPECT_EQ(Bar(bar)->maximum(), 255);
    EXPECT_EQ(Bar(bar)->singleStep(), 1);
    EXPECT_EQ(Bar(bar)->pageStep(), 10);
    EXPECT_EQ(Bar(bar)->value(), 0);
  }
  const char* captions[][2] = {{"Label6", "Colour"}, {"Label3", "Red"},   {"Label2", "Green"},
                               {"Label1", "Blue"},   {"Label5", "System"}, {"Label4", "Hex Value"}};
  for (const auto& [name, text] : captions) EXPECT_EQ(LabelText(name), QString::fromLatin1(text));
  QLabel* hex = Dialog()->findChild<QLabel*>(QStringLiteral("lbHex"));
  EXPECT_EQ(hex->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(hex->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Button("cmdApply")->text(), QStringLiteral("Apply"));
  EXPECT_EQ(Button("cmdcancel")->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(Button("cmdApply")->isDefault() || Button("cmdApply")->autoDefault());
  EXPECT_FALSE(Button("cmdcancel")->isDefault() || Button("cmdcancel")->autoDefault());

  // The window system may hand over focus some time after the dialog is shown, so the test waits
  // for it before sending keys.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == Button("cmdApply"); }));
  // Tab runs through the bars from the bottom one up. Picture1 takes focus as well, and the sixth
  // Tab comes back to cmdApply, which shows that the ring is closed.
  for (const char* name : {"Picture1", "BluScroll", "GrnScroll", "RedScroll", "cmdcancel", "cmdApply"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
  }
}

TEST_F(ColourDialogTest, FirstApplyGivesBlackWhileTheLabelsAreStillEmpty) {
  Prepare(QStringLiteral("abc"), 1, 0);
  // The labels are filled when a bar moves, and none has moved yet. Apply still inserts #000000,
  // so it must not take its colour from the empty lbHex.
  FormatCommand("mnuFormatColor", "cmdApply", [this] {
    for (const char* label : {"lbRed", "lbGrn", "lbBlu", "lbHex", "lbSys"}) EXPECT_EQ(LabelText(label), QString());
  });
  EXPECT_EQ(Box()->Text(), QStringLiteral("aCOLOR= \"#000000\"bc"));
  // The caret stays in front of the inserted text, not behind it.
  EXPECT_EQ(Box()->SelStart(), 1);
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
  // A completed Apply empties sContext, so a context serves one insertion only.
  EXPECT_EQ(Main().sContext, QString());
}

TEST_F(ColourDialogTest, BarsShowTheColourItsHexTextAndBlankSignedDecimals) {
  ToolbarColors();
  Bar("RedScroll")->setValue(10);
  Bar("BluScroll")->setValue(255);
  EXPECT_EQ(LabelText("lbHex"), QStringLiteral("#0A00FF"));
  EXPECT_EQ(LabelText("lbRed"), QStringLiteral(" 10"));
  // The green bar has not moved, yet its label is filled: a move of another bar brings it up to
  // date too.
  EXPECT_EQ(LabelText("lbGrn"), QStringLiteral(" 0"));
  EXPECT_EQ(LabelText("lbBlu"), QStringLiteral(" 255"));
  EXPECT_EQ(LabelText("lbSys"), QString());
  EXPECT_EQ(Dialog()->findChild<QLabel*>(QStringLiteral("lbAllCol"))->palette().color(QPalette::Window),
            QColor(10, 0, 255));

  // The keyboard moves a bar by its steps.
  Bar("RedScroll")->setValue(25);
  Bar("RedScroll")->setFocus();
  // Page Up takes the page step of 10 from 25 and the right arrow adds the single step of 1, which
  // leaves 16.
  QTest::keyClick(Bar("RedScroll"), Qt::Key_PageUp);
  QTest::keyClick(Bar("RedScroll"), Qt::Key_Right);
  EXPECT_EQ(LabelText("lbRed"), QStringLiteral(" 16"));
  QTest::keyClick(Bar("RedScroll"), Qt::Key_Home);
  EXPECT_EQ(LabelText("lbRed"), QStringLiteral(" 0"));
  Bar("RedScroll")->setValue(255);
  EXPECT_EQ(LabelText("lbRed"), QStringLiteral(" 255"));

  // The whole text is selected and no context is set, so the attribute goes in front and the
  // selected text is kept. Red and blue stand at 255 and green at 0, hence #FF00FF.
  Prepare(QStringLiteral("xyz"), 0, 3);
  QTest::mouseClick(Button("cmdApply"), Qt::LeftButton);
  EXPECT_EQ(Box()->Text(), QStringLiteral("COLOR= \"#FF00FF\"xyz"));
  EXPECT_EQ(Box()->SelStart(), 0);
  EXPECT_EQ(Box()->SelLength(), 0);
}

TEST_F(ColourDialogTest, FontColorWrapsTheSelectionOrLeavesAnEmptyElementAtTheCaret) {
  Prepare(QStringLiteral("a word b"), 2, 4);
  FormatCommand("mnuFormatFontColor", "cmdApply", [this] { Bar("RedScroll")->setValue(255); });
  EXPECT_EQ(Box()->Text(), QStringLiteral("a <FONT COLOR= \"#FF0000\">word</FONT COLOR> b"));
  EXPECT_EQ(Box()->SelStart(), 2);
  EXPECT_EQ(Main().sContext, QString());

  // The red bar still stands at 255 from the first showing, so this command needs no action of its
  // own. With nothing selected the element is empty.
  Prepare(QStringLiteral("ab"), 1, 0);
  FormatCommand("mnuFormatFontColor", "cmdApply");
  EXPECT_EQ(Box()->Text(), QStringLiteral("a<FONT COLOR= \"#FF0000\"></FONT COLOR>b"));
  EXPECT_EQ(Box()->SelStart(), 1);
}

TEST_F(ColourDialogTest, ACancelledFontColorLeavesItsContextForTheToolbarsApply) {
  Prepare(QStringLiteral("abc"), 0, 3);
  FormatCommand("mnuFormatFontColor", "cmdcancel", [this] { Bar("GrnScroll")->setValue(16); });
  EXPECT_EQ(Box()->Text(), QStringLiteral("abc"));
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  // Cancel does not empty sContext, unlike Apply.
  EXPECT_EQ(Main().sContext, QStringLiteral("font"));

  ToolbarColors();
  EXPECT_EQ(Main().sContext, QStringLiteral("font"));
  // The toolbar sets no context of its own, so the "font" left behind still decides the form and
  // the selection is wrapped. The bar moved before Cancel also keeps its value: 16 is 10 in hex,
  // giving #001000.
  QTest::mouseClick(Button("cmdApply"), Qt::LeftButton);
  EXPECT_EQ(Box()->Text(), QStringLiteral("<FONT COLOR= \"#001000\">abc</FONT COLOR>"));
  EXPECT_EQ(Main().sContext, QString());
}

TEST_F(ColourDialogTest, TheDialogIsOnlyHiddenAndKeepsItsColour) {
  Prepare(QStringLiteral(""), 0, 0);
  FormatCommand("mnuFormatColor", "cmdApply", [this] {
    Bar("RedScroll")->setValue(1);
    Bar("GrnScroll")->setValue(2);
    Bar("BluScroll")->setValue(3);
  });
  EXPECT_TRUE(Rgb().IsLoaded());
  // The next showing has the bars and labels as left; Apply without a move
  // inserts the same colour again.
  FormatCommand("mnuFormatColor", "cmdApply", [this] {
    EXPECT_EQ(Bar("GrnScroll")->value(), 2);
    EXPECT_EQ(LabelText("lbHex"), QStringLiteral("#010203"));
    EXPECT_EQ(LabelText("lbBlu"), QStringLiteral(" 3"));
  });
  // The caret was left at 0 after the first Apply, so the second attribute goes in front of the
  // first.
  EXPECT_EQ(Box()->Text(), QStringLiteral("COLOR= \"#010203\"COLOR= \"#010203\""));

  // The close box cancels and hides; the colour stays.
  ToolbarColors();
  // Set by hand after opening, so that the check below can tell that closing leaves the context
  // alone.
  Main().sContext = QStringLiteral("format");
  Dialog()->close();
  EXPECT_FALSE(Rgb().IsVisible());
  EXPECT_TRUE(Rgb().IsLoaded());
  EXPECT_EQ(Main().sContext, QStringLiteral("format"));
  EXPECT_EQ(Bar("BluScroll")->value(), 3);
  // Escape presses Cancel.
  ToolbarColors();
  QTest::keyClick(Dialog(), Qt::Key_Escape);
  EXPECT_FALSE(Rgb().IsVisible());
  EXPECT_EQ(Box()->Text(), QStringLiteral("COLOR= \"#010203\"COLOR= \"#010203\""));
}

TEST_F(ColourDialogTest, AFormatCommandWhileTheDialogIsOpenModelessBringsItForward) {
  Prepare(QStringLiteral("abc"), 0, 3);
  ToolbarColors();
  ASSERT_TRUE(Rgb().IsVisible());
  // No modal showing of a dialog already up: the command sets its context
  // and returns, the dialog stays modeless.
  bool ranModal = false;
  // This action is meant never to run. It is there to record a modal showing should the command
  // start one.
  platform::Form::QueueModalAction([&ranModal](platform::Form&) { ranModal = true; });
  Click(QStringLiteral("mnuFormatFontColor"));
  EXPECT_EQ(Main().sContext, QStringLiteral("font"));
  EXPECT_TRUE(Rgb().IsVisible());
  EXPECT_EQ(Dialog()->windowModality(), Qt::NonModal);
  // Gives a showing that was merely put off the chance to run before ranModal is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ranModal);
  // The unused action would otherwise wait in the queue and run in a later modal showing.
  platform::Form::ClearModalActions();

  QTest::mouseClick(Button("cmdApply"), Qt::LeftButton);
  // The context set while the dialog was already open takes effect at the next Apply, so the
  // selection is wrapped. The bars are untouched, hence black.
  EXPECT_EQ(Box()->Text(), QStringLiteral("<FONT COLOR= \"#000000\">abc</FONT COLOR>"));
  EXPECT_EQ(services.endProgramCalls, 0);
}

TEST_F(ColourDialogTest, ModelessApplyGoesIntoTheDocumentActiveThenOrNowhere) {
  editor::DocumentWindow* first = Active();
  Prepare(QStringLiteral("1"), 1, 0);
  ToolbarColors();
  Main().AddNewForm();
  editor::DocumentWindow* second = Active();
  ASSERT_NE(first, second);
  // Apply looks for the active document when it is pressed, not when the dialog was opened, so the
  // text goes into the second window.
  QTest::mouseClick(Button("cmdApply"), Qt::LeftButton);
  EXPECT_EQ(second->txtDocument()->Text(), QStringLiteral("COLOR= \"#000000\""));
  EXPECT_EQ(first->txtDocument()->Text(), QStringLiteral("1"));

  // Every document closed while the dialog is open: Apply only hides it.
  ToolbarColors();
  Main().sContext = QStringLiteral("font");
  second->txtDocument()->SetText(QString());
  // SetText has just marked this document changed. Both flags are put to "0" so that Unload raises
  // no save prompt.
  second->Tag = QStringLiteral("0");
  first->Tag = QStringLiteral("0");
  second->Unload();
  first->Unload();
  Settle();
  ASSERT_TRUE(Main().Documents().empty());
  QTest::mouseClick(Button("cmdApply"), Qt::LeftButton);
  EXPECT_FALSE(Rgb().IsVisible());
  // With no document to insert into, Apply hides the dialog but does not use up the context.
  EXPECT_EQ(Main().sContext, QStringLiteral("font"));
  EXPECT_EQ(services.endProgramCalls, 0);
  EXPECT_TRUE(Main().IsVisible());
}

}  // namespace
