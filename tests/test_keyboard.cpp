// Keys as the user presses them, sent to the widget that has the focus:
// Enter on a focused button in every window, the focus a dialog gives back
// when it shows again, Delete on the splash, the text box's own menu.
#define QTEST_QPA_MOUSE_HANDLING

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "editor/about_form.h"
#include "editor/choice_form.h"
#include "editor/colour_form.h"
#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "editor/splash_form.h"
#include "image_insert/insert_image_form.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

// QStrings as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace testing_support;

namespace {

// Searches all levels below the window by object name and returns null if there is none. Case
// counts: the choice and colour dialogs have "cmdcancel", the hyperlink dialog "cmdCancel".
QPushButton* Button(QWidget* window, const char* name) {
  return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The tests press keys through the base class's helpers, which reach whatever has the focus, so a
// window must be active before keys are sent to it. The fixture adds the two ways in: start-up as
// far as the choice dialog, and a modal window with work to do inside it.
class KeyboardTest : public AppTest {
 protected:
  // Start-up as far as the choice dialog, with the focus in it.
  QWidget* ChoiceAtStartUp() {
    app->Start();
    Main().frmSplash().MoveOn();
    QWidget* choice = Main().frmChoice().Window();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the window is
    // returned even if it never became active.
    EXPECT_TRUE(WaitUntilActive(choice));
    return choice;
  }

  // Opens a modal window with a command; inside runs once it is up, and the
  // window is unloaded afterwards if it is still there.
  void InsideModal(const std::function<void()>& open, platform::Form& form, const std::function<void()>& inside) {
    bool ran = false;
    // Queued before the window opens, because open does not return until the modal window has
    // closed. The captured references stay valid as this function is still running then.
    platform::Form::QueueModalAction([&](platform::Form& shown) {
      EXPECT_EQ(&shown, &form);
      EXPECT_TRUE(WaitUntilActive(form.Window()));
      // A failed ASSERT within inside leaves just that function, so the unloading below still
      // happens and open can return.
      inside();
      ran = true;
      if (form.IsLoaded()) form.Unload();
    });
    open();
    // Drops the action if the window never came up, since it refers to locals of this function.
    // The check on ran then reports that inside was not run.
    platform::Form::ClearModalActions();
    EXPECT_TRUE(ran);
  }

  // The cast is unchecked and relies on frmInsertImg holding an InsertImageForm.
  image_insert::InsertImageForm& InsertImage() { return *static_cast<image_insert::InsertImageForm*>(Main().frmInsertImg.data()); }
};

TEST_F(KeyboardTest, TabToCancelThenEnterInTheChoiceDialogAtStartUpEndsTheProgram) {
  QWidget* choice = ChoiceAtStartUp();
  ASSERT_TRUE(TabTo(Button(choice, "cmdcancel")));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  // The test services count the request to end the program, so the test process lives on and can
  // check that both windows are gone.
  EXPECT_GT(services.endProgramCalls, 0);
  EXPECT_FALSE(Main().IsLoaded());
  EXPECT_FALSE(Main().frmChoice().IsLoaded());
}

TEST_F(KeyboardTest, EnterOnAnOptionOrOnOkInTheChoiceDialogPressesOk) {
  QWidget* choice = ChoiceAtStartUp();
  ASSERT_TRUE(PressKey(Qt::Key_Down));  // to "Open a new text document"
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  ASSERT_TRUE(Main().IsLoaded());
  ASSERT_EQ(Main().Documents().size(), 1u);
  EXPECT_EQ(ActiveText(), QString());

  Click(QStringLiteral("mnuFileNew"));
  choice = Main().frmChoice().Window();
  ASSERT_TRUE(WaitUntilActive(choice));
  // This time the focus is on the OK button itself, whereas the first half pressed Enter on an
  // option. Both must open a document, so the count goes from one to two.
  ASSERT_TRUE(TabTo(Button(choice, "cmdOK")));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  EXPECT_EQ(Main().Documents().size(), 2u);
  EXPECT_EQ(services.endProgramCalls, 0);
}

TEST_F(KeyboardTest, TheHyperlinkDialogsFocusedButtonsTakeEnterAndItsBoxesDoNot) {
  StartWith(2);
  Click(QStringLiteral("mnuInsertLink"));
  editor::LinkForm& link = Main().frmLink();
  ASSERT_TRUE(WaitUntilActive(link.Window()));
  ASSERT_EQ(QApplication::focusWidget(), link.txtDescription());
  ASSERT_TRUE(TypeText(QStringLiteral("Home")));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  ASSERT_TRUE(PressKey(Qt::Key_Tab));
  ASSERT_EQ(QApplication::focusWidget(), link.txtaddress());
  ASSERT_TRUE(TypeText(QStringLiteral("a.htm")));
  // Return and the keypad's Enter are separate keys in Qt, so one is tried in each box.
  ASSERT_TRUE(PressKey(Qt::Key_Enter, Qt::KeypadModifier));
  // Enter in a box applies nothing.
  EXPECT_TRUE(link.IsVisible());
  EXPECT_EQ(ActiveText(), QString());

  ASSERT_TRUE(TabTo(Button(link.Window(), "cmdApply")));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  // Apply hides the dialog but Cancel, below, unloads it. The next opening therefore still has the
  // same window and buttons.
  EXPECT_FALSE(link.IsVisible());
  EXPECT_EQ(ActiveText(), QStringLiteral("<A HREF = \"a.htm\">Home</A>"));

  Click(QStringLiteral("mnuInsertLink"));
  ASSERT_TRUE(TabTo(Button(link.Window(), "cmdCancel")));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  EXPECT_FALSE(link.IsLoaded());
  // The text is as Apply left it, so Enter on Cancel did not also set off Apply.
  EXPECT_EQ(ActiveText(), QStringLiteral("<A HREF = \"a.htm\">Home</A>"));
}

TEST_F(KeyboardTest, TheHyperlinkDialogShownAgainGivesTheFocusBackToTheButtonThatHadIt) {
  StartWith(2);
  Click(QStringLiteral("mnuInsertLink"));
  editor::LinkForm& link = Main().frmLink();
  ASSERT_TRUE(WaitUntilActive(link.Window()));
  ASSERT_TRUE(TypeText(QStringLiteral("Home")));
  ASSERT_TRUE(TabTo(Button(link.Window(), "cmdApply")));
  // Space presses the focused button without involving any default button, so the focus alone
  // decides what happens.
  ASSERT_TRUE(PressKey(Qt::Key_Space));
  ASSERT_FALSE(link.IsVisible());

  Click(QStringLiteral("mnuInsertLink"));
  ASSERT_TRUE(link.IsVisible());
  // If the focus had gone to Cancel, the next Space would unload the dialog and lose the typed
  // texts.
  EXPECT_EQ(QApplication::focusWidget(), Button(link.Window(), "cmdApply"));
  // So Space applies again, with the kept texts, and throws nothing away.
  ASSERT_TRUE(PressKey(Qt::Key_Space));
  EXPECT_TRUE(link.IsLoaded());
  EXPECT_EQ(link.txtDescription()->text(), QStringLiteral("Home"));
  // No address was typed, so it is empty in both links, and the second link follows directly after
  // the first.
  EXPECT_EQ(ActiveText(), QStringLiteral("<A HREF = \"\">Home</A><A HREF = \"\">Home</A>"));
}

TEST_F(KeyboardTest, TheColourDialogsFocusedButtonsTakeEnterAndTheFocusComesBackToThem) {
  StartWith(2);
  Main().Toolbar1_ButtonClick(QStringLiteral("colors"));
  QWidget* colour = Main().frmRGB().Window();
  ASSERT_TRUE(WaitUntilActive(colour));
  // On its first opening the dialog puts the focus on Apply, so Enter works without a Tab.
  ASSERT_EQ(QApplication::focusWidget(), Button(colour, "cmdApply"));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  EXPECT_FALSE(colour->isVisible());
  EXPECT_EQ(ActiveText(), QStringLiteral("COLOR= \"#000000\""));

  Main().Toolbar1_ButtonClick(QStringLiteral("colors"));
  ASSERT_TRUE(WaitUntilActive(colour));
  ASSERT_TRUE(TabTo(Button(colour, "cmdcancel")));
  ASSERT_TRUE(PressKey(Qt::Key_Return));
  // Cancel also just hides this window, which is why the same pointer can be used for the third
  // opening.
  EXPECT_FALSE(colour->isVisible());
  EXPECT_EQ(ActiveText(), QStringLiteral("COLOR= \"#000000\""));

  Main().Toolbar1_ButtonClick(QStringLiteral("colors"));
  ASSERT_TRUE(WaitUntilActive(colour));
  // The focus is back on Cancel, the button used last, and not on Apply as at the first opening.
  EXPECT_EQ(QApplication::focusWidget(), Button(colour, "cmdcancel"));
}

TEST_F(KeyboardTest, TheAboutBoxsFocusedButtonsTakeEnter) {
  StartWith(2);
  editor::AboutForm& about = Main().frmAboutBox();
  InsideModal([this] { Click(QStringLiteral("mnuHelpAbout")); }, about, [&] {
    ASSERT_TRUE(TabTo(Button(about.Window(), "cmdSysInfo")));
    ASSERT_TRUE(PressKey(Qt::Key_Return));
    // System Info ran (no tool is registered here: its message came), and
    // OK, the default button, did not.
    ASSERT_EQ(services.Boxes().size(), 1u);
    EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_TRUE(about.IsVisible());
    ASSERT_TRUE(TabTo(Button(about.Window(), "cmdOK")));
    ASSERT_TRUE(PressKey(Qt::Key_Return));
    // OK has unloaded the box already, so InsideModal finds it gone and does not unload it again.
    EXPECT_FALSE(about.IsLoaded());
  });
}

TEST_F(KeyboardTest, TheInsertImageDialogsFocusedButtonsTakeEnter) {
  StartWith(2);
  image_insert::InsertImageForm& dialog = InsertImage();
  // This pass leaves the dialog open after the message; InsideModal unloads it, and the second
  // pass loads it anew.
  InsideModal([&] { dialog.ShowModal(); }, dialog, [&] {
    ASSERT_TRUE(TabTo(dialog.cmdInsert()));
    ASSERT_TRUE(PressKey(Qt::Key_Return));
    // Insert ran: with no file chosen, nothing could be copied.
    ASSERT_EQ(services.Boxes().size(), 1u);
    EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("Error. File not moved!"));
  });
  InsideModal([&] { dialog.ShowModal(); }, dialog, [&] {
    ASSERT_TRUE(TabTo(dialog.cmdCancel()));
    ASSERT_TRUE(PressKey(Qt::Key_Return));
    EXPECT_FALSE(dialog.IsLoaded());
  });
  // Still the one message from the first pass: Enter on Cancel did not run Insert.
  EXPECT_EQ(services.Boxes().size(), 1u);
}

TEST_F(KeyboardTest, DeleteOnTheSplashTypesNothingAndStays) {
  app->Start();
  QWidget* splash = Main().frmSplash().Window();
  ASSERT_TRUE(WaitUntilActive(splash));
  // Both the press and the release go straight to this widget, with the key's text given
  // explicitly.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // The X server gives Delete the text of the DEL control code.
  QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
  EXPECT_TRUE(Main().frmSplash().IsLoaded());
  EXPECT_FALSE(Main().frmChoice().IsVisible());
  // Backspace does move on to the choice dialog, which proves that the splash was still taking
  // keys when it passed over Delete.
  ASSERT_TRUE(PressKey(Qt::Key_Backspace));
  EXPECT_FALSE(Main().frmSplash().IsLoaded());
  EXPECT_TRUE(Main().frmChoice().IsVisible());
}

TEST_F(KeyboardTest, TheTextBoxsOwnMenuShowsNoShortcutTexts) {
  StartWith(2);
  platform::TextBox* box = Active()->txtDocument();
  box->SetText(QStringLiteral("some text"));
  box->SetSelLength(4);
  ASSERT_TRUE(WaitUntilActive(box->window()));
  QWidget* viewport = box->viewport();
  // The click goes to the native window, so the viewport's centre has to be converted to the
  // window's coordinates first.
  QTest::mouseClick(box->window()->windowHandle(), Qt::RightButton, {},
                    viewport->mapTo(box->window(), viewport->rect().center()));
  QMenu* menu = nullptr;
  // The menu opens some time after the click. The condition stores the popup as it tests it, and
  // menu stays null while there is none or it is not a QMenu.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    items << action->text();
    EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    // Qt shows whatever follows a tab in an action's text as its shortcut, so an empty shortcut
    // property is not enough.
    EXPECT_FALSE(action->text().contains(QLatin1Char('\t'))) << action->text().toStdString();
  }
  // Proves that the right menu opened. Its texts may carry an & for the access key, as in "Select
  // &All", so the second form strips those before searching.
  EXPECT_TRUE(items.contains(QStringLiteral("Select All"), Qt::CaseInsensitive) ||
              items.join(QLatin1Char('|')).remove(QLatin1Char('&')).contains(QStringLiteral("Select All")))
      << items.join(QLatin1Char('|')).toStdString();
  menu->close();
}

}  // namespace
