// Keys typed while the editor waits for a browser helper that never answers
// reach the document once the wait is over: they come through the X server,
// as a user types them, on a desktop of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "browser_preview/web_browser_form.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

constexpr int kPatienceMs = 60000;

class DesktopBrowserWait : public AppTest {};

TEST_F(DesktopBrowserWait, KeysTypedWhileTheEditorWaitsForASilentHelperAreKeptForTheDocument) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "no xdotool";
  StartWith(2);
  platform::TextBox* box = Active()->txtDocument();
  box->SetText(QStringLiteral("<P>page</P>"));
  // The queued path answers Save As, so the document is saved and unchanged before the browser is
  // asked for.
  services.QueueFile(MakeTempFolder(QStringLiteral("docs")) + QStringLiteral("/page.htm"));
  Click(QStringLiteral("mnuFileSaveAs"));
  ASSERT_FALSE(Active()->IsChanged());
  QMainWindow* frame = Main().Frame();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  box->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, kPatienceMs));

  auto* browser = qobject_cast<browser_preview::WebBrowserForm*>(Main().frmWebBrowser);
  ASSERT_NE(browser, nullptr);
  browser->helperProgram = QStringLiteral(QUILLO_BUILD_DIR "/tests/quillo_silent_browser");
  // The helper never answers, so this limit ends the wait after 3 seconds; the keys go in at 300
  // ms, well inside it.
  browser->loadTimeoutMs = 3000;
  bool inCommand = false;
  bool typedWhileWaiting = false;
  QTimer::singleShot(300, [&] {
    // The flag is true only while the command below runs. A timer that fires later types nothing,
    // and the assertion on typedWhileWaiting then fails, so the test cannot pass on keys sent
    // after the wait.
    if (!inCommand) return;
    typedWhileWaiting = QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("abc")}) == 0;
  });
  inCommand = true;
  Click(QStringLiteral("mnuViewBrowser"));
  inCommand = false;

  ASSERT_TRUE(typedWhileWaiting) << "the editor ran nothing while it waited";
  EXPECT_FALSE(browser->IsLoaded());
  // The keys may still be on their way through the event queue when the command returns, hence a
  // wait. They are expected ahead of the text that was already in the box.
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->Text() == QStringLiteral("abc<P>page</P>"); }, kPatienceMs))
      << box->Text().toStdString();
}

}  // namespace
