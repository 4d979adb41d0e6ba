// The main of every benchmark executable. Like the tests' main, it moves the
// run into a fresh temporary folder before Qt or GLib read the environment
// (GLib caches the user folders at first use): HOME, the XDG folders and the
// current directory lie inside it, so a benchmark never touches the user's
// files or recent documents list. The windows are real, on Qt's offscreen
// platform.

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/bench_support.h"

namespace {

std::string& RootPath() {
  static std::string root;
  return root;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

// The offscreen platform says on every showing that it cannot raise a
// window or pass on size hints; those lines would bury the results.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void RemoveRoot() {
  if (RootPath().empty()) return;
  if (::chdir("/") != 0) return;
  ::nftw(RootPath().c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
  RootPath().clear();
}

}  // namespace

int main(int argc, char** argv) {
  // The folder is made where TMPDIR says (else /tmp): the files the
  // benchmarks open and save lie on that file system.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillo-bench-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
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
    if (::mkdir(path.c_str(), 0700) != 0) {
      std::perror(path.c_str());
      return 1;
    }
    if (entry.variable != nullptr) ::setenv(entry.variable, path.c_str(), 1);
  }
  if (::chdir((RootPath() + "/cwd").c_str()) != 0) {
    std::perror("chdir");
    return 1;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  qInstallMessageHandler(QuietOffscreenNotes);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    QApplication app(argc, argv);
    bench_support::SetRunFolder(QString::fromLocal8Bit(RootPath().c_str()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  RemoveRoot();
  return 0;
}
