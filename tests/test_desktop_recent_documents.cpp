// The recent documents list of the program as a user runs it: the real
// executable on a desktop of its own, driven through the X server with
// xdotool, ended by File > Exit as soon as the opened document is up.
#include <glib.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <optional>

#include "tests/support/test_paths.h"

namespace {

constexpr int kOtherEntries = 20000;

// Runs xdotool; its output, or nothing when it failed.
std::optional<QString> Xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return std::nullopt;
  return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// Waits until the search finds a visible window; its id, or empty.
QString WaitForWindow(const QStringList& search) {
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    if (const auto found = Xdotool(QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + search);
        found && !found->isEmpty())
      return found->section(QLatin1Char('\n'), -1);
    QThread::msleep(20);
  }
  return QString();
}

// Gives the window the focus through the window manager and waits until it
// has it, so that keys sent next reach it.
bool Activate(const QString& window) {
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    if (Xdotool({QStringLiteral("getactivewindow")}) == window) return true;
    QThread::msleep(20);
  }
  return false;
}

bool Keys(const QString& window, const QStringList& keys) {
  return Activate(window) && Xdotool(QStringList{QStringLiteral("key")} + keys).has_value();
}

QString ListPath() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/recently-used.xbel"); }

QByteArray UriOf(const QString& path) {
  gchar* uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
  const QByteArray result(uri);
  g_free(uri);
  return result;
}

// A list as long as a desktop's after years of use, so that writing it takes
// a while.
bool WriteLongList() {
  GBookmarkFile* list = g_bookmark_file_new();
  for (int i = 0; i < kOtherEntries; ++i) {
    const QByteArray uri = "file:///home/someone/Documents/report-" + QByteArray::number(i) + ".txt";
    g_bookmark_file_set_mime_type(list, uri.constData(), "text/plain");
    g_bookmark_file_add_application(list, uri.constData(), "Other", "other %u");
  }
  const bool ok = g_bookmark_file_to_file(list, QFile::encodeName(ListPath()).constData(), nullptr);
  g_bookmark_file_free(list);
  return ok;
}

}  // namespace

TEST(DesktopRecentDocuments, TheOpenedFileIsInTheListAfterAnExitRightAfterTheOpen) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs on the desktop of with_desktop.sh";
  ASSERT_TRUE(WriteLongList());
  const QString page = MakeTempFolder(QStringLiteral("pages")) + QStringLiteral("/page.htm");
  {
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<HTML>hello</HTML>\r\n");
  }

  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(QUILLO_BUILD_DIR "/quillo"), {});
  ASSERT_TRUE(program.waitForStarted());
  const QString pid = QString::number(program.processId());

  // The splash: any key that types a character moves on.
  const QString splash = WaitForWindow({QStringLiteral("--pid"), pid});
  ASSERT_FALSE(splash.isEmpty());
  ASSERT_TRUE(Keys(splash, {QStringLiteral("space")}));
  // The choice dialog: the third option, "Open an existing document", and OK.
  const QString choice = WaitForWindow({QStringLiteral("--name"), QStringLiteral("^Gettin Started")});
  ASSERT_FALSE(choice.isEmpty());
  ASSERT_TRUE(Keys(choice, {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
  // The open dialog, titled with the application title: the file's path and
  // Enter.
  const QString open = WaitForWindow({QStringLiteral("--name"), QStringLiteral("^Dr. Vosk's Quillo$")});
  ASSERT_FALSE(open.isEmpty());
  ASSERT_TRUE(Activate(open));
  ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"), page}));
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  // As soon as the main window has the focus again: File > Exit.
  const QString main = WaitForWindow({QStringLiteral("--name"), QStringLiteral("^Quillo$")});
  ASSERT_FALSE(main.isEmpty());
  ASSERT_TRUE(Keys(main, {QStringLiteral("alt+f"), QStringLiteral("e")}));

  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);

  GBookmarkFile* list = g_bookmark_file_new();
  ASSERT_TRUE(g_bookmark_file_load_from_file(list, QFile::encodeName(ListPath()).constData(), nullptr));
  EXPECT_TRUE(g_bookmark_file_has_item(list, UriOf(page).constData()));
  EXPECT_TRUE(g_bookmark_file_has_application(list, UriOf(page).constData(), "Quillo", nullptr));
  EXPECT_EQ(g_bookmark_file_get_size(list), kOtherEntries + 1);
  g_bookmark_file_free(list);
}
