#pragma once

// The browser window tests' fixture: a whole program on scripted services
// whose browser window runs in the real helper process, built beside the
// editor in the build tree, on Qt's offscreen platform. Pages are small
// files copied into a temporary folder and opened by file URL; the home
// button goes to one of them, so nothing reaches the network.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <functional>
#include <set>
#include <vector>

#include "browser_preview/web_browser_form.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/form.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

namespace browser_testing {

// Generous: a cold start of the browser engine on a busy machine is slow.
// Only ever a limit on waiting for something that must happen.
inline constexpr int kPatienceMs = 60000;

inline QStringList Strings(const QJsonValue& value) {
  QStringList result;
  for (const QJsonValue& item : value.toArray()) result << item.toString();
  return result;
}

class BrowserTest : public testing_support::AppTest {
 protected:
  static void SetUpTestSuite() {
    // Should anything ask for a page on the web after all, it goes to a
    // port where nothing listens.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--proxy-server=127.0.0.1:9");
  }

  void SetUp() override {
    AppTest::SetUp();
    browser = qobject_cast<browser_preview::WebBrowserForm*>(Main().frmWebBrowser);
    ASSERT_NE(browser, nullptr);
    browser->helperProgram = QStringLiteral(QUILLO_BUILD_DIR "/quillo-browser");
    pages = MakeTempFolder(QStringLiteral("pages"));
    for (const char* name : {"first.html", "second.html", "home.html"})
      QFile::copy(FixturePath(QStringLiteral("pages/%1").arg(QLatin1String(name))), Page(name));
    browser->homeAddress = QUrl::fromLocalFile(Page("home.html")).toString();
    QObject::connect(browser, &platform::Form::Loaded, &helperWatch, [this] { WatchHelpers(); });
  }

  void TearDown() override {
    // The helper ends with its window.
    if (browser && browser->IsLoaded()) browser->Unload();
    AppTest::TearDown();
    // Every helper has ended with the program, and ended well. One that a
    // sanitizer stops ends with a failure code, which the editor takes for
    // an unload like any other end.
    // One ended by its pid may go before its end is reported.
    std::set<qint64> ended;
    for (const HelperEnd& end : helperEnds) ended.insert(end.pid);
    for (const qint64 pid : startedHelpers)
      if (killedHelpers.count(pid) == 0) {
        EXPECT_EQ(ended.count(pid), 1u) << "the browser helper " << pid << " never ended";
      }
    for (const HelperEnd& end : helperEnds) {
      if (killedHelpers.count(end.pid) != 0) continue;
      EXPECT_TRUE(end.status == QProcess::NormalExit && end.code == 0)
          << "the browser helper " << end.pid << " ended by "
          << (end.status == QProcess::NormalExit ? "exit code " : "signal ") << end.code;
    }
  }

  // Notes how each helper process the browser window starts ends.
  void WatchHelpers() {
    for (QProcess* process : browser->findChildren<QProcess*>()) {
      // A retired one that has ended already is not this load's.
      if (process->property("quillo-watched").toBool() || process->state() == QProcess::NotRunning) continue;
      process->setProperty("quillo-watched", true);
      const qint64 pid = process->processId();
      startedHelpers.push_back(pid);
      QObject::connect(process, &QProcess::finished, &helperWatch,
                       [this, pid](int code, QProcess::ExitStatus status) { helperEnds.push_back({pid, code, status}); });
    }
  }
  struct HelperEnd {
    qint64 pid;
    int code;
    QProcess::ExitStatus status;
  };
  std::vector<HelperEnd> helperEnds;
  std::vector<qint64> startedHelpers;
  // Helpers the test killed itself, or had the editor end.
  std::set<qint64> killedHelpers;
  QObject helperWatch;

  QString Page(const char* name) const { return pages + QLatin1Char('/') + QLatin1String(name); }
  static QString FileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

  // A saved, unchanged document of a page, opened as the user opens it.
  void OpenDocument(const QString& path) {
    services.QueueFile(path);
    if (Main().IsLoaded())
      Click(QStringLiteral("mnuFileOpen"));
    else
      StartWith(3);
    ASSERT_NE(Active(), nullptr);
    ASSERT_EQ(Active()->Caption(), path);
  }

  // Runs View > "In Quillo's Browser Window"; inside runs while the window
  // is shown. Should inside stop early or leave the window up, the
  // right-arrow button closes the view, so the command always comes back.
  void View(const std::function<void()>& inside) {
    platform::Form::QueueModalAction([this, inside](platform::Form&) {
      inside();
      if (Showing()) browser->ClickButton(1);
    });
    Click(QStringLiteral("mnuViewBrowser"));
  }

  // The blocker that keeps the editor modal is up while a view lasts.
  bool Showing() const {
    QWidget* blocker = browser->WindowIfLoaded();
    return blocker && blocker->isVisible();
  }

  QJsonObject State() {
    std::optional<QJsonObject> state = browser->State();
    EXPECT_TRUE(state.has_value()) << "the browser window is not loaded";
    return state.value_or(QJsonObject());
  }

  int Count(const char* event) const { return browser->Count(QLatin1String(event)); }
  // Waits until the window has reported the event count times in all.
  bool WaitForCount(const char* event, int count) {
    return QTest::qWaitFor([&] { return Count(event) >= count; }, kPatienceMs);
  }
  // Waits until the state satisfies the condition.
  bool WaitForState(const std::function<bool(const QJsonObject&)>& condition) {
    return QTest::qWaitFor(
        [&] {
          const std::optional<QJsonObject> state = browser->State();
          return state && condition(*state);
        },
        kPatienceMs);
  }
  // The first showing of a page: it loads, joins the history and is loaded
  // once more by the refresh that follows.
  bool WaitForFirstLoad(int completesBefore) { return WaitForCount("DownloadComplete", completesBefore + 2); }

  // Sends a signal to the helper of the view being shown, once its first
  // page is in; the helper is then one the test ends, not one that must end
  // well. Its pid, or 0 when there was no helper to signal.
  qint64 SignalShownHelper(int signal) {
    if (!WaitForFirstLoad(0)) return 0;
    const qint64 pid = browser->HelperPid();
    if (pid <= 0) return 0;
    killedHelpers.insert(pid);
    ::kill(static_cast<pid_t>(pid), signal);
    return pid;
  }

  browser_preview::WebBrowserForm* browser = nullptr;
  QString pages;
};

}  // namespace browser_testing
