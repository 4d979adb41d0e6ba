// The dialogs on a desktop with a window manager: the hyperlink dialog over a
// maximised document, Enter on a focused button, the colour dialog brought
// back from minimised, and a message box's caption, with keys and clicks
// through the X server.
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "editor/choice_form.h"
#include "editor/colour_form.h"
#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "editor/splash_form.h"
#include "platform/keyed_toolbar.h"
#include "platform/qt_services.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"
#include "tests/support/desktop.h"

using namespace testing_support;

namespace {

class DialogsDesktopTest : public AppTest {
 protected:
  void SetUp() override {
    if (!OnDesktop()) GTEST_SKIP() << "needs a desktop of its own (with_desktop.sh)";
    AppTest::SetUp();
  }

  void Start() {
    StartWith(2);
    ASSERT_TRUE(WaitForFrame(Main().Frame()));
  }

  QPoint ToolbarButton(const char* key) {
    auto* button = Main().Toolbar1()->findChild<QToolButton*>(QStringLiteral("Toolbar1_button_") + QLatin1String(key));
    return button->mapToGlobal(button->rect().center());
  }
};

// How the user leaves the hyperlink dialog, each with keys or a click.
struct LinkExit {
  const char* name;
  const char* keys;     // typed into the dialog, which has the focus in its first box
  bool closeBox;        // a click on the caption's close box instead
  bool inserts;
};

void PrintTo(const LinkExit& exit, std::ostream* out) { *out << exit.name; }

class HyperlinkOverMaximisedDocument : public DialogsDesktopTest, public ::testing::WithParamInterface<LinkExit> {};

TEST_P(HyperlinkOverMaximisedDocument, ShowsWholeWithItsCaptionAndTheDocumentStaysMaximisedAfterwards) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Three documents; the middle one is active and maximised, so the one the
  // frame would take next in any order is another.
  Main().AddNewForm();
  Main().AddNewForm();
  ASSERT_EQ(Main().Documents().size(), 3u);
  editor::DocumentWindow* document = Main().Documents()[1];
  QMdiSubWindow* documentWindow = document->SubWindow();
  Main().MdiArea()->setActiveSubWindow(documentWindow);
  documentWindow->showMaximized();
  ASSERT_EVENTUALLY(documentWindow->isMaximized());
  ASSERT_EQ(Active(), document);
  std::vector<Qt::WindowStates> statesBefore;
  for (editor::DocumentWindow* each : Main().Documents()) statesBefore.push_back(each->SubWindow()->windowState());

  TypeKeys(QStringLiteral("alt+i l"));
  QPointer<QMdiSubWindow> link = Main().frmLink().SubWindow();
  ASSERT_EVENTUALLY(link && link->isVisible() && Main().MdiArea()->currentSubWindow() == link);
  EXPECT_FALSE(link->isMaximized());
  EXPECT_EQ(link->size(), link->minimumSize());
  // Its content stands below a caption bar of its own.
  EXPECT_GT(link->widget()->y(), 10);
  EXPECT_TRUE(documentWindow->isMaximized());
  EXPECT_EQ(QApplication::focusWidget(), Main().frmLink().txtDescription());
  if (GetParam().inserts) SaveScreenshot(QStringLiteral("hyperlink-over-maximised-document"));

  if (GetParam().closeBox) {
    QStyleOptionTitleBar caption;
    caption.initFrom(link);
    caption.titleBarFlags = link->windowFlags();
    caption.rect = QRect(0, 0, link->width(), link->widget()->y());
    const QRect closeBox =
        link->style()->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarCloseButton, link);
    ASSERT_FALSE(closeBox.isEmpty());
    ClickAt(link->mapToGlobal(closeBox.center()));
  } else {
    TypeKeys(QString::fromLatin1(GetParam().keys));
  }
  ASSERT_EVENTUALLY(!link || !link->isVisible());
  ASSERT_EVENTUALLY_EQ(Main().MdiArea()->currentSubWindow(), documentWindow);
  Settle();
  // The documents are as they were: the same one active and maximised, and
  // only it holds the link.
  EXPECT_EQ(Main().MdiArea()->currentSubWindow(), documentWindow);
  EXPECT_EQ(Active(), document);
  EXPECT_TRUE(documentWindow->isMaximized());
  ASSERT_EQ(Main().Documents().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    editor::DocumentWindow* each = Main().Documents()[i];
    EXPECT_EQ(each->SubWindow()->windowState() & ~Qt::WindowActive, statesBefore[i] & ~Qt::WindowActive);
    EXPECT_EQ(each->txtDocument()->Text().startsWith(QLatin1String("<A HREF")), each == document && GetParam().inserts);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Exits, HyperlinkOverMaximisedDocument,
    ::testing::Values(LinkExit{"Apply", "x Tab Tab Return", false, true}, LinkExit{"Cancel", "Tab Tab Tab Return", false, false},
                      LinkExit{"Esc", "Escape", false, false}, LinkExit{"CloseBox", "", true, false}),
    [](const auto& exit) { return std::string(exit.param.name); });

TEST_F(DialogsDesktopTest, TabToCancelThenEnterInTheChoiceDialogAtStartUpEndsTheProgram) {
  app->Start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Main().frmSplash().Window()));
  TypeKeys(QStringLiteral("Return"));
  QWidget* choice = Main().frmChoice().WindowIfLoaded();
  ASSERT_EVENTUALLY(choice && QApplication::activeWindow() == choice);
  auto* cancel = choice->findChild<QPushButton*>(QStringLiteral("cmdcancel"));
  for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != cancel; ++tabs) TypeKeys(QStringLiteral("Tab"));
  ASSERT_EQ(QApplication::focusWidget(), cancel);
  TypeKeys(QStringLiteral("Return"));
  ASSERT_EVENTUALLY(services.endProgramCalls > 0);
  EXPECT_FALSE(Main().IsLoaded());
}

TEST_F(DialogsDesktopTest, AMinimisedColourDialogComesBackFromTheToolbarAndTheFormatMenu) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ClickAt(ToolbarButton("colors"));
  QWidget* colour = Main().frmRGB().WindowIfLoaded();
  ASSERT_EVENTUALLY(colour && colour->isVisible());
  ASSERT_TRUE(WaitForFrame(colour));

  MinimiseThroughWindowManager(colour);
  ASSERT_EVENTUALLY(colour->isMinimized());
  ClickAt(ToolbarButton("colors"));
  ASSERT_EVENTUALLY(!colour->isMinimized() && QApplication::activeWindow() == colour);

  MinimiseThroughWindowManager(colour);
  ASSERT_EVENTUALLY(colour->isMinimized());
  TypeKeys(QStringLiteral("alt+o o"));  // Format > Color
  ASSERT_EVENTUALLY(!colour->isMinimized() && QApplication::activeWindow() == colour);
  QTest::mouseClick(colour->findChild<QPushButton*>(QStringLiteral("cmdcancel")), Qt::LeftButton);
  ASSERT_EVENTUALLY(!colour->isVisible());
}

TEST_F(DialogsDesktopTest, TheColourDialogMinimisedWhileModalComesStraightBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Tells when the window manager has minimised the dialog, however soon
  // it comes back.
  struct MinimisedSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized()) seen = true;
      return false;
    }
  } minimised;
  bool cameBack = false;
  platform::Form::QueueModalAction([&](platform::Form& form) {
    QWidget* colour = form.Window();
    if (!WaitForFrame(colour)) return form.Hide();
    colour->installEventFilter(&minimised);
    MinimiseThroughWindowManager(colour);
    // The main window takes no input while the dialog is up: the dialog
    // must stay on the screen.
    cameBack = QTest::qWaitFor([&] { return minimised.seen; }) && QTest::qWaitFor([colour] {
      return colour->isVisible() && !colour->isMinimized() && QApplication::activeWindow() == colour;
    });
    colour->removeEventFilter(&minimised);
    QTest::mouseClick(colour->findChild<QPushButton*>(QStringLiteral("cmdcancel")), Qt::LeftButton);
  });
  Click(QStringLiteral("mnuFormatColor"));
  EXPECT_TRUE(minimised.seen);
  EXPECT_TRUE(cameBack);
  EXPECT_FALSE(Main().frmRGB().IsVisible());
}

// A real message box, answered by a click once it is up.
struct ShownBox {
  QRect frame;
  int titleWidth = 0;
  int caption = 0;
};

ShownBox ShowBox(const QString& text, const QString& title, const QString& shot) {
  platform::QtServices real;
  platform::Services* scripted = &platform::services();
  platform::setServices(&real);
  ShownBox shown;
  QTimer::singleShot(0, [&] {
    QWidget* box = nullptr;
    if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }) || !WaitForFrame(box))
      return;
    shown.frame = box->frameGeometry();
    shown.caption = box->geometry().top() - box->frameGeometry().top();
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    shown.titleWidth = QFontMetrics(font).horizontalAdvance(box->windowTitle());
    SaveScreenshot(shot);
    if (auto* message = qobject_cast<QMessageBox*>(box)) message->button(QMessageBox::Ok)->click();
  });
  real.MsgBox(text, platform::vbOKOnly, title);
  platform::setServices(scripted);
  return shown;
}

TEST_F(DialogsDesktopTest, AMessageBoxIsWideEnoughForItsTitleBesideTheCaptionsIconAndButtons) {
  for (const auto& [text, shot] : {std::pair{"Unexpected Error", "message-box-unexpected-error"},
                                   std::pair{"Error. File not moved!", "message-box-file-not-moved"}}) {
    SCOPED_TRACE(text);
    const ShownBox box = ShowBox(QString::fromLatin1(text), QStringLiteral("Dr. Vosk's Quillo"), QString::fromLatin1(shot));
    ASSERT_GT(box.caption, 0);
    EXPECT_GE(box.frame.width(), box.titleWidth + 4 * box.caption);
  }
}

}  // namespace
