// The main of every benchmark executable. Like the tests' main, it moves the
// run into a fresh temporary folder before Qt or GLib read the environment,
// so a benchmark never touches the user's files or recent documents list.
// The windows are real, on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <cstdlib>
#include <string>

#include "bench/support/bench_support.h"
#include "tests/support/run_folder.h"

int main(int argc, char** argv) {
  // The folder is made where TMPDIR says (else /tmp): the files the
  // benchmarks open and save lie on that file system.
  const char* tmp = std::getenv("TMPDIR");
  const std::string root = EnterRunFolder(tmp && *tmp ? tmp : "/tmp", "quillo-bench");
  if (root.empty()) return 1;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  qInstallMessageHandler(QuietOffscreenWarnings);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    QApplication app(argc, argv);
    bench_support::SetRunFolder(QString::fromLocal8Bit(root.c_str()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  LeaveRunFolder();
  return 0;
}
