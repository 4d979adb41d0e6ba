// quillo-browser: the browser window of the editor, in a process of its own.
// The editor starts it when the browser window is first used and talks to it
// over its standard input and output; it ends when the window unloads or the
// editor goes away. The browser engine lives only here: it makes a program
// slow to start and large, and a crash of it must never take the editor and
// its unsaved documents along.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <cstring>
#include <vector>

#include "browser_preview/common/browser_rules.h"
#include "browser_preview/helper/browser_window.h"
#include "browser_preview/helper/helper_channel.h"
#include "browser_preview/helper/pictures.h"
#include "platform/qt_services.h"
#include "platform/window_accessibility.h"

namespace {

// Takes the line to the editor off the standard descriptors, so that nothing
// else the process prints (the engine's own messages) can get into it: such
// output goes to standard error instead.
void TakeStandardStreams(int& input, int& output) {
  input = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  output = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nothing >= 0) {
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

// "--home=ADDRESS" is ours; every other argument goes on to Qt and the engine.
QString TakeHomeArgument(int& argc, char** argv) {
  QString home = QString::fromLatin1(browser_rules::kHomeAddress);
  constexpr char kOption[] = "--home=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0)
      home = QString::fromLocal8Bit(argv[i] + sizeof kOption - 1);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return home;
}

}  // namespace

int main(int argc, char* argv[]) {
  int input = -1;
  int output = -1;
  TakeStandardStreams(input, output);
  if (input < 0 || output < 0) return 1;
  ::signal(SIGPIPE, SIG_IGN);
  const QString home = TakeHomeArgument(argc, argv);

  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The engine shares its OpenGL context with the application's, and that
  // can only be asked for before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

  QApplication app(argc, argv);
  browser_helper::StartReadingPictures();
  // No display name: on the desktop it would be added to the window's
  // caption, which is the address text and nothing else.
  QApplication::setApplicationName(QStringLiteral("Quillo"));
  QApplication::setDesktopFileName(QStringLiteral("quillo"));
  QApplication::setQuitOnLastWindowClosed(false);

  // The window reads as a window to a screen reader, not as a filler.
  platform::InstallWindowAccessibility();

  platform::QtServices services;
  platform::setServices(&services);

  browser_helper::BrowserWindow window(home);
  browser_helper::HelperChannel channel(input, output, window);
  const int status = QApplication::exec();
  browser_helper::FinishReadingPictures();
  return status;
}
