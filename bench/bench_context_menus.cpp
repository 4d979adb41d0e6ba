// The one place that decides what is enabled runs after nearly every key
// and mouse button the user releases in a document, so it must stay cheap
// with many documents open.
#include <benchmark/benchmark.h>

#include <QAction>

#include "bench/support/bench_support.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/text_box.h"

namespace {

// SetContextSensitiveMenus with state.range(0) HTML documents open, the
// active one with text selected (so the selection-dependent items are
// looked at as well).
void BM_SetContextSensitiveMenus(benchmark::State& state) {
  const int documents = static_cast<int>(state.range(0));
  bench_support::Program program(1);
  editor::MainWindow& main = program.Main();
  while (static_cast<int>(main.Documents().size()) < documents) {
    main.AddNewForm();
    main.SetAsHtml();
  }
  bench_support::Settle();
  editor::DocumentWindow* active = main.ActiveDocument();
  if (static_cast<int>(main.Documents().size()) != documents || !active) {
    state.SkipWithError("the documents did not open");
    return;
  }
  active->txtDocument()->SetSelStart(0);
  active->txtDocument()->SetSelLength(6);

  for (auto _ : state) main.SetContextSensitiveMenus();

  if (!main.Menu(QStringLiteral("mnuFileSave"))->isEnabled() || !main.Menu(QStringLiteral("mnuEditCopy"))->isEnabled())
    state.SkipWithError("the document commands are not enabled");
}
BENCHMARK(BM_SetContextSensitiveMenus)
    ->ArgName("documents")
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
