// The Create Hyperlink dialog: a child window of the frame that puts an A
// element into the document that was active before it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "tests/support/app_test.h"

// QStrings as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace testing_support;
using platform::TwipsRect;

namespace {

// Each test starts with one open document and drives the dialog through the menu and its buttons.
// The helpers look up the form, the text box and the buttons at each call, because the dialog can
// be unloaded and opened again and the active document can change within a test.
class LinkDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
  }
  editor::LinkForm& Link() { return Main().frmLink(); }
  // The active document stays the same while the dialog is in front, so this also reaches the
  // document's text with the dialog open.
  platform::TextBox* Box() { return Active()->txtDocument(); }
  // Gives null when the dialog has no button of that name.
  QPushButton* Button(const char* name) {
    return Link().Window()->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  // The order matters. The text goes in first because replacing it would disturb a selection; Tag
  // is reset after that, so that a later 1 comes from Apply and not from this setup; the start is
  // set before the length, which counts from it.
  void Select(editor::DocumentWindow* document, const QString& text, int start, int length) {
    platform::TextBox* box = document->txtDocument();
    box->SetText(text);
    document->Tag = QStringLiteral("0");
    box->SetSelStart(start);
    box->SetSelLength(length);
  }
  void Apply() { QTest::mouseClick(Button("cmdApply"), Qt::LeftButton); }
};

// Quotes and tags in the texts are not escaped, so the caller gets exactly what was typed.
TEST(HyperlinkMarkup, TakesBothTextsAsTheyAre) {
  EXPECT_EQ(editor::HyperlinkMarkup(QStringLiteral("a.htm"), QStringLiteral("Home")),
            QStringLiteral("<A HREF = \"a.htm\">Home</A>"));
  EXPECT_EQ(editor::HyperlinkMarkup(QString(), QString()), QStringLiteral("<A HREF = \"\"></A>"));
  EXPECT_EQ(editor::HyperlinkMarkup(QStringLiteral(" \"x\" "), QStringLiteral("<B>")),
            QStringLiteral("<A HREF = \" \"x\" \"><B></A>"));
}

TEST_F(LinkDialogTest, IsAFixedToolChildWindowOfTheFrameWithItsDesignedControls) {
  Click(QStringLiteral("mnuInsertLink"));
  QMdiSubWindow* window = Link().SubWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->mdiArea(), Main().MdiArea());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Create Hyperlink"));
  EXPECT_TRUE(window->windowFlags() & Qt::Tool);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Equal limits are what fix the size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  ASSERT_NE(window->systemMenu(), nullptr);
  // Close is the only entry, so the menu offers no moving, sizing or maximising.
  ASSERT_EQ(window->systemMenu()->actions().size(), 1);
  EXPECT_EQ(window->systemMenu()->actions()[0]->text(), QStringLiteral("&Close"));
  EXPECT_EQ(window->widget()->size(), QSize(602, 104));  // 9030 x 1560 twips

  QWidget* content = window->widget();
  // The places are in twips, 15 to the pixel: txtDescription lies at 184, 8 and is 409 x 19
  // pixels. Apply ends at 7920 + 975 = 8895, the same right edge as both text boxes.
  struct Place {
    const char* name;
    QRect rect;
  } places[] = {
      {"imgTolo", TwipsRect(120, 120, 615, 615)},        {"Label1", TwipsRect(1200, 120, 1335, 255)},
      {"txtDescription", TwipsRect(2760, 120, 6135, 285)}, {"Label2", TwipsRect(1200, 600, 1335, 255)},
      {"txtaddress", TwipsRect(2760, 600, 6135, 285)},     {"cmdApply", TwipsRect(7920, 1080, 975, 375)},
      {"cmdCancel", TwipsRect(6840, 1080, 975, 375)},
  };
  for (const Place& place : places) {
    QWidget* control = content->findChild<QWidget*>(QString::fromLatin1(place.name));
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->geometry(), place.rect) << place.name;
  }
  EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Link Description"));
  EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Link Address"));
  EXPECT_EQ(Button("cmdApply")->text(), QStringLiteral("Apply"));
  EXPECT_EQ(Button("cmdCancel")->text(), QStringLiteral("Cancel"));

  // The focus starts in the description and goes on in the designed order.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == Link().txtDescription(); }));
  // Four steps bring the focus back to where it began, so the wrap-around is covered. Apply comes
  // before Cancel although Cancel stands to its left.
  const char* order[] = {"txtaddress", "cmdApply", "cmdCancel", "txtDescription"};
  for (const char* name : order) {
    // The key goes to whichever control has the focus at that moment, so one wrong step also shows
    // in the steps after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
  }

  // A double click on the caption neither maximises nor changes its size.
  const QSize size = window->size();
  // Four pixels from the top is inside the caption.
  QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 4));
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->size(), size);
}

// The link goes in at the start of the selection and doesn't replace it. With word selected at 4,
// the text becomes see, the link, then word once more, and the cursor stays at 4 with nothing
// selected.
TEST_F(LinkDialogTest, ApplyPutsTheLinkBeforeTheSelectionThatStaysAfterIt) {
  editor::DocumentWindow* document = Active();
  Select(document, QStringLiteral("see word here"), 4, 4);
  Click(QStringLiteral("mnuInsertLink"));
  EXPECT_EQ(Link().txtDescription()->text(), QStringLiteral("word"));
  QTest::keyClicks(Link().txtaddress(), QStringLiteral("page.htm"));
  // Enter in a box applies nothing.
  QTest::keyClick(Link().txtaddress(), Qt::Key_Return);
  EXPECT_TRUE(Link().IsVisible());
  Apply();
  EXPECT_FALSE(Link().IsVisible());
  // Hidden but still loaded: this is how the dialog keeps its texts for the next time.
  EXPECT_TRUE(Link().IsLoaded());
  EXPECT_EQ(Main().MdiArea()->currentSubWindow(), document->SubWindow());
  EXPECT_EQ(Box()->Text(), QStringLiteral("see <A HREF = \"page.htm\">word</A>word here"));
  EXPECT_EQ(Box()->SelStart(), 4);
  EXPECT_EQ(Box()->SelLength(), 0);
  // Select set this to 0, so the insertion has marked the document as changed.
  EXPECT_EQ(document->Tag, QStringLiteral("1"));

  // Hidden, it is no longer listed among the frame's windows.
  QMenu* windowMenu = Main().Frame()->findChild<QMenu*>(QStringLiteral("mnuWindow"));
  // The signal is sent by hand so that the menu brings its window list up to date without a popup
  // being opened.
  emit windowMenu->aboutToShow();
  int listed = 0;
  for (QAction* action : windowMenu->actions()) {
    EXPECT_FALSE(action->text().contains(QStringLiteral("Create Hyperlink")));
    // The window entries are the checkable ones; the single document should be the only one left.
    if (action->isCheckable()) ++listed;
  }
  EXPECT_EQ(listed, 1);
}

// The description is read when the dialog opens and the position when Apply is clicked. So ab,
// selected at first, becomes the link's text, while the link lands at 3, the later start, in front
// of de.
TEST_F(LinkDialogTest, TheSelectionIsReadAtApplyNotWhenTheDialogOpened) {
  Select(Active(), QStringLiteral("abcdef"), 0, 2);
  Click(QStringLiteral("mnuInsertLink"));
  Link().txtaddress()->setText(QStringLiteral("x"));
  Box()->SetSelStart(3);
  Box()->SetSelLength(2);
  Apply();
  EXPECT_EQ(Box()->Text(), QStringLiteral("abc<A HREF = \"x\">ab</A>def"));
}

TEST_F(LinkDialogTest, GoesIntoTheDocumentActiveJustBeforeTheDialog) {
  editor::DocumentWindow* first = Active();
  // The cursor is at the end and nothing is selected, so the link is appended and its text is
  // empty.
  Select(first, QStringLiteral("first"), 5, 0);
  Main().AddNewForm();
  editor::DocumentWindow* second = Active();
  ASSERT_NE(second, first);
  Select(second, QStringLiteral("second"), 6, 0);

  // AddNewForm made the second document active, so the first has to be brought back before the
  // menu is used.
  Main().MdiArea()->setActiveSubWindow(first->SubWindow());
  Click(QStringLiteral("mnuInsertLink"));
  Link().txtaddress()->setText(QStringLiteral("1"));
  Apply();
  EXPECT_EQ(first->txtDocument()->Text(), QStringLiteral("first<A HREF = \"1\"></A>"));
  // Apply hands the front place back to the document that received the link.
  EXPECT_EQ(Main().MdiArea()->currentSubWindow(), first->SubWindow());

  // Open again from the first, then work in the second before coming back.
  Click(QStringLiteral("mnuInsertLink"));
  Main().MdiArea()->setActiveSubWindow(second->SubWindow());
  Main().MdiArea()->setActiveSubWindow(Link().SubWindow());
  Link().txtaddress()->setText(QStringLiteral("2"));
  Apply();
  // The target is the document used last before the dialog came back to the front, not the one the
  // dialog was opened from.
  EXPECT_EQ(second->txtDocument()->Text(), QStringLiteral("second<A HREF = \"2\"></A>"));
  EXPECT_EQ(first->txtDocument()->Text(), QStringLiteral("first<A HREF = \"1\"></A>"));
  EXPECT_EQ(Main().MdiArea()->currentSubWindow(), second->SubWindow());
}

// Apply only hides the form, so both boxes live on; Cancel unloads it, and the next opening starts
// empty.
TEST_F(LinkDialogTest, ApplyKeepsBothTextsAndCancelDropsThem) {
  Select(Active(), QStringLiteral("w"), 0, 1);
  Click(QStringLiteral("mnuInsertLink"));
  Link().txtaddress()->setText(QStringLiteral("a.htm"));
  Apply();

  // Nothing selected: both boxes as the last Apply left them.
  Box()->SetSelLength(0);
  Click(QStringLiteral("mnuInsertLink"));
  EXPECT_EQ(Link().txtDescription()->text(), QStringLiteral("w"));
  EXPECT_EQ(Link().txtaddress()->text(), QStringLiteral("a.htm"));
  // Choosing the menu item again brings the hidden dialog to the front.
  EXPECT_EQ(Main().MdiArea()->currentSubWindow(), Link().SubWindow());

  // A selection replaces the description only.
  Box()->SetSelStart(0);
  Box()->SetSelLength(3);
  // The dialog is still open here, so the menu item also has to refresh the description of a
  // visible dialog.
  Click(QStringLiteral("mnuInsertLink"));
  EXPECT_EQ(Link().txtDescription()->text(), Box()->SelText());
  EXPECT_EQ(Link().txtaddress()->text(), QStringLiteral("a.htm"));

  QTest::mouseClick(Button("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(Link().IsLoaded());
  Settle();
  // With a selection left, the description would be filled from it and the check for empty boxes
  // would mean nothing.
  Box()->SetSelLength(0);
  Click(QStringLiteral("mnuInsertLink"));
  EXPECT_EQ(Link().txtDescription()->text(), QString());
  EXPECT_EQ(Link().txtaddress()->text(), QString());
}

// Both ways out behave like Cancel: the text is dropped and no question is asked.
TEST_F(LinkDialogTest, EscAndTheCloseBoxUnloadItToo) {
  Click(QStringLiteral("mnuInsertLink"));
  Link().txtDescription()->setText(QStringLiteral("gone"));
  QTest::keyClick(Link().txtDescription(), Qt::Key_Escape);
  EXPECT_FALSE(Link().IsLoaded());
  Settle();

  Click(QStringLiteral("mnuInsertLink"));
  Link().txtDescription()->setText(QStringLiteral("gone too"));
  Link().SubWindow()->close();
  EXPECT_FALSE(Link().IsLoaded());
  Settle();
  // Read without opening the dialog again: even then the old text is gone.
  EXPECT_EQ(Link().txtDescription()->text(), QString());
  EXPECT_TRUE(services.Boxes().empty());
}

// Empty boxes are no error; the element is written with both parts empty.
TEST_F(LinkDialogTest, BothBoxesEmptyGiveAnEmptyLink) {
  Select(Active(), QString(), 0, 0);
  Click(QStringLiteral("mnuInsertLink"));
  Apply();
  EXPECT_EQ(Box()->Text(), QStringLiteral("<A HREF = \"\"></A>"));
}

// The dialog can outlive the last document. Apply then has nowhere to write, and it must neither
// show a message nor end the program.
TEST_F(LinkDialogTest, ApplyWithEveryDocumentClosedOnlyHidesTheDialog) {
  Click(QStringLiteral("mnuInsertLink"));
  Link().txtaddress()->setText(QStringLiteral("x"));
  Active()->Unload();
  Settle();
  // Without this the test could pass with a document still there to take the link.
  ASSERT_TRUE(Main().Documents().empty());
  Apply();
  EXPECT_FALSE(Link().IsVisible());
  EXPECT_TRUE(Main().IsVisible());
  EXPECT_EQ(services.endProgramCalls, 0);
  EXPECT_TRUE(services.Boxes().empty());
}

// Text typed into the dialog doesn't count as unsaved work, so leaving through the menu unloads
// the dialog and the main window without a message box.
TEST_F(LinkDialogTest, ShutdownClosesTheDialogWithoutAQuestion) {
  Click(QStringLiteral("mnuInsertLink"));
  Link().txtDescription()->setText(QStringLiteral("unsaved"));
  Click(QStringLiteral("mnuFileExit"));
  EXPECT_FALSE(Link().IsLoaded());
  EXPECT_FALSE(Main().IsLoaded());
  EXPECT_TRUE(services.Boxes().empty());
}

}  // namespace
