// The main window and its documents on a desktop with a window manager: the
// restored frame's place, its scroll bars, the arrangement of the documents,
// File > New, the splash's keys and the tag list, with keys and clicks
// through the X server.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "editor/choice_form.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "editor/menu_table.h"
#include "editor/splash_form.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"
#include "tests/support/desktop.h"

using namespace testing_support;

namespace {

class MainWindowDesktopTest : public AppTest {
 protected:
  void SetUp() override {
    if (!OnDesktop()) GTEST_SKIP() << "needs a desktop of its own (with_desktop.sh)";
    AppTest::SetUp();
    Main().tagListPath = QStringLiteral(QUILLO_BUILD_DIR "/xxx.dat");
  }

  QMainWindow* Frame() { return Main().Frame(); }
  QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }

  // Start-up with a new text document: the main window opens maximised.
  void Start() {
    StartWith(2);
    ASSERT_TRUE(WaitForFrame(Frame()));
    ASSERT_EVENTUALLY(Frame()->isMaximized());
  }

  // The user restores the main window with its caption's button.
  void Restore() {
    Frame()->showNormal();
    ASSERT_EVENTUALLY(!Frame()->isMaximized());
    ASSERT_EVENTUALLY(Frame()->frameGeometry().width() < Screen().width());
  }

  std::vector<QMdiSubWindow*> StackedChildren() {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : Main().MdiArea()->subWindowList(QMdiArea::StackingOrder)) windows.push_back(window);
    return windows;
  }
};

TEST_F(MainWindowDesktopTest, RestoredTheMainWindowsOuterFrameIsThreeQuartersOfTheScreenCentred) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Restore());
  const QRect screen = Screen();
  const QRect expected(screen.width() / 8, screen.height() / 8, screen.width() * 3 / 4, screen.height() * 3 / 4);
  ASSERT_EVENTUALLY_EQ(Frame()->frameGeometry(), expected);
  // The caption and borders lie inside that rectangle, not around it.
  EXPECT_LT(Frame()->geometry().height(), expected.height());
}

TEST_F(MainWindowDesktopTest, ASmallRestoredMainWindowScrollsToTheFarSideOfALargerDocument) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Restore());
  Frame()->resize(520, 400);
  ASSERT_EVENTUALLY_EQ(Frame()->size(), QSize(520, 400));
  QMdiArea* area = Main().MdiArea();
  QMdiSubWindow* document = Active()->SubWindow();
  ASSERT_EVENTUALLY(area->horizontalScrollBar()->isVisible());
  ASSERT_EVENTUALLY(area->verticalScrollBar()->isVisible());
  ASSERT_GT(document->width(), area->viewport()->width());
  ASSERT_GT(document->height(), area->viewport()->height());
  SaveScreenshot(QStringLiteral("main-window-restored-small"));

  // At the far end of the bar across, the document's close box is in
  // sight; at the far end of both, its bottom right corner with its own
  // scroll bars.
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  ASSERT_EVENTUALLY(area->viewport()->rect().contains(document->mapTo(area->viewport(), QPoint(document->width() - 8, 8))));
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  ASSERT_EVENTUALLY(area->viewport()->rect().contains(document->geometry().bottomRight()));
  SaveScreenshot(QStringLiteral("main-window-restored-small-scrolled"));
}

TEST_F(MainWindowDesktopTest, CascadeStacksTheDocumentsFromTheTopLeftEachAsLargeAsTheStackAllows) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Restore());
  Main().AddNewForm();
  Main().AddNewForm();
  TypeKeys(QStringLiteral("alt+w c"));

  QMdiArea* area = Main().MdiArea();
  const std::vector<QMdiSubWindow*> windows = StackedChildren();
  ASSERT_EQ(windows.size(), 3u);
  const QSize client = area->viewport()->size();
  ASSERT_EVENTUALLY_EQ(windows[0]->pos(), QPoint(0, 0));
  const int step = windows[1]->y();
  EXPECT_GT(step, 10);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(windows[i]->pos(), QPoint(i * step, i * step));
    EXPECT_EQ(windows[i]->size(), client - QSize(2 * step, 2 * step));
    // Every caption shows: a click there reaches the window it belongs to.
    QWidget* atCaption = area->viewport()->childAt(windows[i]->pos() + QPoint(step, step / 2));
    ASSERT_NE(atCaption, nullptr);
    EXPECT_TRUE(atCaption == windows[i] || windows[i]->isAncestorOf(atCaption));
  }
  // The active document stays on top.
  EXPECT_EQ(area->currentSubWindow(), windows[2]);
  EXPECT_EQ(Active()->SubWindow(), windows[2]);
  SaveScreenshot(QStringLiteral("cascade-three-documents"));
}

// A new document is shown in its default place, three quarters of the
// client area a step down and right of the one before, and its text is laid
// out there, not at another size first; over a maximised document it opens
// maximised.
TEST_F(MainWindowDesktopTest, ANewDocumentOpensInItsDefaultPlaceOrMaximisedOverAMaximisedOne) {
  ASSERT_NO_FATAL_FAILURE(Start());
  QMdiArea* area = Main().MdiArea();
  const QSize client = area->viewport()->size();
  Main().AddNewForm();
  editor::DocumentWindow* second = Active();
  ASSERT_NE(second, nullptr);
  const QSize shownSize = second->txtDocument()->size();
  ASSERT_EVENTUALLY(second->SubWindow()->isVisible());
  EXPECT_EQ(second->SubWindow()->geometry(), QRect(25, 25, client.width() * 3 / 4, client.height() * 3 / 4));
  // Sized as it was shown: the text box had its final size before the event
  // loop ran.
  EXPECT_EQ(shownSize, second->txtDocument()->size());

  second->SubWindow()->showMaximized();
  ASSERT_EVENTUALLY(second->SubWindow()->isMaximized());
  Main().AddNewForm();
  editor::DocumentWindow* third = Active();
  ASSERT_NE(third, second);
  EXPECT_TRUE(third->SubWindow()->isMaximized());
  QTest::qWait(50);
  EXPECT_TRUE(third->SubWindow()->isMaximized());
  EXPECT_EQ(third->SubWindow()->size(), client);
}

TEST_F(MainWindowDesktopTest, FileNewThenOkLeavesARestoredMainWindowRestoredAndTheChoiceOpensCentred) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Restore());
  const QRect restored = Frame()->frameGeometry();
  TypeKeys(QStringLiteral("ctrl+n"));
  QWidget* choice = Main().frmChoice().WindowIfLoaded();
  ASSERT_EVENTUALLY(choice && choice->isVisible());
  ASSERT_TRUE(WaitForFrame(choice));
  const QPoint offCentre = choice->frameGeometry().center() - Screen().center();
  EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();

  // The arrow chooses "Open a new text document", Enter presses Ok.
  TypeKeys(QStringLiteral("Down Return"));
  ASSERT_EVENTUALLY_EQ(Main().Documents().size(), 2u);
  EXPECT_FALSE(Frame()->windowState() & Qt::WindowMaximized);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Active()->txtDocument()));
  EXPECT_FALSE(Frame()->isMaximized());
  EXPECT_EQ(Frame()->frameGeometry(), restored);
}

TEST_F(MainWindowDesktopTest, TheDeleteKeyAloneStaysOnTheSplashAndAKeyThatTypesMovesOn) {
  app->Start();
  QWidget* splash = Main().frmSplash().Window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(splash));
  // Counts the keys that reach the splash, so the test knows Delete came.
  struct Counter : QObject {
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) ++keys;
      return false;
    }
  } counter;
  qApp->installEventFilter(&counter);
  TypeKeys(QStringLiteral("Delete"));
  ASSERT_EVENTUALLY(counter.keys > 0);
  EXPECT_TRUE(Main().frmSplash().IsLoaded());
  EXPECT_FALSE(Main().frmChoice().IsVisible());
  TypeKeys(QStringLiteral("a"));
  ASSERT_EVENTUALLY(Main().frmChoice().IsVisible());
  EXPECT_FALSE(Main().frmSplash().IsLoaded());
  qApp->removeEventFilter(&counter);
}

TEST_F(MainWindowDesktopTest, TheTagListOpensEightRowsBelowItself) {
  ASSERT_NO_FATAL_FAILURE(Start());
  QComboBox* tags = Main().cboTagChoices();
  ASSERT_GT(tags->count(), 8);
  ClickAt(tags->mapToGlobal(tags->rect().center()));
  QAbstractItemView* list = tags->view();
  ASSERT_EVENTUALLY(list->isVisible());
  QWidget* popup = list->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  EXPECT_GE(popup->geometry().top(), tags->mapToGlobal(QPoint(0, tags->height())).y() - 1);
  EXPECT_EQ(list->viewport()->height() / list->sizeHintForRow(0), 8);
  EXPECT_TRUE(list->verticalScrollBar()->isVisible());
  EXPECT_LT(popup->height(), Screen().height() / 2);
  SaveScreenshot(QStringLiteral("tag-list-open"));
  TypeKeys(QStringLiteral("Escape"));
  ASSERT_EVENTUALLY(!list->isVisible());
}

// A screen reader's view: the names of the buttons on the program's toolbar
// as the accessibility bus gives them, one a line.
constexpr char kReadButtonNames[] = R"(
import sys, time, pyatspi
pid = int(sys.argv[1])
deadline = time.time() + 15
while time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            bar = pyatspi.utils.findDescendant(app, lambda a: a.getRoleName() == 'tool bar', True)
            buttons = [bar.getChildAtIndex(i) for i in range(bar.childCount)] if bar else []
            names = [b.name for b in buttons
                     if b.getRoleName() in ('push button', 'toggle button', 'check box') and b.name]
            if names:
                print('\n'.join(names))
                sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
)";

TEST_F(MainWindowDesktopTest, AScreenReaderOnTheAccessibilityBusHearsEveryToolbarButtonByItsTooltip) {
  if (qEnvironmentVariable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != QLatin1String("1"))
    GTEST_SKIP() << "the accessibility bridge is off (QT_LINUX_ACCESSIBILITY_ALWAYS_ON)";
  ASSERT_NO_FATAL_FAILURE(Start());
  // The system's Python, which has the bus's bindings.
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QString::fromLatin1(kReadButtonNames), QString::number(QCoreApplication::applicationPid())});
  // The program answers the reader's questions from its event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 30000));
  ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  const QStringList heard = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
  for (const platform::ToolbarButtonDesign& design : editor::ToolbarTable())
    if (!design.tooltip.isEmpty()) {
      EXPECT_TRUE(heard.contains(design.tooltip)) << design.tooltip.toStdString();
    }
}

}  // namespace
