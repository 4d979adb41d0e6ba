// The browser window: its caption and history, its buttons, its download
// events and its layout, driven in the real helper process on local pages.
#include <QAction>
#include <QMainWindow>

#include "tests/test_browser_fixture.h"

using namespace browser_testing;

namespace {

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
    int refreshes = 1;
    for (const Step& step : steps) {
      const std::string name = step.typed.toStdString();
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
        ASSERT_TRUE(WaitForCount("DownloadComplete", completes + 2)) << name;
      }
    }
  });
}

TEST_F(BrowserWindowTest, TheCaptionFollowsTheAddressTextAsItIsTyped) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
    browser->TypeAddress(QStringLiteral("abc"), true, false);
    const QJsonObject state = State();
    EXPECT_EQ(state[QStringLiteral("caption")].toString(), QStringLiteral("abc"));
    EXPECT_EQ(state[QStringLiteral("navigations")].toInt(), 1);  // no Enter, no navigation
  });
}

TEST_F(BrowserWindowTest, EnterOnAnEmptyAddressNavigatesNowhereButStillSetsTheStopButton) {
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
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

TEST_F(BrowserWindowTest, TheBackButtonOnTheFirstPageOnlyStepsAsideKeepingTheWindowAndItsHistory) {
  qint64 pid = 0;
  View([&] {
    ASSERT_TRUE(WaitForFirstLoad(0));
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
  EXPECT_EQ(Strings(state[QStringLiteral("stopCalls")]), QStringList{QStringLiteral("opening")});
}

TEST_F(BrowserWindowTest, TheRightArrowAndAnyOtherNumberStepAsideKeepingTheWindow) {
  for (int id : {1, 7}) {
    qint64 pid = 0;
    View([&] {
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
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) { return !s[QStringLiteral("maximized")].toBool(); }));
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) {
      return s[QStringLiteral("scale")].toArray() == QJsonArray{9480, 6450};
    }));
    const QJsonObject state = State();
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

}  // namespace
