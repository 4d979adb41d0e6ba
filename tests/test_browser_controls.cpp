// The browser window's parts that need no browser engine: its rules, the
// messages between the editor and the helper, the flat button bar and the
// status bar with its panels.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "browser_preview/common/browser_protocol.h"
#include "browser_preview/common/browser_rules.h"
#include "platform/flat_button_bar.h"
#include "platform/panel_status_bar.h"
#include "platform/window_accessibility.h"
#include "tests/support/app_test.h"

namespace {

using browser_rules::ButtonAction;
using platform::FlatButtonBar;

// Numbers 0 to 4 are the bar's five buttons. Numbers outside that range, here 5 and -1, do the
// same as button 1.
TEST(BrowserRules, ButtonsActByTheirNumberAndEveryOtherNumberLeaves) {
  const std::pair<int, ButtonAction> cases[] = {
      {0, ButtonAction::BackToEditor}, {1, ButtonAction::LeaveToEditor}, {2, ButtonAction::Home},
      {3, ButtonAction::Refresh},      {4, ButtonAction::Stop},          {5, ButtonAction::LeaveToEditor},
      {-1, ButtonAction::LeaveToEditor},
  };
  for (const auto& [id, action] : cases) EXPECT_EQ(browser_rules::ActionForButton(id), action) << id;
}

// Entries are compared as plain strings: a path is not normalised, the scheme's letter case counts
// and a trailing space makes another entry. An empty history does not even hold the empty string.
TEST(BrowserRules, TheHistoryMatchesEntriesInExactLetterCase) {
  const QStringList history = {QStringLiteral("/tmp/a.htm"), QStringLiteral("file:///tmp/b.htm")};
  EXPECT_TRUE(browser_rules::HistoryHas(history, QStringLiteral("/tmp/a.htm")));
  EXPECT_FALSE(browser_rules::HistoryHas(history, QStringLiteral("/tmp/A.htm")));
  EXPECT_FALSE(browser_rules::HistoryHas(history, QStringLiteral("FILE:///tmp/b.htm")));
  EXPECT_FALSE(browser_rules::HistoryHas(history, QStringLiteral("/tmp/a.htm ")));
  EXPECT_FALSE(browser_rules::HistoryHas({}, QString()));
}

TEST(BrowserRules, TheStopButtonCallFollowsThePanelTextExactly) {
  // The leading space belongs to the text. Without it the same words do not count as opening.
  EXPECT_TRUE(browser_rules::StopButtonOpening(QStringLiteral(" Opening Page...")));
  for (const char* other : {"Opening Page...", "Transfer Complete", ""})
    EXPECT_FALSE(browser_rules::StopButtonOpening(QString::fromLatin1(other))) << other;
}

TEST(BrowserRules, TheBrowserControlFillsTheWindowBelowTheBandAndNeverGoesNegative) {
  // The width loses 10 and the height 1210: 9480 - 10 = 9470 and 6450 - 1210 = 5240. Results below
  // zero become 0, as with 5 and 300.
  EXPECT_EQ(browser_rules::BrowserControlSize(9480, 6450), QSize(9470, 5240));
  EXPECT_EQ(browser_rules::BrowserControlSize(1210, 1210), QSize(1200, 0));
  EXPECT_EQ(browser_rules::BrowserControlSize(5, 300), QSize(0, 0));
  // The logo's own width and a margin of 15 come off the right edge: 9480 - 375 - 15 = 9090.
  EXPECT_EQ(browser_rules::SmallLogoLeft(9480, 375), 9090);
}

TEST(BrowserRules, AddressesBecomeUrlsWithPathsKeptWholeAsFileNames) {
  // A leading slash marks a file name, so # and ? are escaped as %23 and %3F and do not start a
  // fragment or a query. A bare name gets http in front, while blank text and [Untitled] give an
  // invalid URL.
  struct Case {
    const char* address;
    const char* url;  // empty: not an address, nothing is opened
  } cases[] = {
      {"/tmp/page.htm", "file:///tmp/page.htm"},
      {"/tmp/odd #1?.htm", "file:///tmp/odd %231%3F.htm"},
      {"file:///tmp/page.htm", "file:///tmp/page.htm"},
      {"FILE:///tmp/page.htm", "file:///tmp/page.htm"},
      {"example.org", "http://example.org"},
      {"", ""},
      {"   ", ""},
      {"[Untitled]", ""},
  };
  for (const Case& c : cases) {
    const QUrl url = browser_rules::AddressToUrl(QString::fromUtf8(c.address));
    // An invalid URL is compared as an empty string, which is how the table marks it.
    EXPECT_EQ(url.isValid() ? url.toString() : QString(), QString::fromUtf8(c.url)) << c.address;
  }
}

// Requests and load ends as the engine reports them, in order: "r a" asks
// to refresh page a, "n a" for any other navigation to it, "e a" ends a
// load of a, which the step after the colon says is a refresh (1) or not.
TEST(BrowserRules, AnEndingLoadIsARefreshByTheLastRequestForItsAddress) {
  struct Case {
    const char* steps;
    const char* ends;  // one digit for each "e" step
  } cases[] = {
      {"n a, e a", "0"},
      {"n a, e a, r a, e a", "01"},
      // Another address opened while a refresh is still ending: the
      // refresh ends as a refresh, the new page as a navigation, whether it
      // comes as a load of its own or takes over the refresh's.
      {"r a, n b, e a, e b", "10"},
      {"r a, n b, e b", "0"},
      // A refresh asked while a navigation is still ending.
      {"n a, r b, e a, e b", "01"},
      // A request is done with its load: a later end of the same address
      // asked for by nothing is no refresh.
      {"r a, e a, e a", "10"},
  };
  for (const Case& c : cases) {
    browser_rules::LoadKinds kinds;
    QString ends;
    for (const QString& step : QString::fromLatin1(c.steps).split(QStringLiteral(", "))) {
      const QUrl url(QStringLiteral("file:///tmp/") + step.mid(2));
      if (step.startsWith(QLatin1Char('e')))
        ends += kinds.EndIsRefresh(url) ? QLatin1Char('1') : QLatin1Char('0');
      else
        kinds.Asked(url, step.startsWith(QLatin1Char('r')));
    }
    EXPECT_EQ(ends, QString::fromLatin1(c.ends)) << c.steps;
  }
}

TEST(BrowserProtocol, MessagesComeBackWholeAndInOrderHoweverTheBytesArrive) {
  QByteArray stream;
  // The text holds a line break on purpose. Messages are separated by line breaks, so the one
  // inside must travel in escaped form.
  stream += browser_protocol::Encode(QJsonObject{{"op", "address"}, {"text", "a\nb \"quoted\" \u00e9"}});
  // A line that is no message must be skipped without losing the one after it.
  stream += "not json\n";
  stream += browser_protocol::Encode(browser_protocol::Event(browser_protocol::kHidden));
  browser_protocol::LineReader reader;
  std::vector<QJsonObject> messages;
  // One byte at a time: no message is given out before it is complete.
  for (char byte : stream) {
    // After each byte the reader is emptied, since one call to Next gives at most one message.
    reader.Append(QByteArray(1, byte));
    while (auto message = reader.Next()) messages.push_back(*message);
  }
  // Three lines went in and the unreadable one is dropped. The assertion also guards the indexes
  // below.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(browser_protocol::OpOf(messages[0]), QStringLiteral("address"));
  EXPECT_EQ(messages[0][QStringLiteral("text")].toString(), QStringLiteral("a\nb \"quoted\" \u00e9"));
  EXPECT_EQ(browser_protocol::EventOf(messages[1]), QStringLiteral("hidden"));
  // One line break for each of the three lines, so the one within the text was not sent raw.
  EXPECT_EQ(stream.count('\n'), 3);
}

TEST(BrowserProtocol, ALineLongerThanAnyMessageBreaksTheStream) {
  // A message of nearly the longest line still comes through, in pieces.
  const QString text(browser_protocol::LineReader::kLongestLine - 100, QLatin1Char('x'));
  const QByteArray longest = browser_protocol::Encode(QJsonObject{{"op", "address"}, {"text", text}});
  ASSERT_LE(longest.size() - 1, browser_protocol::LineReader::kLongestLine);
  browser_protocol::LineReader reader;
  std::vector<QJsonObject> messages;
  for (qsizetype at = 0; at < longest.size(); at += 4096) {
    reader.Append(longest.mid(at, 4096));
    while (auto message = reader.Next()) messages.push_back(*message);
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0][QStringLiteral("text")].toString(), text);
  EXPECT_FALSE(reader.Broken());

  // One byte past it, with no line break in sight: broken, whatever follows.
  const QByteArray endless(4096, 'x');
  qsizetype fed = 0;
  while (!reader.Broken() && fed <= 2 * browser_protocol::LineReader::kLongestLine) {
    reader.Append(endless);
    fed += endless.size();
    EXPECT_FALSE(reader.Next().has_value());
  }
  EXPECT_TRUE(reader.Broken());
  EXPECT_GT(fed, browser_protocol::LineReader::kLongestLine);
  EXPECT_LE(fed, browser_protocol::LineReader::kLongestLine + endless.size());
  reader.Append("\n" + browser_protocol::Encode(browser_protocol::Event(browser_protocol::kHidden)));
  EXPECT_FALSE(reader.Next().has_value());
}

// The bar as the browser window sets it up: its settings, then the set-up
// calls in their order.
class FlatBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(640, 200);
    banner = new QLabel(&window);
    banner->setPixmap(QPixmap(QStringLiteral(":/browser/banner.png")));
    banner->setScaledContents(true);
    // The banner starts 32 pixels above the window, so the bar does not lie over its top rows.
    banner->setGeometry(0, -32, 640, 125);
    bar = new FlatButtonBar(&window);
    bar->setGeometry(8, 0, 473, 23);
    // butncount is 5, so only slots 0 to 4 become buttons, although slot 5 is given a picture and
    // a style as well.
    const std::pair<const char*, QVariant> settings[] = {
        {"butncount", 5},     {"imagenumber0", 32}, {"imagenumber1", 33}, {"btnenabled1", true},
        {"imagenumber2", 30}, {"imagenumber3", 35}, {"imagenumber4", 34}, {"imagenumber5", 5},
        {"btnstyle5", 2},     {"withtext", true},   {"style", true},      {"picture", strip},
        {"maskcolor", 0x00FFFF00u},
    };
    // All settings go in before BuildButtons, which needs the count and the pictures.
    for (const auto& [key, value] : settings) bar->SetSetting(QString::fromLatin1(key), value);
    bar->BuildButtons();
    bar->ApplyStyle();
    bar->SetBackdrop(banner);
    bar->AttachToWindow(&window, true);
    // The last argument is the gap in twips. 160 / 15 is 10.67, which comes out as 11 pixels.
    bar->SetButtonLayout(bar->ButtonSize(), QString(), 0, 160);
    window.show();
  }

  QImage strip{QStringLiteral(":/browser/buttons.png")};
  QWidget window;
  // Both pointers refer to children of window, which deletes them, so the fixture has no clean-up
  // of its own.
  QLabel* banner = nullptr;
  FlatButtonBar* bar = nullptr;
};

TEST(FlatBarPictures, CellsAreCutFromTheStripWithTheMaskColourTransparent) {
  // The lowest byte is red, then green, then blue: 0x00FFFF00 has no red and full green and blue,
  // which is cyan.
  EXPECT_EQ(platform::ColorFromValue(0x00FFFF00u), QColor(0, 255, 255));
  EXPECT_EQ(platform::ColorFromValue(0x000000FFu), QColor(255, 0, 0));
  const QImage strip(QStringLiteral(":/browser/buttons.png"));
  // 720 / 16 gives 45 cells, numbered 0 to 44, so cell 45 at the end of this test is the first one
  // outside.
  ASSERT_EQ(strip.size(), QSize(720, 16));
  const QColor cyan(0, 255, 255);
  for (int cell : {30, 32, 33, 34, 35}) {
    const QImage picture = platform::StripCell(strip, cell, cyan).toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16)) << cell;
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The alpha byte is masked off on both sides, leaving just the colours to compare.
        const bool mask = (strip.pixel(cell * 16 + x, y) & RGB_MASK) == (cyan.rgb() & RGB_MASK);
        // A pixel is either fully clear or fully solid; there are no half-transparent edges.
        EXPECT_EQ(qAlpha(picture.pixel(x, y)), mask ? 0 : 255) << cell << " " << x << "," << y;
        (mask ? clear : solid)++;
      }
    EXPECT_GT(clear, 0) << cell;  // every cell has a background to see through
    EXPECT_GT(solid, 0) << cell;
  }
  EXPECT_TRUE(platform::StripCell(strip, 45, cyan).isNull());
}

TEST_F(FlatBarTest, FiveButtonsShowTheirCellsAndAClickGivesTheButtonsNumber) {
  ASSERT_EQ(bar->ButtonCount(), 5);  // the slot beyond the count makes no button
  EXPECT_EQ(bar->Button(5), nullptr);
  // The values of imagenumber0 to imagenumber4, in button order.
  const int cells[] = {32, 33, 30, 35, 34};
  QSignalSpy clicks(bar, &FlatButtonBar::Click);
  for (int id = 0; id < 5; ++id) {
    QToolButton* button = bar->Button(id);
    EXPECT_TRUE(button->autoRaise()) << id;  // flat: "style" is set
    // No caption shows even with withtext set, because SetUp passed an empty one to
    // SetButtonLayout.
    EXPECT_TRUE(button->text().isEmpty()) << id;
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage(),
              platform::StripCell(strip, cells[id], QColor(0, 255, 255)).toImage())
        << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  ASSERT_EQ(clicks.size(), 5);
  // Each signal carries the button's number as its first argument, and the signals are in the
  // order of the clicks.
  for (int id = 0; id < 5; ++id) EXPECT_EQ(clicks[id][0].toInt(), id);
}

TEST_F(FlatBarTest, TheLayoutCallSizesTheButtonsAndSpacesThem160TwipsApart) {
  // With a gap of 11 pixels, button n starts at n * (size + 11).
  const int size = bar->ButtonSize();
  for (int id = 0; id < 5; ++id)
    EXPECT_EQ(bar->Button(id)->geometry(), QRect(id * (size + 11), 0, size, size)) << id;
  bar->SetButtonLayout(20, QString(), 0, 0);
  // Without a gap the fifth button starts at 4 * 20 = 80. The bar is 23 pixels high, and half of
  // the 3 to spare, rounded down, puts the button at 1.
  EXPECT_EQ(bar->Button(4)->geometry(), QRect(80, 1, 20, 20));
  // A caption shows beside the picture, or under it with flag bit 1.
  bar->SetButtonLayout(20, QStringLiteral("Go"), 1, 0);
  EXPECT_EQ(bar->Button(0)->text(), QStringLiteral("Go"));
  EXPECT_EQ(bar->Button(0)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(FlatBarTest, TheBannerShowsThroughBetweenTheButtons) {
  const QImage shot = bar->grab().toImage();
  // Right of the last button there is only the backdrop: the banner's
  // pixels at the same place in the window.
  const QImage backdrop = banner->grab().toImage();
  for (const QPoint at : {QPoint(300, 5), QPoint(460, 20), QPoint(200, 12)}) {
    const QPoint inBanner = at + bar->pos() - banner->pos();
    EXPECT_EQ(shot.pixelColor(at), backdrop.pixelColor(inBanner)) << at.x() << "," << at.y();
  }
}

TEST_F(FlatBarTest, AttachingPutsTheBarInItsWindowShownOrHidden) {
  QWidget other;
  // Declared after other, so it is destroyed first. Once attached it is a child of other, which
  // would otherwise try to delete an object on the stack.
  FlatButtonBar loose;
  loose.AttachToWindow(&other, false);
  EXPECT_EQ(loose.parentWidget(), &other);
  // other is never shown, so isVisible would be false in either case; isVisibleTo asks whether the
  // bar would appear along with its parent.
  EXPECT_FALSE(loose.isVisibleTo(&other));
  loose.AttachToWindow(&other, true);
  EXPECT_TRUE(loose.isVisibleTo(&other));
  EXPECT_EQ(bar->parentWidget(), &window);
  EXPECT_TRUE(bar->isVisible());
}

TEST_F(FlatBarTest, TheStateCallsLightOrDimAButtonThatStaysClickable) {
  QSignalSpy clicks(bar, &FlatButtonBar::Click);
  // Taken before any state call, as the picture to which ShowButtonOpening must return.
  const QImage lit = bar->Button(4)->icon().pixmap(16, 16).toImage();
  bar->ShowButtonIdle(4);
  EXPECT_EQ(bar->ButtonLook(4), FlatButtonBar::Look::Dimmed);
  EXPECT_NE(bar->Button(4)->icon().pixmap(16, 16).toImage(), lit);
  // Dimming changes the picture only: the button stays enabled, and its click is still reported.
  EXPECT_TRUE(bar->Button(4)->isEnabled());
  QTest::mouseClick(bar->Button(4), Qt::LeftButton);
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 4);
  bar->ShowButtonOpening(4);
  EXPECT_EQ(bar->ButtonLook(4), FlatButtonBar::Look::Lit);
  EXPECT_EQ(bar->Button(4)->icon().pixmap(16, 16).toImage(), lit);
  // Other buttons are untouched, and numbers without a button are ignored.
  bar->ShowButtonIdle(9);
  bar->ShowButtonIdle(-1);
  for (int id = 0; id < 4; ++id) EXPECT_EQ(bar->ButtonLook(id), FlatButtonBar::Look::Lit) << id;
}

TEST_F(FlatBarTest, ButtonsAreNamedForAssistiveTechnology) {
  bar->SetButtonTip(2, QStringLiteral("Home page"));
  EXPECT_EQ(bar->Button(2)->accessibleName(), QStringLiteral("Home page"));
  EXPECT_EQ(bar->Button(2)->toolTip(), QStringLiteral("Home page"));
  // A button that was given no tip still has a name to read out.
  EXPECT_FALSE(bar->Button(3)->accessibleName().isEmpty());
}

TEST_F(FlatBarTest, TabReachesTheButtonsAndSpaceOrEnterPressesTheFocusedOne) {
  QSignalSpy clicks(bar, &FlatButtonBar::Click);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  bar->Button(0)->setFocus(Qt::TabFocusReason);
  for (int id = 1; id < 5; ++id) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar->Button(id)) << id;
  }
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
  } keys[] = {
      {Qt::Key_Space, Qt::NoModifier, true},     {Qt::Key_Return, Qt::NoModifier, true},
      {Qt::Key_Enter, Qt::KeypadModifier, true}, {Qt::Key_Return, Qt::ControlModifier, false},
      {Qt::Key_A, Qt::NoModifier, false},
  };
  for (const auto& k : keys) {
    clicks.clear();
    QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
    ASSERT_EQ(clicks.size(), k.presses ? 1 : 0) << k.key;
    if (k.presses) {
      EXPECT_EQ(clicks[0][0].toInt(), 4) << k.key;
    }
  }
  // A click with the mouse leaves the keyboard where it was.
  QTest::mouseClick(bar->Button(2), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), bar->Button(4));
}

TEST(WindowAccessibility, APlainWidgetShownAsAWindowReadsAsAWindowNamedByItsCaption) {
  platform::InstallWindowAccessibility();
  QWidget window(nullptr, Qt::Window);
  window.setWindowTitle(QStringLiteral("/tmp/page.htm"));
  auto* inner = new QWidget(&window);
  auto* label = new QLabel(QStringLiteral("Address"), &window);
  QAccessibleInterface* self = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->role(), QAccessible::Window);
  EXPECT_EQ(self->text(QAccessible::Name), QStringLiteral("/tmp/page.htm"));
  // Inside the window every widget keeps its own role.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(inner)->role(), QAccessible::Client);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::StaticText);
}

TEST(PanelStatusBar, PanelsAreNumberedFromOneAndTheClockPanelsShowTheMoment) {
  QWidget window;
  window.resize(600, 400);
  platform::PanelStatusBar status(&window);
  using Kind = platform::PanelStatusBar::PanelKind;
  EXPECT_EQ(status.AddPanel(Kind::Text, 1440, 1440), 1);
  EXPECT_EQ(status.AddPanel(Kind::Time, 1440, 1440), 2);
  EXPECT_EQ(status.AddPanel(Kind::Date, 1440, 1440), 3);
  EXPECT_EQ(status.PanelText(1), QString());
  status.SetPanelText(1, QStringLiteral(" Opening Page..."));
  EXPECT_EQ(status.PanelText(1), QStringLiteral(" Opening Page..."));
  // A number without a panel gives empty text and no failure.
  EXPECT_EQ(status.PanelText(4), QString());

  const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 30, 250));
  // Only the time and date panels change; the text panel keeps what it was given.
  status.ShowMoment(moment);
  EXPECT_EQ(status.PanelText(2), QLocale::system().toString(moment.time(), QLocale::ShortFormat));
  EXPECT_EQ(status.PanelText(3), QLocale::system().toString(moment.date(), QLocale::ShortFormat));
  EXPECT_EQ(status.PanelText(1), QStringLiteral(" Opening Page..."));

  // The next tick comes just after the shown value changes.
  const int wait = platform::PanelStatusBar::MsecsToNextChange(moment);
  // Whether the locale's short time shows seconds decides the wait. From 23:59:30.250 the next
  // second is 750 ms away and the next minute 29750 ms. Up to 100 ms more is accepted, but a tick
  // that comes early would show the old value again.
  const bool seconds = QLocale::system().timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s'));
  EXPECT_GE(wait, seconds ? 750 : 29750);
  EXPECT_LE(wait, (seconds ? 750 : 29750) + 100);
}

TEST(PanelStatusBar, ItStaysDockedAlongTheBottomOfItsWindow) {
  QWidget window;
  window.resize(600, 400);
  platform::PanelStatusBar status(&window);
  status.DockAtBottom(225);
  // 225 twips are 15 pixels, so in a window 400 pixels high the bar starts at 385.
  EXPECT_EQ(status.geometry(), QRect(0, 385, 600, 15));
  window.show();
  // The bar must follow this resize by itself, with no second docking call: 200 - 15 = 185. The
  // window is shown first because Qt holds back resize events for hidden widgets.
  window.resize(300, 200);
  EXPECT_EQ(status.geometry(), QRect(0, 185, 300, 15));
}

}  // namespace
