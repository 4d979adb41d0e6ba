// Readers of outside input, fed the input that once made them quadratic:
// the registry hive file (a key nested name by name, many removals) and the
// browser helper's protocol lines (a long message in small pieces, many
// small messages at once). Each must take time in proportion to its input.
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTimer>

#include "bench/support/bench_support.h"
#include "browser_preview/common/browser_protocol.h"
#include "editor/about_form.h"
#include "editor/main_window.h"
#include "platform/form.h"
#include "platform/registry_hive.h"
#include "tests/support/registry_files.h"

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

void BM_RegistryNestedKey(benchmark::State& state) {
  const QByteArray file = registry_files::Nested(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::RegistryHive::Parse(file));
  state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_RegistryNestedKey)->Arg(kMegabyte / 4)->Arg(kMegabyte)->Unit(benchmark::kMillisecond);

void BM_RegistryRemovals(benchmark::State& state) {
  const QByteArray file = registry_files::Removals(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::RegistryHive::Parse(file));
  state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_RegistryRemovals)->Arg(kMegabyte / 4)->Arg(kMegabyte)->Unit(benchmark::kMillisecond);

// The about box's System Info button with a hive of a megabyte, from the
// click to the tool's start: range 0 a key nested name by name, 1 many
// removals.
void BM_SystemInfoWithAMegabyteHive(benchmark::State& state) {
  const QString path = bench_support::MakeFolder(QStringLiteral("hive")) + QStringLiteral("/registry.reg");
  const QByteArray file = state.range(0) == 0 ? registry_files::Nested(kMegabyte) : registry_files::Removals(kMegabyte);
  if (!bench_support::WriteBytes(path, file)) {
    state.SkipWithError("cannot write the hive");
    return;
  }
  platform::SetRegistryHivePath(path);
  bench_support::Program program(2);
  editor::MainWindow& main = program.Main();
  for (auto _ : state) {
    state.PauseTiming();
    program.services.calls.clear();
    QPushButton* button = nullptr;
    platform::Form::QueueModalAction([&](platform::Form& form) {
      button = form.Window()->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
      state.ResumeTiming();
      button->click();
      state.PauseTiming();
      form.Unload();
    });
    main.mnuHelpAbout_Click();
    state.ResumeTiming();
  }
  if (program.services.CallsOf(QStringLiteral("StartProgram")).size() != 1) state.SkipWithError("the tool did not start");
}
BENCHMARK(BM_SystemInfoWithAMegabyteHive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// One message just under the longest line, arriving 4 KiB at a time.
void BM_ProtocolLongMessageInPieces(benchmark::State& state) {
  const QByteArray line = browser_protocol::Encode(
      QJsonObject{{QStringLiteral("op"), QStringLiteral("address")},
                  {QStringLiteral("text"), QString(browser_protocol::LineReader::kLongestLine - 100, QLatin1Char('x'))}});
  for (auto _ : state) {
    browser_protocol::LineReader reader;
    int messages = 0;
    for (qsizetype at = 0; at < line.size(); at += 4096) {
      reader.Append(line.mid(at, 4096));
      while (reader.Next()) ++messages;
    }
    if (messages != 1) state.SkipWithError("the message did not come through");
  }
  state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_ProtocolLongMessageInPieces)->Unit(benchmark::kMillisecond);

// 100000 small messages arriving in one piece.
void BM_ProtocolManyMessagesAtOnce(benchmark::State& state) {
  QByteArray stream;
  for (int i = 0; i < 100000; ++i) stream += browser_protocol::Encode(browser_protocol::Event("DownloadBegin"));
  for (auto _ : state) {
    browser_protocol::LineReader reader;
    reader.Append(stream);
    int messages = 0;
    while (reader.Next()) ++messages;
    if (messages != 100000) state.SkipWithError("messages went missing");
  }
  state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_ProtocolManyMessagesAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
