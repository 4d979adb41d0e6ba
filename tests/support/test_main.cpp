// The main of every test executable. Before anything can read the
// environment (GLib caches the user folders at its first use, Qt reads them
// when the application starts), it moves the whole run into a fresh temporary
// folder: HOME, the XDG folders and the current directory all lie inside it,
// so no test touches the user's files, and the folder goes when the run ends.

#include <ftw.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/test_paths.h"

namespace {

std::string& RootPath() {
  static std::string root;
  return root;
}

int MakeOwnerWritable(const char* path, const struct stat* st, int type, struct FTW*) {
  if (type == FTW_D || type == FTW_DNR) ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
  return 0;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

// Stays on the temporary folder's own file system: a file system that a test
// mounted inside it and failed to unmount is not emptied.
void RemoveRoot() {
  if (RootPath().empty()) return;
  if (::chdir("/") != 0) return;
  ::nftw(RootPath().c_str(), MakeOwnerWritable, 32, FTW_PHYS | FTW_MOUNT);
  ::nftw(RootPath().c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
  RootPath().clear();
}

// The offscreen platform cannot raise windows or pass on size hints and says
// so at every showing; those lines only bury the test output.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

bool MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 && ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/quillo-test-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  RootPath() = pattern;
  std::atexit(RemoveRoot);

  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {
      {"HOME", "home"},
      {"XDG_DATA_HOME", "data"},
      {"XDG_CONFIG_HOME", "config"},
      {"XDG_CACHE_HOME", "cache"},
      {"XDG_RUNTIME_DIR", "runtime"},
      {nullptr, "cwd"},
  };
  for (const auto& entry : folders) {
    const std::string path = RootPath() + "/" + entry.folder;
    if (!MakeFolder(path)) {
      std::perror(path.c_str());
      return 1;
    }
    if (entry.variable != nullptr) ::setenv(entry.variable, path.c_str(), 1);
  }
  if (::chdir((RootPath() + "/cwd").c_str()) != 0) {
    std::perror("chdir");
    return 1;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SetTempRoot(QString::fromLocal8Bit(RootPath().c_str()));

  ::testing::InitGoogleMock(&argc, argv);
  int result = 0;
  {
    qInstallMessageHandler(QuietOffscreenWarnings);
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  RemoveRoot();
  return result;
}
