// View > "In Default Web Browser" on a desktop of the test's own making: a
// web browser and a text editor that are small scripts writing down where
// they were started and what they were given, registered in private XDG
// folders, and an xdg-open of the same kind first on the PATH.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "tests/support/test_paths.h"

namespace {

constexpr int kPatienceMs = 30000;

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class WebBrowserLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTempFolder(QStringLiteral("desktop"));
    for (const char* folder : {"data/applications", "config", "system", "bin", "out", "own"})
      ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)));
    for (const char* program : {"web-browser", "text-editor", "xdg-open"}) ASSERT_TRUE(MakeRecorder(program));
    // A page without an <HTML> head: by its contents, plain text.
    page = MakeTempFolder(QStringLiteral("pages")) + QStringLiteral("/a page 'with' $(signs) & #1.htm");
    ASSERT_TRUE(Write(page, "<P>x</P>"));
  }

  // A program that writes its working folder and then each argument, one a
  // line, to out/NAME once it has run.
  bool MakeRecorder(const char* name) {
    const QString program = root + QStringLiteral("/bin/") + QLatin1String(name);
    const QString out = root + QStringLiteral("/out/") + QLatin1String(name);
    const QByteArray script = "#!/bin/sh\npwd -P > '" + QFile::encodeName(out) + ".part'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                              QFile::encodeName(out) + ".part'; done\nmv '" + QFile::encodeName(out) + ".part' '" +
                              QFile::encodeName(out) + "'\n";
    return Write(program, script) &&
           QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Registers a recorder as an application for a type, and as its default.
  void Register(const char* name, const char* type, const char* field, const QString& ownFolder = QString()) {
    QByteArray entry = "[Desktop Entry]\nType=Application\nName=" + QByteArray(name) + "\nExec=" +
                       QFile::encodeName(root) + "/bin/" + name + " " + field + "\nMimeType=" + type + ";\n";
    if (!ownFolder.isEmpty()) entry += "Path=" + QFile::encodeName(ownFolder) + "\n";
    ASSERT_TRUE(Write(root + QStringLiteral("/data/applications/quillo-test-") + QLatin1String(name) +
                          QStringLiteral(".desktop"),
                      entry));
    defaults += QByteArray(type) + "=quillo-test-" + name + ".desktop\n";
    ASSERT_TRUE(Write(root + QStringLiteral("/config/mimeapps.list"), "[Default Applications]\n" + defaults));
  }

  // Runs the command's opening of the page in a process of its own, on
  // this desktop.
  void OpenPage() {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), root + QStringLiteral("/system"));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("/system"));
    environment.insert(QStringLiteral("PATH"), root + QStringLiteral("/bin:") + environment.value(QStringLiteral("PATH")));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(QStringLiteral(QUILLO_BUILD_DIR "/tests/open_in_web_browser"), {page, QStringLiteral("/")});
    ASSERT_TRUE(probe.waitForFinished(kPatienceMs));
    ASSERT_EQ(probe.exitCode(), 0);
  }

  // What the recorder wrote, once it has run: its folder, its arguments.
  QStringList Recorded(const char* name) {
    const QString out = root + QStringLiteral("/out/") + QLatin1String(name);
    if (!QTest::qWaitFor([&] { return QFile::exists(out); }, kPatienceMs)) return {};
    return Lines(out);
  }
  bool Ran(const char* name) const { return QFile::exists(root + QStringLiteral("/out/") + QLatin1String(name)); }

  QString root;
  QString page;
  QByteArray defaults;
};

TEST_F(WebBrowserLaunchTest, APageFragmentGoesToTheWebBrowserFromTheRootFolder) {
  Register("web-browser", "text/html", "%u");
  Register("text-editor", "text/plain", "%f");
  OpenPage();
  const QStringList recorded = Recorded("web-browser");
  ASSERT_EQ(recorded.size(), 2) << recorded.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(recorded[0], QStringLiteral("/"));
  // The file's URI went to GIO, which hands a program that takes addresses
  // (%u) a local file by its path: one argument, the whole name, which no
  // shell split or read.
  EXPECT_EQ(recorded[1], page);
  EXPECT_FALSE(Ran("text-editor"));
  EXPECT_FALSE(Ran("xdg-open"));
}

TEST_F(WebBrowserLaunchTest, ABrowserWhoseEntryNamesAFolderOfItsOwnStartsThere) {
  const QString own = QDir(root + QStringLiteral("/own")).canonicalPath();
  Register("web-browser", "text/html", "%u", own);
  OpenPage();
  const QStringList recorded = Recorded("web-browser");
  ASSERT_EQ(recorded.size(), 2);
  EXPECT_EQ(recorded[0], own);
}

TEST_F(WebBrowserLaunchTest, WithoutAnyApplicationForPagesXdgOpenIsHandedThePath) {
  // The text editor would be offered for pages too, text/html being a kind
  // of text/plain; it is no web browser.
  Register("text-editor", "text/plain", "%f");
  OpenPage();
  const QStringList recorded = Recorded("xdg-open");
  ASSERT_EQ(recorded.size(), 2) << recorded.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(recorded[0], QStringLiteral("/"));
  EXPECT_EQ(recorded[1], page);
  EXPECT_FALSE(Ran("text-editor"));
}

}  // namespace
