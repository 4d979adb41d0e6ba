// The browser window: its caption and history, its buttons, its download
// events and its layout, driven in the real helper process on local pages.
#include <QAccessible>
#include <QAction>
#include <QMainWindow>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include "browser_preview/common/browser_protocol.h"
#include "tests/support/file_faults.h"

#include "tests/test_browser_fixture.h"

using namespace browser_testing;

namespace {

// Each test starts with first.html as the open document and its plain path in first. The page's
// caption and history entry are compared with that path, while addresses reported by events and by
// the url field are compared with FileUrl(first).
class BrowserWindowTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    OpenDocument(Page("first.html"));
    first = Page("first.html");
  }
  QString first;
};

TEST_F(BrowserWindowTest, AFreshWindowIsCaptionedWebBrowserAndItsLoadUpdatesTheMainWindowsEnabling) {
  // Stale enabling that only SetContextSensitiveMenus puts right.
  Main().Menu(QStringLiteral("mnuFileClose"))->setEnabled(false);
  // No view is opened here, so the window is loaded but stays hidden. Load alone has to bring the
  // menu's enabling back, and the history and first panel must still be empty.
  browser->Load();
  ASSERT_TRUE(browser->IsLoaded());
  EXPECT_TRUE(Enabled(QStringLiteral("mnuFileClose")));
  const QJsonObject state = State();
  EXPECT_EQ(state[QStringLiteral("caption")].toString(), QStringLiteral("Web Browser"));
  EXPECT_TRUE(Strings(state[QStringLiteral("history")]).isEmpty());
  EXPECT_EQ(Strings(state[QStringLiteral("panels")]).value(0), QString());
  EXPECT_FALSE(state[QStringLiteral("visible")].toBool());
  // It counts among the loaded windows like any other.
  const auto loaded = platform::Form::LoadedForms();
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), browser), loaded.end());

  browser->SetAddressText(first);
  EXPECT_EQ(State()[QStringLiteral("caption")].toString(), first);
}

TEST_F(BrowserWindowTest, TheFirstCompletionAddsThePathOnceAndRefreshesOnce) {
  QJsonObject shown;
  std::deque<browser_preview::WebBrowserForm::Event> seen;
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // State and events are copied while the view is open. The steps after a view refresh a kept
    // page once more, so a count read later could be 2 instead of 1, with further download events.
    shown = State();
    seen = browser->events;
  });
  EXPECT_EQ(Strings(shown[QStringLiteral("history")]), QStringList{first});
  EXPECT_EQ(shown[QStringLiteral("caption")].toString(), first);
  EXPECT_EQ(shown[QStringLiteral("refreshes")].toInt(), 1);
  EXPECT_EQ(Strings(shown[QStringLiteral("panels")]).value(0), QStringLiteral("Transfer Complete"));
  EXPECT_TRUE(shown[QStringLiteral("visible")].toBool());
  EXPECT_TRUE(shown[QStringLiteral("maximized")].toBool());
  // Download begun, navigate complete with the address, download complete;
  // then the refresh: the two download events alone.
  std::vector<std::pair<QString, QString>> names;
  for (const auto& event : seen) names.emplace_back(event.name, event.argument);
  const std::vector<std::pair<QString, QString>> expected = {
      {QStringLiteral("DownloadBegin"), QString()},
      {QStringLiteral("NavigateComplete"), FileUrl(first)},
      {QStringLiteral("DownloadComplete"), QString()},
      {QStringLiteral("DownloadBegin"), QString()},
      {QStringLiteral("DownloadComplete"), QString()},
  };
  EXPECT_EQ(names, expected);
}

TEST_F(BrowserWindowTest, TypedAddressesJoinTheHistoryUnlessAlreadyThereInExactlyThatCase) {
  const QString second = FileUrl(Page("second.html"));
  QString upper = second;
  // Only the four letters of the scheme change, file to FILE, so the same page is asked for with a
  // text that differs in case alone.
  upper.replace(0, 4, QStringLiteral("FILE"));
  struct Step {
    QString typed;
    bool added;
    QStringList history;
  };
  const std::vector<Step> steps = {
      {second, true, {first, second}},          // a new address is appended, and refreshed once
      {upper, true, {first, second, upper}},    // differing only in case, it is another entry
      {second, false, {first, second, upper}},  // the same text again adds nothing and refreshes nothing
      {first, false, {first, second, upper}},
  };
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // The first page's own refresh is already counted. The four steps then expect totals of 2, 3,
    // 3 and 3.
    int refreshes = 1;
    for (const Step& step : steps) {
      const std::string name = step.typed.toStdString();
      // Both counts are read before the address is typed, because the waits below are for a total.
      // Read afterwards, they might already include this load, and the wait for one more would run
      // out.
      const int completes = Count("DownloadComplete");
      const int navigated = Count("NavigateComplete");
      browser->TypeAddress(step.typed, true, true);
      ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1)) << name;
      // A new entry's refresh is asked for before its own load reports
      // complete, so the count is final once that completion is in.
      ASSERT_TRUE(WaitForCount("DownloadComplete", completes + 1)) << name;
      if (step.added) ++refreshes;
      const QJsonObject state = State();
      EXPECT_EQ(Strings(state[QStringLiteral("history")]), step.history) << name;
      EXPECT_EQ(state[QStringLiteral("refreshes")].toInt(), refreshes) << name;
      EXPECT_EQ(state[QStringLiteral("caption")].toString(), step.typed) << name;
      // Let the refresh finish before the next address.
      if (step.added) {
        // An added entry brings two completions, its load's and its refresh's. Left unawaited, the
        // second would fall into the next step and satisfy that step's completes + 1 before its
        // own page was in.
        ASSERT_TRUE(WaitForCount("DownloadComplete", completes + 2)) << name;
      }
    }
  });
}

TEST_F(BrowserWindowTest, TheCaptionFollowsTheAddressTextAsItIsTyped) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // The last argument decides on Enter: with false the text is only typed, so navigations stays
    // at the 1 of the first page while the caption already reads abc.
    browser->TypeAddress(QStringLiteral("abc"), true, false);
    const QJsonObject state = State();
    EXPECT_EQ(state[QStringLiteral("caption")].toString(), QStringLiteral("abc"));
    EXPECT_EQ(state[QStringLiteral("navigations")].toInt(), 1);  // no Enter, no navigation
  });
}

TEST_F(BrowserWindowTest, EnterOnAnEmptyAddressNavigatesNowhereButStillSetsTheStopButton) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // The earlier state is kept because stopCalls may already hold entries from opening the first
    // page. The size has to grow by exactly one; looking at the last entry alone could pass on an
    // older idle.
    const QJsonObject before = State();
    browser->TypeAddress(QString(), true, true);
    const QJsonObject after = State();
    EXPECT_EQ(after[QStringLiteral("navigations")].toInt(), before[QStringLiteral("navigations")].toInt());
    // The panel reads "Transfer Complete": the call for the other state.
    EXPECT_EQ(Strings(after[QStringLiteral("stopCalls")]).size(), Strings(before[QStringLiteral("stopCalls")]).size() + 1);
    EXPECT_EQ(Strings(after[QStringLiteral("stopCalls")]).last(), QStringLiteral("idle"));
    EXPECT_FALSE(after[QStringLiteral("stopLit")].toBool());
  });
}

TEST_F(BrowserWindowTest, AnEntryPickedFromTheHistoryOpensWithEnter) {
  const QString second = Page("second.html");
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    int navigated = Count("NavigateComplete");
    browser->TypeAddress(second, true, true);
    ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1));
    // The navigation event does not show that the entry has joined the history, so the list's
    // length is awaited separately. The key presses below need both entries to be there.
    ASSERT_TRUE(WaitForState([&](const QJsonObject& s) { return Strings(s[QStringLiteral("history")]).size() == 2; }));
    // The list opened from the keyboard, the first entry picked, and Enter.
    navigated = Count("NavigateComplete");
    browser->PressKey(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) { return s[QStringLiteral("popup")].toBool(); }));
    // The second page is the current entry, index 1 of 2, so one Up moves to index 0. The Return
    // after it only takes the first path into the box; it needs another Return to open the page.
    browser->PressKey(Qt::Key_Up);
    browser->PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_TRUE(WaitForState([&](const QJsonObject& s) { return s[QStringLiteral("address")] == first; }));
    EXPECT_EQ(Count("NavigateComplete"), navigated);  // picking alone opens nothing
    browser->PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1));
    const QJsonObject state = State();
    EXPECT_EQ(state[QStringLiteral("url")].toString(), FileUrl(first));
    EXPECT_EQ(Strings(state[QStringLiteral("history")]), (QStringList{first, second}));
  });
}

TEST_F(BrowserWindowTest, TabReachesTheBarButtonsInTheirOrderAndSpaceOrEnterPressesThem) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // A click into the address box, then Tab after Tab.
    browser->TypeAddress(QString(), false, false);
    ASSERT_EQ(State()[QStringLiteral("focus")].toString(), QStringLiteral("cboAddress"));
    for (int id = 0; id < 5; ++id) {
      browser->PressKey(Qt::Key_Tab);
      EXPECT_EQ(State()[QStringLiteral("focus")].toString(), QStringLiteral("FlatBarButton%1").arg(id));
    }
    // Shift+Tab goes back along them, and Tab from the last into the page.
    browser->PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(State()[QStringLiteral("focus")].toString(), QStringLiteral("FlatBarButton3"));
    // From button 3 the first Tab returns to button 4 and the second leaves the bar. The check is
    // only that the focus is then on neither a bar button nor the address box, whatever holds it
    // in the page.
    browser->PressKey(Qt::Key_Tab);
    browser->PressKey(Qt::Key_Tab);
    const QString page = State()[QStringLiteral("focus")].toString();
    EXPECT_FALSE(page.startsWith(QLatin1String("FlatBar")) || page == QLatin1String("cboAddress")) << page.toStdString();

    // Space on the refresh button, Enter on the home button.
    browser->TypeAddress(QString(), false, false);
    for (int tab = 0; tab < 4; ++tab) browser->PressKey(Qt::Key_Tab);
    ASSERT_EQ(State()[QStringLiteral("focus")].toString(), QStringLiteral("FlatBarButton3"));
    const int refreshes = State()[QStringLiteral("refreshes")].toInt();
    browser->PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(State()[QStringLiteral("refreshes")].toInt(), refreshes + 1);
    browser->PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // The refresh started by Space may still be running, but a refresh brings no NavigateComplete,
    // so the next one belongs to the home page.
    const int navigated = Count("NavigateComplete");
    browser->PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1));
    EXPECT_EQ(State()[QStringLiteral("address")].toString(), browser->homeAddress);

    // Enter on the right arrow ends the view.
    browser->PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(State()[QStringLiteral("focus")].toString(), QStringLiteral("FlatBarButton1"));
    browser->PressKey(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Showing(); }, kPatienceMs));
  });
  EXPECT_FALSE(State()[QStringLiteral("visible")].toBool());
}

TEST_F(BrowserWindowTest, AScreenReaderFindsAWindowAndNamedButtons) {
  browser->Load();
  browser->SetAddressText(first);
  const QJsonObject state = State();
  // A window (a frame to the desktop's screen readers) named by its
  // caption, not a filler.
  EXPECT_EQ(state[QStringLiteral("role")].toInt(), static_cast<int>(QAccessible::Window));
  EXPECT_EQ(state[QStringLiteral("name")].toString(), first);
  // The position in this list is the button's number. Numbers 0 and 1 share a name since both lead
  // back to the editor.
  const QStringList names = {QStringLiteral("Back to the editor"), QStringLiteral("Back to the editor"),
                             QStringLiteral("Home page"), QStringLiteral("Refresh"), QStringLiteral("Stop")};
  const QJsonArray buttons = state[QStringLiteral("buttons")].toArray();
  ASSERT_EQ(buttons.size(), 5);
  for (int id = 0; id < 5; ++id) {
    const QJsonObject button = buttons[id].toObject();
    EXPECT_EQ(button[QStringLiteral("name")].toString(), names[id]) << id;
    EXPECT_EQ(button[QStringLiteral("role")].toInt(), static_cast<int>(QAccessible::Button)) << id;
    EXPECT_TRUE(button[QStringLiteral("focusable")].toBool()) << id;
  }
}

TEST_F(BrowserWindowTest, TheBackButtonOnTheFirstPageOnlyStepsAsideKeepingTheWindowAndItsHistory) {
  qint64 pid = 0;
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    // The helper's process id stands for the identity of the window: the same id after the view
    // means the window was kept, a different one that it was loaded anew.
    pid = browser->HelperPid();
    browser->ClickButton(0);
  });
  ASSERT_TRUE(browser->IsLoaded());
  EXPECT_EQ(browser->HelperPid(), pid);
  const QJsonObject state = State();
  EXPECT_FALSE(state[QStringLiteral("visible")].toBool());
  EXPECT_EQ(Strings(state[QStringLiteral("history")]), QStringList{first});
  EXPECT_TRUE(Main().Frame()->isVisible());
  // After the view: a refresh of the page kept, and the stop button's
  // state used while a page opens.
  EXPECT_EQ(Strings(state[QStringLiteral("stopCalls")]).last(), QStringLiteral("opening"));
  // One refresh came with the first completion. The second follows the view and may be counted
  // only after View has returned, hence a wait instead of a plain check.
  EXPECT_TRUE(WaitForState([](const QJsonObject& s) { return s[QStringLiteral("refreshes")].toInt() == 2; }));
}

TEST_F(BrowserWindowTest, TheBackButtonAfterAnotherPageGoesBackAndUnloadsTheWindow) {
  qint64 pid = 0;
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    pid = browser->HelperPid();
    const int navigated = Count("NavigateComplete");
    browser->TypeAddress(Page("second.html"), true, true);
    ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1));
    // A second page has been reached, so the same button 0 that keeps the window on the first page
    // now goes back and unloads it.
    browser->ClickButton(0);
  });
  EXPECT_TRUE(Main().Frame()->isVisible());
  // The unloaded window was loaded again, hidden, by the steps after the
  // view: a new window with an empty history and no page.
  ASSERT_TRUE(browser->IsLoaded());
  EXPECT_NE(browser->HelperPid(), pid);
  const QJsonObject state = State();
  EXPECT_FALSE(state[QStringLiteral("visible")].toBool());
  EXPECT_TRUE(Strings(state[QStringLiteral("history")]).isEmpty());
  EXPECT_EQ(state[QStringLiteral("caption")].toString(), QStringLiteral("Web Browser"));
  EXPECT_EQ(state[QStringLiteral("url")].toString(), QString());
  // The list holds one call in all, the one made after the view. Entries from the first window
  // would show here if its state had been carried over.
  EXPECT_EQ(Strings(state[QStringLiteral("stopCalls")]), QStringList{QStringLiteral("opening")});
}

TEST_F(BrowserWindowTest, TheRightArrowAndAnyOtherNumberStepAsideKeepingTheWindow) {
  // Number 1 is the right arrow; 7 matches none of the five buttons, numbered 0 to 4, and has to
  // be handled like the arrow.
  for (int id : {1, 7}) {
    qint64 pid = 0;
    View([&] {
      // The second round meets the window kept by the first, whose history already has its entry,
      // so this wait is met at once. Waiting for the history works for a fresh window and for a
      // kept one.
      ASSERT_TRUE(WaitForState([](const QJsonObject& s) { return !Strings(s[QStringLiteral("history")]).isEmpty(); }));
      pid = browser->HelperPid();
      browser->ClickButton(id);
    });
    ASSERT_TRUE(browser->IsLoaded()) << id;
    EXPECT_EQ(browser->HelperPid(), pid) << id;
    const QJsonObject state = State();
    EXPECT_FALSE(state[QStringLiteral("visible")].toBool()) << id;
    EXPECT_EQ(Strings(state[QStringLiteral("history")]), QStringList{first}) << id;
    EXPECT_TRUE(Main().Frame()->isVisible()) << id;
  }
}

TEST_F(BrowserWindowTest, TheHomeButtonOpensTheHomeAddressWhichJoinsTheHistoryOnceComplete) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    const int navigated = Count("NavigateComplete");
    browser->ClickButton(2);
    EXPECT_EQ(State()[QStringLiteral("caption")].toString(), browser->homeAddress);
    ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1));
    // The search runs from the newest event backwards, because download events may follow the
    // navigation, and an earlier NavigateComplete belongs to the first page.
    const auto navigation = std::find_if(browser->events.rbegin(), browser->events.rend(), [](const auto& event) {
      return event.name == QLatin1String("NavigateComplete");
    });
    EXPECT_EQ(navigation->argument, browser->homeAddress);
    EXPECT_EQ(Strings(State()[QStringLiteral("history")]), (QStringList{first, browser->homeAddress}));
  });
}

TEST_F(BrowserWindowTest, RefreshReloadsThePageWithOnlyTheDownloadEvents) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    const int navigated = Count("NavigateComplete");
    const int begins = Count("DownloadBegin");
    const int completes = Count("DownloadComplete");
    browser->ClickButton(3);
    ASSERT_TRUE(WaitForCount("DownloadComplete", completes + 1));
    EXPECT_EQ(Count("DownloadBegin"), begins + 1);
    EXPECT_EQ(Count("NavigateComplete"), navigated);
    // One refresh comes from the first load and one from the button.
    EXPECT_EQ(State()[QStringLiteral("refreshes")].toInt(), 2);
  });
}

TEST_F(BrowserWindowTest, StopEndsAPageThatIsStillOpening) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    const int navigated = Count("NavigateComplete");
    const int completes = Count("DownloadComplete");
    // Enter and the stop button arrive together: the second page is
    // stopped before anything of it is shown.
    browser->TypeAddress(Page("second.html"), true, true);
    browser->ClickButton(4);
    // The refresh acts on the first page, which is still in place, and gives the test a completion
    // to wait for. Without it, an unchanged NavigateComplete count could merely mean that the
    // second page had not come in yet.
    browser->ClickButton(3);
    ASSERT_TRUE(WaitForCount("DownloadComplete", completes + 1));
    EXPECT_EQ(Count("NavigateComplete"), navigated);
    const QJsonObject state = State();
    EXPECT_EQ(state[QStringLiteral("url")].toString(), FileUrl(first));
    EXPECT_EQ(Strings(state[QStringLiteral("history")]), QStringList{first});
  });
}

TEST_F(BrowserWindowTest, RestoredToItsDesignedSizeTheBrowserControlGetsTheRestOfTheWindow) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    browser->RestoreTo(9480, 6450);
    // Leaving the maximized state and reaching the new size are awaited one after the other before
    // the layout is read; in between, the control could still have its old measures.
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) { return !s[QStringLiteral("maximized")].toBool(); }));
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) {
      return s[QStringLiteral("scale")].toArray() == QJsonArray{9480, 6450};
    }));
    const QJsonObject state = State();
    // The control starts 960 down and is 5240 high, so it ends at 6200 of 6450; its width is 10
    // short of 9480. The pixel size fits 15 units to a pixel with the fraction dropped: 9470 / 15
    // = 631.3 and 5240 / 15 = 349.3.
    EXPECT_EQ(state[QStringLiteral("browser")].toArray(), (QJsonArray{0, 960, 9470, 5240}));
    EXPECT_EQ(state[QStringLiteral("browserPixels")].toArray(), (QJsonArray{631, 349}));
  });
}

TEST_F(BrowserWindowTest, TheCloseBoxUnloadsTheWindowAndTheViewsLastStepsLoadItAgainHidden) {
  qint64 pid = 0;
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    pid = browser->HelperPid();
    browser->CloseBox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Showing(); }, kPatienceMs));
  });
  ASSERT_TRUE(browser->IsLoaded());
  EXPECT_NE(browser->HelperPid(), pid);
  const QJsonObject state = State();
  EXPECT_FALSE(state[QStringLiteral("visible")].toBool());
  EXPECT_TRUE(Strings(state[QStringLiteral("history")]).isEmpty());
}

TEST_F(BrowserWindowTest, APageShowsItsOwnPicturesStylesFramesAndLinksButItsScriptReadsNoFile) {
  // Beside the page: its picture, its style sheet, a page it shows in a
  // frame, the page it links to and a file of the user's; and another file
  // of the user's elsewhere.
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(Page("picture.png")));
  ASSERT_TRUE(WriteBytes(Page("style.css"), "#probe { width: 123px; }\n"));
  ASSERT_TRUE(WriteBytes(Page("frame.html"), "<HTML><BODY>FRAMED page</BODY></HTML>\n"));
  ASSERT_TRUE(WriteBytes(Page("secret.txt"), "SECRET beside the page\n"));
  const QString elsewhere = MakeTempFolder(QStringLiteral("elsewhere")) + QStringLiteral("/secret.txt");
  ASSERT_TRUE(WriteBytes(elsewhere, "SECRET elsewhere\n"));
  // Once loaded, the page follows its link with what it found in the query.
  const QByteArray probe = R"(<HTML><HEAD><LINK REL="stylesheet" HREF="style.css"></HEAD>
<BODY><IMG ID="picture" SRC="picture.png"><DIV ID="probe">probe</DIV>
<A ID="next" HREF="second.html">next</A>
<SCRIPT>
function Request(address) {
  try {
    var request = new XMLHttpRequest();
    request.open('GET', address, false);
    request.send();
    return request.responseText.indexOf('SECRET') >= 0 ? 'read' : 'blocked';
  } catch (e) {
    return 'blocked';
  }
}
function Frame(address, marker, done) {
  var frame = document.createElement('iframe');
  frame.onload = function () {
    var text = '';
    try { text = frame.contentDocument.body.innerText; } catch (e) {}
    done(text.indexOf(marker) >= 0 ? 'shown' : 'blocked');
  };
  frame.src = address;
  document.body.appendChild(frame);
}
window.onload = function () {
  var picture = document.getElementById('picture');
  var found = [picture.complete && picture.naturalWidth == 7 ? 'picture' : 'nopicture',
               getComputedStyle(document.getElementById('probe')).width == '123px' ? 'style' : 'nostyle',
               Request('secret.txt'), Request(')" + QUrl::fromLocalFile(elsewhere).toEncoded() + R"(')];
  Frame('frame.html', 'FRAMED', function (page) {
    Frame('secret.txt', 'SECRET', function (secret) {
      var next = document.getElementById('next');
      next.href = 'second.html?' + found.concat([page, secret]).join('-');
      next.click();
    });
  });
};
</SCRIPT></BODY></HTML>
)";
  ASSERT_TRUE(WriteBytes(Page("probe.html"), probe));
  OpenDocument(Page("probe.html"));
  QUrl reached;
  View([&] {
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) {
      return s[QStringLiteral("url")].toString().contains(QLatin1String("second.html?"));
    }));
    reached = QUrl(State()[QStringLiteral("url")].toString());
  });
  EXPECT_EQ(reached.adjusted(QUrl::RemoveQuery), QUrl::fromLocalFile(Page("second.html")));
  // Picture, style sheet and framed page shown; both reads and the framed
  // file refused.
  EXPECT_EQ(reached.query().toStdString(), "picture-style-blocked-blocked-shown-blocked");
}

TEST(BrowserHelper, ALineLongerThanAnyMessageEndsTheHelper) {
  QProcess helper;
  helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // There is no fixture and no editor here: the test plays the editor's part itself, writing
  // messages to the helper's standard input and reading its replies from standard output.
  helper.start(QStringLiteral(QUILLO_BUILD_DIR "/quillo-browser"), QStringList());
  ASSERT_TRUE(helper.waitForStarted(kPatienceMs));
  helper.write(browser_protocol::Encode(QJsonObject{{"op", "load"}, {"id", 1}}));
  // The reply to message 1 is known by its "re":1. It is awaited first, so that the helper has a
  // window loaded that it can report as unloaded at the end.
  QByteArray said;
  while (!said.contains("\"re\":1") && helper.waitForReadyRead(kPatienceMs)) said += helper.readAllStandardOutput();
  ASSERT_TRUE(said.contains("\"re\":1")) << "the helper did not load its window";
  // Far more than any message, with no line break: the helper ends, as it
  // does when the editor goes, instead of gathering it without end.
  const QByteArray piece(64 * 1024, 'x');
  // Four times the longest allowed line passes the limit with room to spare, in pieces of 65536
  // bytes. The loop stops early once the helper is gone, as nothing would read the rest.
  for (qsizetype sent = 0; sent < 4 * browser_protocol::LineReader::kLongestLine; sent += piece.size()) {
    if (helper.state() != QProcess::Running) break;
    helper.write(piece);
    helper.waitForBytesWritten(kPatienceMs);
  }
  // waitForFinished returns false for a process that has already ended, so the state is asked
  // first.
  EXPECT_TRUE(helper.state() == QProcess::NotRunning || helper.waitForFinished(kPatienceMs));
  // A normal exit and the word unloaded in the remaining output show that the helper put its
  // window away in order instead of crashing.
  EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
  const QByteArray rest = helper.readAllStandardOutput();
  EXPECT_TRUE(rest.contains("unloaded")) << rest.toStdString();
}

}  // namespace
