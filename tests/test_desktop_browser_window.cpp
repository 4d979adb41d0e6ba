// The browser window on a desktop of its own (a private X server with
// openbox): keys typed through the X server reach the address box, the
// window stays in front of the editor's main window and takes the keyboard
// back when the user turns to the editor, and Tab reaches the flat bar.
//
// With QUILLO_SCREENSHOT_DIR naming a folder, the tests also leave pictures
// of the screen there, for people to look at.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "tests/test_browser_fixture.h"

using namespace browser_testing;

namespace {

bool RunCommand(const QString& program, const QStringList& arguments, QString* output = nullptr) {
  QProcess process;
  process.start(program, arguments);
  const bool ran = process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
  if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  return ran;
}

// The window ids that an xprop property of type WINDOW holds, in order.
std::vector<quint32> WindowIds(const QStringList& xpropArguments) {
  std::vector<quint32> ids;
  QString text;
  if (!RunCommand(QStringLiteral("xprop"), xpropArguments, &text)) return ids;
  const qsizetype hash = text.indexOf(QLatin1Char('#'));
  if (hash < 0) return ids;
  for (const QString& part : text.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const quint32 id = part.trimmed().toUInt(&ok, 16);
    if (ok) ids.push_back(id);
  }
  return ids;
}

quint32 ActiveWindow() {
  const auto ids = WindowIds({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
  return ids.empty() ? 0 : ids.front();
}

// The window manager's windows from the bottom of the stack to the top.
std::vector<quint32> Stacking() {
  return WindowIds({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
}

bool Above(quint32 upper, quint32 lower) {
  const auto stack = Stacking();
  const auto u = std::find(stack.begin(), stack.end(), upper);
  const auto l = std::find(stack.begin(), stack.end(), lower);
  return u != stack.end() && l != stack.end() && u > l;
}

bool Xdotool(const QStringList& arguments) { return RunCommand(QStringLiteral("xdotool"), arguments); }

// The whole screen, window manager's frames included.
QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Dark pixels in the lower part of the screen, where the page is drawn.
int DarkPixels(const QImage& shot) {
  int dark = 0;
  for (int y = shot.height() / 8; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 64;
  return dark;
}

void SaveScreenshot(const char* name) {
  const QString folder = qEnvironmentVariable("QUILLO_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(Screen().save(folder + QLatin1Char('/') + QLatin1String(name)));
  }
}

class DesktopBrowserTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    OpenDocument(Page("first.html"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main().Frame()));
  }

  quint32 MainWindowId() { return static_cast<quint32>(Main().Frame()->windowHandle()->winId()); }
  quint32 BrowserWindowId() { return static_cast<quint32>(State()[QStringLiteral("winId")].toDouble()); }

  // The first page shown, maximised, with the keyboard.
  void WaitUntilShown() {
    ASSERT_TRUE(WaitForFirstLoad(0));
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) {
      return s[QStringLiteral("active")].toBool() && s[QStringLiteral("maximized")].toBool();
    })) << QJsonDocument(State()).toJson().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ActiveWindow() == BrowserWindowId(); }, kPatienceMs));
  }

  QString LastNavigation() const {
    for (auto event = browser->events.rbegin(); event != browser->events.rend(); ++event)
      if (event->name == QLatin1String("NavigateComplete")) return event->argument;
    return QString();
  }

  // The window manager has put the browser window in front of the main
  // window, and the browser window has the keyboard.
  bool BrowserInFront() {
    const quint32 browserId = BrowserWindowId();
    return QTest::qWaitFor(
        [&] { return ActiveWindow() == browserId && Above(browserId, MainWindowId()); }, kPatienceMs);
  }
};

TEST_F(DesktopBrowserTest, EnterTypedThroughTheXServerOpensTheTypedAddress) {
  const QString typed = Page("typed.html");
  QFile page(typed);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<HTML><BODY><H1 STYLE=\"font-size: 96px\">A typed address</H1></BODY></HTML>");
  page.close();
  View([&] {
    WaitUntilShown();
    // A click into the address box, the old text selected and replaced.
    const QJsonArray box = State()[QStringLiteral("addressBox")].toArray();
    const int x = box[0].toInt() + box[2].toInt() / 2;
    const int y = box[1].toInt() + box[3].toInt() / 2;
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                         QStringLiteral("1")}));
    ASSERT_TRUE(WaitForState([](const QJsonObject& s) { return s[QStringLiteral("focus")] == QLatin1String("cboAddress"); }));
    const int navigated = Count("NavigateComplete");
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"), typed}));
    ASSERT_TRUE(WaitForState([&](const QJsonObject& s) { return s[QStringLiteral("address")] == typed; }));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitForCount("NavigateComplete", navigated + 1));
    EXPECT_EQ(LastNavigation(), FileUrl(typed));
    ASSERT_TRUE(WaitForState([&](const QJsonObject& s) {
      return Strings(s[QStringLiteral("history")]) == QStringList{Page("first.html"), typed};
    }));
    EXPECT_EQ(State()[QStringLiteral("caption")].toString(), typed);
    ASSERT_TRUE(QTest::qWaitFor([] { return DarkPixels(Screen()) > 2000; }, kPatienceMs));
    SaveScreenshot("typed_address.png");
  });
}

TEST_F(DesktopBrowserTest, TheWindowStaysInFrontOfTheMainWindowAndTakesTheKeyboardBack) {
  View([&] {
    WaitUntilShown();
    const quint32 browserId = BrowserWindowId();
    // Transient for the editor's main window, so the window manager keeps
    // it above that window.
    EXPECT_EQ(WindowIds({QStringLiteral("-id"), QString::number(browserId), QStringLiteral("WM_TRANSIENT_FOR")}),
              std::vector<quint32>{MainWindowId()});
    EXPECT_TRUE(Above(browserId, MainWindowId()));

    // Turning to the main window, as a task bar does, and then by Alt+Tab:
    // each time the editor hands the keyboard back to the browser window,
    // which stays in front.
    int raises = browser->RaiseRequests();
    ASSERT_TRUE(Xdotool({QStringLiteral("windowactivate"), QString::number(MainWindowId())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser->RaiseRequests() > raises; }, kPatienceMs));
    EXPECT_TRUE(BrowserInFront());

    raises = browser->RaiseRequests();
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+Tab")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser->RaiseRequests() > raises; }, kPatienceMs));
    EXPECT_TRUE(BrowserInFront());
    EXPECT_TRUE(State()[QStringLiteral("active")].toBool());
    SaveScreenshot("after_alt_tab.png");

    // And the keyboard works there: Enter on an empty address box is still
    // taken by the window (the stop button's state call).
    const int calls = static_cast<int>(Strings(State()[QStringLiteral("stopCalls")]).size());
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"),
                         QStringLiteral("Return")}));
    EXPECT_TRUE(WaitForState([&](const QJsonObject& s) { return Strings(s[QStringLiteral("stopCalls")]).size() > calls; }));
  });
  // Once the view is over, the main window is free again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ActiveWindow() == MainWindowId(); }, kPatienceMs));
}

TEST_F(DesktopBrowserTest, TabThroughTheXServerReachesTheBarButtonsInTheirOrder) {
  View([&] {
    WaitUntilShown();
    ASSERT_EQ(State()[QStringLiteral("focus")].toString(), QStringLiteral("cboAddress"));
    for (int id = 0; id < 5; ++id) {
      ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
      const QString name = QStringLiteral("FlatBarButton%1").arg(id);
      ASSERT_TRUE(WaitForState([&](const QJsonObject& s) { return s[QStringLiteral("focus")] == name; })) << id;
      if (id == 2) SaveScreenshot("focus_on_home_button.png");
    }
    // Enter presses the focused button: the stop button ends no load here,
    // but the click is reported.
    const int clicks = Count("FlatBar1_Click");
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitForCount("FlatBar1_Click", clicks + 1));
    EXPECT_EQ(browser->events.back().argument, QStringLiteral("4"));
  });
}

}  // namespace
