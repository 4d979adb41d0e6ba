/*
 * Builds the splash screen's widget tree, fills in its texts and can put it on the screen before
 * the main event loop runs. ShowSplashWindow builds, prepares and shows the window, then pumps
 * events until it has painted or a second has passed. SplashForm can adopt that window through
 * TakeShownWindow, or call BuildSplashWindow itself; its load then runs PrepareSplashWindow,
 * harmlessly a second time for an adopted window. No clicks are connected here: SplashForm does
 * that in CreateWindow.
 */
#include "editor/splash_window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPushButton>

#include "editor/form_widgets.h"
#include "platform/app_info.h"
#include "platform/twips.h"

namespace editor {

using platform::PlaceTwips;

// The window has no parent, so whoever receives the pointer must see to its deletion; its child
// widgets go with it.
QWidget* BuildSplashWindow() {
  auto* window = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("frmSplash"));
  window->setFixedSize(platform::TwipsToPixels(7425), platform::TwipsToPixels(4275));
  SetBackColor(window, QColor(0xC0, 0xC0, 0xC0));

  auto* frame = new ClickFrame(window);
  // SplashForm looks up "Frame1" and "cmdOk" by these names to connect their clicks, so a rename
  // must be made there too.
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::Box);
  PlaceTwips(frame, 30, 60, 7305, 4155);

  auto* logo = NewImage(frame, QStringLiteral("imgLogo"), QStringLiteral(":/images/logo.png"));
  PlaceTwips(logo, 120, 120, 6975, 3705);

  // The maker's name and the version stand over the dark logo: light colours
  // keep them readable.
  NewLabel(frame, QStringLiteral("lblCompanyProduct"), QStringLiteral("Quillo Works"),
           LabelFont(QStringLiteral("Times New Roman"), 18, true, true), QColor(0xFF, 0xD2, 0x7F), 1920, 240);
  // Left empty, like lblVersion below, until PrepareSplashWindow fills it.
  NewLabel(frame, QStringLiteral("lblProductName"), QString(),
           LabelFont(QStringLiteral("Times New Roman"), 14.25, true), Qt::white, 3240, 720);
  // The two right-aligned labels end at the logo's right edge, whatever the
  // width of their text in the fonts at hand.
  constexpr int kLogoRight = 120 + 6975 - 60;
  // kLogoRight comes to 7035, 60 twips inside the logo's edge at 7095.
  NewRightLabel(frame, QStringLiteral("lblPlatform"), QStringLiteral("Win 95/NT"),
                LabelFont(QStringLiteral("Times New Roman"), 14.25, true), Qt::white, kLogoRight, 1440);
  NewRightLabel(frame, QStringLiteral("lblVersion"), QString(), LabelFont(QStringLiteral("Arial"), 12, true),
                QColor(0xE8, 0xE8, 0xE8), kLogoRight, 1800);

  auto* icon = NewImage(frame, QStringLiteral("imgTolo"), QStringLiteral(":/icons/quillo-32.png"));
  PlaceTwips(icon, 6480, 240, 495, 495);

  auto* warning = NewLabel(frame, QStringLiteral("lblWarning"), QStringLiteral("Web pages written by hand, tag by tag."),
                           LabelFont(QStringLiteral("Arial"), 8.25), Qt::black, 240, 3840);
  PlaceTwips(warning, 240, 3840, 6855, 195);

  // The warning label runs from 240 to 7095 and overlaps the button, which starts at 5760; created
  // later, the button stacks above it and gets the clicks.
  auto* ok = new QPushButton(QStringLiteral("Ok"), frame);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setAutoDefault(false);
  PlaceTwips(ok, 5760, 3840, 1335, 255);
  return window;
}

void PrepareSplashWindow(QWidget* window) {
  SetLabelText(window, QStringLiteral("lblVersion"), platform::VersionText());
  SetLabelText(window, QStringLiteral("lblProductName"), platform::AppTitle());
  // Topmost comes with the window's hint; centre it on the screen.
  CenterOnScreen(window);
}

namespace {

// Notes the window's first painting.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    // False lets the paint event go on to the window; true would swallow it and leave the window
    // undrawn.
    return false;
  }
};

}  // namespace

QWidget* ShowSplashWindow() {
  QWidget* window = BuildSplashWindow();
  PrepareSplashWindow(window);
  PaintWatch watch;
  window->installEventFilter(&watch);
  window->show();
  window->raise();
  window->activateWindow();
  const QDeadlineTimer deadline(1000);
  // User input is held back, not dropped: an early key or click stays queued for a later loop that
  // accepts input.
  while (!watch.painted && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
                                    static_cast<int>(deadline.remainingTime()));
  // One more turn hands the painted window to the display.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  window->removeEventFilter(&watch);
  return window;
}

}  // namespace editor
