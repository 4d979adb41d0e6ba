/*
 * Creates and later deletes the private folder that a run lives in. EnterRunFolder stores the new
 * path in RootPath, registers LeaveRunFolder to run at exit, then makes the subfolders and points
 * the environment at them. LeaveRunFolder reads that path and clears it, so the exit handler does
 * nothing after an explicit call.
 */
#include "tests/support/run_folder.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

std::string& RootPath() {
  static std::string root;
  return root;
}

int MakeOwnerWritable(const char* path, const struct stat* st, int type, struct FTW*) {
  // Deleting an entry needs write and search rights on the folder that holds it.
  if (type == FTW_D || type == FTW_DNR) ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
  return 0;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

bool MakeFolder(const std::string& path) {
  // The umask can take bits away from mkdir's mode; chmod sets exactly 0700.
  return ::mkdir(path.c_str(), 0700) == 0 && ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

std::string EnterRunFolder(const std::string& parent, const char* prefix) {
  std::string pattern = parent + "/" + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return {};
  }
  // Filled before atexit: the string is then constructed first and destroyed last, so the exit
  // handler finds it alive.
  RootPath() = pattern;
  std::atexit(LeaveRunFolder);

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
      return {};
    }
    if (entry.variable != nullptr) ::setenv(entry.variable, path.c_str(), 1);
  }
  if (::chdir((RootPath() + "/cwd").c_str()) != 0) {
    std::perror("chdir");
    return {};
  }
  return RootPath();
}

void LeaveRunFolder() {
  if (RootPath().empty()) return;
  // The current folder may lie inside the tree about to go.
  if (::chdir("/") != 0) return;
  ::nftw(RootPath().c_str(), MakeOwnerWritable, 32, FTW_PHYS | FTW_MOUNT);
  ::nftw(RootPath().c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
  RootPath().clear();
}

void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}
