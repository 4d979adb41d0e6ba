/*
 * Drives the program from outside, through xdotool and the X server, and reads back frames and
 * screenshots. Each input helper builds one xdotool command and hands it to RunXdotool(), which
 * handles the program's events before and after it.
 */
#include "tests/support/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace testing_support {
namespace {

void RunXdotool(const QStringList& arguments) {
  QCoreApplication::processEvents();
  QProcess::execute(QStringLiteral("xdotool"), arguments);
  // The server has the events once xdotool is done; let them arrive.
  QTest::qWait(0);
  QCoreApplication::processEvents();
}

}  // namespace

bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool WaitForFrame(QWidget* window) {
  if (!QTest::qWaitForWindowExposed(window)) return false;
  // The two sizes differ only once the frame's margins are known. A window without a frame never
  // gets there, so the wait runs out and gives false.
  return QTest::qWaitFor([window] { return window->frameGeometry().size() != window->geometry().size(); });
}

void TypeKeys(const QString& keys) {
  QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")};
  // "alt+i Return" becomes two arguments, one per key press; empty parts are skipped so that a
  // doubled space gives no empty key name.
  arguments += keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  RunXdotool(arguments);
}

void ClickAt(const QPoint& global, int button) {
  RunXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
              QStringLiteral("click"), QString::number(button)});
}

void MinimiseThroughWindowManager(QWidget* window) {
  RunXdotool({QStringLiteral("windowminimize"), QString::number(window->winId())});
}

void SaveScreenshot(const QString& name) {
  const QString folder = qEnvironmentVariable("QUILLO_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // Let the last changes reach the screen first.
  QTest::qWait(100);
  // Window 0 stands for the whole screen, frames and other windows included.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QRect OuterFrame(QWidget* window) { return window->frameGeometry(); }

}  // namespace testing_support
