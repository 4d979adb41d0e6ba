// The View commands: the question to save first, the save, the built-in
// view and its after-steps, the outside view through the services seam; and
// the browser window's process of its own, which the editor outlives.
#include <signal.h>

#include <cerrno>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

#include "browser_preview/browser_preview.h"
#include "editor/choice_form.h"
#include "platform/keyed_toolbar.h"
#include "platform/text_box.h"
#include "tests/support/file_faults.h"
#include "tests/test_browser_fixture.h"

using namespace browser_testing;

namespace {

// The tests compare this for equality with the text of the recorded message box, so rewording the
// question in the program means rewording it here as well.
QString SaveFirstQuestion() {
  return QStringLiteral(
      "You will have to save this document first to display the current changes you have made. Would you like to "
      "see your changes?");
}

// The libraries of the browser engine mapped into this process, if any.
QStringList WebEngineMappings() {
  // The kernel lists each mapping of the calling process on a line of its own, with the file's
  // path at the end, so a loaded engine library shows up by its name.
  QFile maps(QStringLiteral("/proc/self/maps"));
  // A failure to read is reported as an entry of its own. The callers compare with an empty list,
  // so a check that could not be made fails instead of passing unnoticed.
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read /proc/self/maps")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("WebEngine")) found << QString::fromLocal8Bit(line);
  return found;
}

class ViewCommandTest : public BrowserTest {
 protected:
  // A document saved in a folder of its own, with the text given.
  QString SavedDocument(const QString& text) {
    StartWith(2);
    Active()->txtDocument()->SetText(text);
    const QString path = MakeTempFolder(QStringLiteral("docs")) + QStringLiteral("/page.htm");
    services.QueueFile(path);
    Click(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(Active()->Caption(), path);
    EXPECT_FALSE(Active()->IsChanged());
    services.calls.clear();
    return path;
  }
  std::vector<platform::ScriptedServices::Call> OutsideViews() const {
    return services.CallsOf(QStringLiteral("OpenInWebBrowser"));
  }
};

// NeedsSaveFirst depends on its two arguments alone, so no program is started. A caption that is
// empty or exactly "[Untitled]" asks even without changes; with any other caption the changed flag
// decides, as the two rows for /tmp/page.htm show.
TEST(ViewCommands, OfferToSaveUntitledOrChangedDocumentsOnly) {
  struct Case {
    const char* caption;
    bool changed;
    bool asks;
  } cases[] = {
      {"[Untitled]", false, true}, {"", false, true},          {"/tmp/page.htm", true, true},
      {"/tmp/page.htm", false, false}, {"[Untitled]x", false, false},  // the whole caption is compared
  };
  for (const Case& c : cases)
    EXPECT_EQ(browser_preview::NeedsSaveFirst(QString::fromLatin1(c.caption), c.changed), c.asks) << c.caption;
}

// The editor can go before its helper has started: the helper, finding its
// input closed at once, ends by itself and cleanly, however far it got.
TEST(BrowserHelper, EndsCleanlyWhenItsEditorIsGoneBeforeItStarts) {
  for (int round = 0; round < 3; ++round) {
    QProcess helper;
    helper.start(QStringLiteral(QUILLO_BUILD_DIR "/quillo-browser"), QStringList());
    ASSERT_TRUE(helper.waitForStarted());
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(browser_testing::kPatienceMs));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << "round " << round;
    EXPECT_EQ(helper.exitCode(), 0) << "round " << round;
  }
}

TEST_F(ViewCommandTest, ASavedUnchangedDocumentIsViewedAtOnceAndStaysUnchanged) {
  const QString path = SavedDocument(QStringLiteral("<P>saved</P>"));
  QString address;
  // The command does not return until the view is closed, so what the window shows has to be
  // copied out from inside the callback.
  View([&] {
    // A failed ASSERT in a callback leaves only the callback, not the test. Here address would
    // then stay empty and the comparison with path would fail too.
    ASSERT_TRUE(WaitForFirstLoad(0));
    address = State()[QStringLiteral("address")].toString();
  });
  EXPECT_TRUE(services.Boxes().empty());
  EXPECT_EQ(address, path);
  EXPECT_FALSE(Active()->IsChanged());
}

TEST_F(ViewCommandTest, AChangedDocumentIsSavedToItsPathOnYesAndLeftAloneOnNoOrCancel) {
  const QString path = SavedDocument(QStringLiteral("old"));
  Active()->txtDocument()->SetText(QStringLiteral("new"));
  // Each click uses up one queued answer. Neither answer opens a view, so the command is clicked
  // directly: an action queued by View would have no window to run in.
  for (int answer : {platform::vbNo, platform::vbCancel}) {
    services.QueueMsgBox(answer);
    Click(QStringLiteral("mnuViewBrowser"));
    EXPECT_FALSE(browser->IsLoaded()) << answer;
    EXPECT_TRUE(Active()->IsChanged()) << answer;
    // The file is read back as well, since a save that went ahead despite the answer would show on
    // disk.
    EXPECT_EQ(ReadBytes(path), QByteArray("old")) << answer;
  }
  ASSERT_EQ(services.Boxes().size(), 2u);
  EXPECT_EQ(services.Boxes()[0].text, SaveFirstQuestion());
  EXPECT_EQ(services.Boxes()[0].style, 51);
  EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));

  services.QueueMsgBox(platform::vbYes);
  // Taken after the two refusals, so that only the run answered with Yes can raise the counter.
  const int doEvents = services.doEventsCalls;
  QString address;
  View([&] {
    // Read before the load is waited for: the address is already in place when the window comes
    // up, whatever the page's progress.
    address = State()[QStringLiteral("address")].toString();
    ASSERT_TRUE(WaitForFirstLoad(0));
  });
  // Only the beginning is compared, which leaves open what the save may write after the text.
  EXPECT_TRUE(ReadBytes(path).startsWith("new"));
  EXPECT_EQ(address, path);
  EXPECT_FALSE(Active()->IsChanged());
  EXPECT_GT(services.doEventsCalls, doEvents);
}

TEST_F(ViewCommandTest, AnUntitledDocumentAsksEvenUntouchedAndViewsTheNameChosenInSaveAs) {
  StartWith(2);
  // With no changes in the document, the question that follows can only come from its caption.
  ASSERT_FALSE(Active()->IsChanged());
  for (int answer : {platform::vbNo, platform::vbCancel}) {
    services.QueueMsgBox(answer);
    Click(QStringLiteral("mnuViewBrowser"));
    EXPECT_FALSE(browser->IsLoaded()) << answer;
    EXPECT_EQ(Active()->Caption(), QStringLiteral("[Untitled]")) << answer;
  }
  ASSERT_EQ(services.Boxes().size(), 2u);
  EXPECT_EQ(services.Boxes()[1].text, SaveFirstQuestion());
  // Neither No nor Cancel may get as far as the file dialog.
  EXPECT_TRUE(services.CallsOf(QStringLiteral("ShowSave")).empty());

  const QString path = MakeTempFolder(QStringLiteral("chosen")) + QStringLiteral("/mine.htm");
  // The Yes and the file name answer two dialogs that come up one after the other within the same
  // click, so both are queued beforehand.
  services.QueueMsgBox(platform::vbYes);
  services.QueueFile(path);
  QString address;
  View([&] { address = State()[QStringLiteral("address")].toString(); });
  // The refusals opened no file dialog, so the single one recorded belongs to the Yes.
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowSave")).size(), 1u);
  EXPECT_EQ(address, path);
  EXPECT_EQ(Active()->Caption(), path);
  EXPECT_FALSE(Active()->IsChanged());
}

TEST_F(ViewCommandTest, ASaveAsCancelledAfterYesLeavesAChangedDocumentChanged) {
  // Mended: the commands used to mark the document unchanged whatever the
  // save did, so closing it lost the text without a question.
  StartWith(2);
  Active()->txtDocument()->SetText(QStringLiteral("unsaved"));
  services.QueueMsgBox(platform::vbYes);
  services.QueueFileCancel();
  // The outside view opens no modal window of the editor's, so a plain click returns by itself and
  // View is not needed.
  Click(QStringLiteral("mnuViewIE"));
  EXPECT_TRUE(Active()->IsChanged());
  ASSERT_EQ(OutsideViews().size(), 1u);  // the command still goes on, with the caption it has
  EXPECT_EQ(OutsideViews()[0].text, QStringLiteral("[Untitled]"));

  // Closing is the proof that matters to the user: a document wrongly marked unchanged would close
  // without a box. Cancel keeps it open, so Active() must still find it.
  services.QueueMsgBox(platform::vbCancel);
  Click(QStringLiteral("mnuFileClose"));
  EXPECT_NE(Active(), nullptr);
  EXPECT_EQ(services.Boxes().back().text, editor::ClosePromptText(QStringLiteral("[Untitled]")));
}

TEST_F(ViewCommandTest, AFailedWriteAfterYesLeavesTheDocumentChanged) {
  const QString path = SavedDocument(QStringLiteral("old"));
  // With its folder gone the path can no longer be written. This has to come after SavedDocument,
  // which needs the folder for its own save, and it is asserted because otherwise the save would
  // simply succeed.
  ASSERT_TRUE(QDir(QFileInfo(path).path()).removeRecursively());
  Active()->txtDocument()->SetText(QStringLiteral("new"));
  services.QueueMsgBox(platform::vbYes);
  Click(QStringLiteral("mnuViewIE"));
  ASSERT_EQ(services.Boxes().size(), 2u);  // the question, then the write's error
  EXPECT_EQ(services.Boxes()[1].style, 48);
  EXPECT_TRUE(Active()->IsChanged());
  // As after a cancelled Save As, the failed save does not hold back the view itself.
  EXPECT_EQ(OutsideViews().size(), 1u);
}

TEST_F(ViewCommandTest, TheOutsideViewHandsTheSavedFileToTheDesktopFromTheRootFolder) {
  const QString path = SavedDocument(QStringLiteral("<P>x</P>"));
  Active()->Tag = QStringLiteral("0");
  Click(QStringLiteral("mnuViewIE"));
  EXPECT_TRUE(services.Boxes().empty());
  ASSERT_EQ(OutsideViews().size(), 1u);
  EXPECT_EQ(OutsideViews()[0].text, path);
  EXPECT_EQ(OutsideViews()[0].title, QStringLiteral("/"));  // the working folder
  EXPECT_FALSE(Active()->IsChanged());
  // The built-in window must stay out of this command altogether, not merely hidden.
  EXPECT_FALSE(browser->IsLoaded());
}

TEST_F(ViewCommandTest, TheToolbarsViewButtonRunsTheBuiltInView) {
  const QString path = SavedDocument(QStringLiteral("<P>toolbar</P>"));
  Active()->txtDocument()->SetText(QStringLiteral("<P>changed</P>"));
  platform::KeyedToolbar* toolbar = Main().Toolbar1();
  QAction* view = nullptr;
  // Buttons are numbered from 1, so the last index is ButtonCount() itself. Looking the button up
  // by its key keeps the test independent of the order on the toolbar.
  for (int index = 1; index <= toolbar->ButtonCount(); ++index)
    if (toolbar->Key(index).compare(QLatin1String("view"), Qt::CaseInsensitive) == 0) view = toolbar->Button(index);
  ASSERT_NE(view, nullptr);
  services.QueueMsgBox(platform::vbYes);
  QString address;
  // View would click the menu command, and here the toolbar's action is under test, so the modal
  // action is queued by hand. It must close the view itself, or trigger() would not come back.
  platform::Form::QueueModalAction([&](platform::Form&) {
    address = State()[QStringLiteral("address")].toString();
    browser->ClickButton(1);
  });
  view->trigger();
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, SaveFirstQuestion());
  EXPECT_EQ(address, path);
  EXPECT_TRUE(ReadBytes(path).startsWith("<P>changed</P>"));
}

TEST_F(ViewCommandTest, TheHistoryOutlivesAHiddenViewAndGoesWithAnUnload) {
  const QString path = SavedDocument(QStringLiteral("<P>twice</P>"));
  View([&] { ASSERT_TRUE(WaitForFirstLoad(0)); });  // closed by the right arrow
  // The right arrow only hides the window, so its process is still there to give its number and
  // its state.
  const qint64 pid = browser->HelperPid();
  EXPECT_EQ(Strings(State()[QStringLiteral("history")]), QStringList{path});

  // The same document again: the window is still loaded, no second entry.
  QStringList during;
  View([&] {
    // Waiting for the first load would not do here, as the completions counted during the first
    // view already satisfy it. Visibility belongs to this showing alone.
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) { return s[QStringLiteral("visible")].toBool(); }));
    during = Strings(State()[QStringLiteral("history")]);
    browser->CloseBox();
    // The close box is handled in the other process, so the blocker goes a moment later. Once it
    // is down, View finds nothing showing and does not press the right arrow as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Showing(); }, kPatienceMs));
  });
  EXPECT_EQ(during, QStringList{path});
  ASSERT_TRUE(browser->IsLoaded());
  // A different process shows that the close box really unloaded the window and that it was loaded
  // afresh afterwards, hence the empty history.
  EXPECT_NE(browser->HelperPid(), pid);
  EXPECT_TRUE(Strings(State()[QStringLiteral("history")]).isEmpty());
}

TEST_F(ViewCommandTest, TheEditorsWindowsTakeNoInputWhileTheViewLasts) {
  SavedDocument(QStringLiteral("<P>modal</P>"));
  // Input as the window system delivers it, where modality applies: a
  // click on the toolbar's new button.
  QWidget* newButton = Main().Toolbar1()->widgetForAction(Main().Toolbar1()->Button(1));
  ASSERT_NE(newButton, nullptr);
  QWindow* frame = Main().Frame()->windowHandle();
  // The click goes to the frame's window, so the button's centre is converted to the frame's
  // coordinates.
  const QPoint onNewButton = newButton->mapTo(Main().Frame(), newButton->rect().center());
  // Starts as true so that the check below fails if the callback never gets as far as reading the
  // real value.
  bool choiceShown = true;
  QWidget* modal = nullptr;
  View([&] {
    modal = QApplication::activeModalWidget();
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, onNewButton);
    choiceShown = Main().frmChoice().IsVisible();
  });
  EXPECT_EQ(modal, browser->WindowIfLoaded());
  EXPECT_FALSE(choiceShown);
  // Afterwards the editor takes input again, by the same road.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The same click at the same point now works, which rules out that it was without effect during
  // the view merely because it missed the button.
  QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, onNewButton);
  EXPECT_TRUE(Main().frmChoice().IsVisible());
}

TEST_F(ViewCommandTest, TheEditorsProcessNeverMapsTheBrowserEngine) {
  // An engine linked into the editor would already show here. The checks during and after the view
  // catch one that is loaded only when a page is shown.
  EXPECT_EQ(WebEngineMappings(), QStringList());
  SavedDocument(QStringLiteral("<P>engine</P>"));
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    EXPECT_EQ(WebEngineMappings(), QStringList());
  });
  EXPECT_EQ(WebEngineMappings(), QStringList());
}

TEST_F(ViewCommandTest, KillingTheBrowserProcessDuringAViewLeavesTheEditorAndItsDocuments) {
  SavedDocument(QStringLiteral("<P>first</P>"));
  // A second document, with unsaved work in it.
  Click(QStringLiteral("mnuFileNew"));
  QWidget* choice = Main().frmChoice().Window();
  choice->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
  choice->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  Active()->txtDocument()->SetText(QStringLiteral("unsaved work"));
  const auto documents = Main().Documents().size();
  Main().MdiArea()->setActiveSubWindow(Main().Documents().front()->SubWindow());
  ASSERT_FALSE(Active()->IsChanged());

  qint64 pid = 0;
  View([&] {
    pid = SignalShownHelper(SIGKILL);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Showing(); }, kPatienceMs));
  });
  EXPECT_EQ(Main().Documents().size(), documents);
  EXPECT_EQ(Main().Documents().back()->txtDocument()->Text(), QStringLiteral("unsaved work"));
  EXPECT_TRUE(Main().Documents().back()->IsChanged());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // As after an unload: the steps after the view loaded the window again.
  ASSERT_TRUE(browser->IsLoaded());
  EXPECT_NE(browser->HelperPid(), pid);
  // And the next view works.
  View([&] { EXPECT_TRUE(WaitForState([](const QJsonObject& s) { return s[QStringLiteral("visible")].toBool(); })); });
}

bool ProcessIsGone(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Counts the paintings of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(ViewCommandTest, AHelperThatNeverAnswersIsEndedOnceAndTheEditorPaintsMeanwhile) {
  SavedDocument(QStringLiteral("<P>no answer</P>"));
  const QString log = MakeTempFolder(QStringLiteral("fake")) + QStringLiteral("/starts");
  qputenv("QUILLO_FAKE_HELPER_LOG", QFile::encodeName(log));
  browser->helperProgram = QStringLiteral(QUILLO_BUILD_DIR "/tests/quillo_silent_browser");
  browser->loadTimeoutMs = 1500;
  // While the command waits for the helper, the document is asked to
  // repaint: the painting must happen then, not after.
  QWidget* area = Active()->txtDocument()->viewport();
  PaintCounter counter(area);
  bool inCommand = false;
  int paintsBefore = -1;
  int paintsDuring = -1;
  QTimer asks;
  asks.setInterval(100);
  QObject::connect(&asks, &QTimer::timeout, [&] {
    if (!inCommand) return;
    if (paintsBefore < 0) paintsBefore = counter.paints;
    paintsDuring = counter.paints;
    area->update();
  });
  asks.start();
  inCommand = true;
  Click(QStringLiteral("mnuViewBrowser"));
  inCommand = false;
  qunsetenv("QUILLO_FAKE_HELPER_LOG");

  EXPECT_GT(paintsDuring, paintsBefore) << "the editor did not paint while it waited";
  // One helper for the whole command, ended by its pid; the window counts
  // as unloaded and nothing is shown.
  const QList<QByteArray> starts = ReadBytes(log).trimmed().split('\n');
  ASSERT_EQ(starts.size(), 1) << ReadBytes(log).toStdString();
  killedHelpers.insert(starts[0].toLongLong());
  EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessIsGone(starts[0].toLongLong()); }, kPatienceMs));
  EXPECT_FALSE(browser->IsLoaded());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(Active()->IsChanged());

  // The next View tries again, with a helper that answers.
  browser->helperProgram = QStringLiteral(QUILLO_BUILD_DIR "/quillo-browser");
  View([&] { EXPECT_TRUE(WaitForState([](const QJsonObject& s) { return s[QStringLiteral("visible")].toBool(); })); });
  EXPECT_TRUE(browser->IsLoaded());
}

TEST_F(ViewCommandTest, AHelperStoppedDuringAViewIsEndedAndTheEditorTakesInputAgain) {
  SavedDocument(QStringLiteral("<P>stopped</P>"));
  browser->answerTimeoutMs = 1500;
  QWidget* newButton = Main().Toolbar1()->widgetForAction(Main().Toolbar1()->Button(1));
  QWindow* frame = Main().Frame()->windowHandle();
  const QPoint onNewButton = newButton->mapTo(Main().Frame(), newButton->rect().center());
  qint64 pid = 0;
  bool ended = false;
  View([&] {
    pid = SignalShownHelper(SIGSTOP);
    ASSERT_GT(pid, 0);
    ended = QTest::qWaitFor([&] { return !Showing(); }, kPatienceMs);
  });
  ASSERT_TRUE(ended) << "the view of a stopped helper never ended";
  EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessIsGone(pid); }, kPatienceMs));
  // Counted as unloaded, and not started again by the steps after the view.
  EXPECT_FALSE(browser->IsLoaded());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, onNewButton);
  EXPECT_TRUE(Main().frmChoice().IsVisible());
}

TEST_F(ViewCommandTest, TheMainWindowsUnloadEndsTheBrowserProcess) {
  SavedDocument(QStringLiteral("<P>bye</P>"));
  View([&] { ASSERT_TRUE(WaitForFirstLoad(0)); });
  // Kept now, because after the exit there is no loaded window left to ask.
  const qint64 pid = browser->HelperPid();
  ASSERT_GT(pid, 0);
  Click(QStringLiteral("mnuFileExit"));
  EXPECT_FALSE(browser->IsLoaded());
  // The scripted services count the request to end the program instead of carrying it out, which
  // is why the test can go on.
  EXPECT_GT(services.endProgramCalls, 0);
  // Signal 0 delivers nothing and only asks whether the process exists. A process that has ended
  // but has not been waited for still counts as existing, so the editor must also collect its
  // child.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }, kPatienceMs));
}

TEST_F(ViewCommandTest, DestroyingTheProgramWithTheBrowserWindowLoadedEndsTheHelperCleanly) {
  SavedDocument(QStringLiteral("<P>gone</P>"));
  View([&] { ASSERT_TRUE(WaitForFirstLoad(0)); });
  // Stepped aside: the window and its helper are still there.
  ASSERT_TRUE(browser->IsLoaded());
  const qint64 pid = browser->HelperPid();
  ASSERT_GT(pid, 0);
  browser = nullptr;
  app.reset();
  // The helper has ended by the time the program is gone, by itself and
  // well (the fixture's teardown looks at how).
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
  ASSERT_EQ(helperEnds.size(), 1u);
  EXPECT_EQ(helperEnds[0].status, QProcess::NormalExit);
  EXPECT_EQ(helperEnds[0].code, 0);
}

// Not a check: a picture of the browser window showing a saved document,
// for people to look at. Runs on a real X display (Xvfb) when
// QUILLO_SCREENSHOT_DIR names the folder for it:
//   QUILLO_SCREENSHOT_DIR=/work/screens QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1024x768x24"
//     tests/test_browser_view --gtest_filter=*Screenshot*
TEST_F(ViewCommandTest, ScreenshotOfASavedDocumentInTheBrowserWindow) {
  const QString folder = qEnvironmentVariable("QUILLO_SCREENSHOT_DIR");
  // Both conditions are needed: a folder to write to and a real screen to grab from. GTEST_SKIP
  // returns from the test, so nothing below runs otherwise.
  if (folder.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "set QUILLO_SCREENSHOT_DIR and run on an X display";
  SavedDocument(QStringLiteral(
      "<HTML>\r\n<HEAD><TITLE>My first page</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFF0\">\r\n"
      "<CENTER><H1>Welcome to my page</H1></CENTER>\r\n<P>Written by hand in <B>Quillo</B>, "
      "<I>saved</I> and viewed in its own browser window.</P>\r\n<HR>\r\n<UL><LI>Bold: <B>bold</B></LI>"
      "<LI>Italics: <I>italics</I></LI><LI>Underline: <U>underline</U></LI></UL>\r\n"
      "<P><FONT COLOR=\"#CC0000\">Some red text</FONT> and a <A HREF=\"page.htm\">link</A>.</P>\r\n"
      "</BODY>\r\n</HTML>"));
  QImage shot;
  QRect frame;
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // With a window manager the window is maximised once it has been mapped.
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) {
      // The flag alone is not enough, since the layout can lag behind it. A width above the
      // designed 9480 shows that the window has really grown.
      return s[QStringLiteral("maximized")].toBool() && s[QStringLiteral("scale")].toArray()[0].toInt() > 9480;
    })) << QJsonDocument(State()).toJson().toStdString();
    const QJsonArray place = State()[QStringLiteral("frame")].toArray();
    frame = QRect(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
    // The page is drawn a moment after its load completes: wait until the
    // heading's dark pixels are on the screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The window belongs to another process, so the whole screen is grabbed and then cut
          // down to the frame the helper reported.
          shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(frame);
          int dark = 0;
          // Every second pixel in each direction is sampled, leaving out the top 80 rows. For a
          // 1024x768 frame that is 344 rows of 512 samples, of which more than 200 must be darker
          // than grey level 64.
          for (int y = 80; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 64;
          return dark > 200;
        },
        kPatienceMs));
  });
  // The picture stays null if the callback stopped before its first grab.
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(folder + QStringLiteral("/browser_window.png")));
}

}  // namespace
