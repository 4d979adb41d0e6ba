#pragma once

#include <QRect>
#include <QString>
#include <ostream>

class QWidget;

// Places and sizes as text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* out) { *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height(); }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << p.x() << "," << p.y(); }
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << "x" << s.height(); }
QT_END_NAMESPACE

// Helpers for the tests that run on a desktop of their own (a private X
// server with a window manager, support/with_desktop.sh).
namespace testing_support {

// True when the test runs on a real X server rather than offscreen.
bool OnDesktop();

// Waits until the window manager has taken the window: it is exposed and
// framed (its frame is larger than its inner area).
bool WaitForFrame(QWidget* window);

// Types keys through the X server as a user does (xdotool's key names, such
// as "Tab", "Return", "alt+i", "ctrl+n"): they reach whichever window and
// widget have the keyboard focus there. Pending events run before and after.
void TypeKeys(const QString& keys);

// The pointer: a click with a button (1 left, 3 right) at a place on the
// screen, through the X server.
void ClickAt(const QPoint& global, int button = 1);

// Asks the window manager to minimise the window, as its caption's button
// does.
void MinimiseThroughWindowManager(QWidget* window);

// Saves the whole screen as name.png in the folder that QUILLO_SHOTS names;
// does nothing when it is not set.
void SaveScreenshot(const QString& name);

// The window's outer frame on the screen, caption and borders included.
QRect OuterFrame(QWidget* window);

}  // namespace testing_support
