// The built-in browser window's views, from the View command until the page
// has finished loading (the first "download complete" the window reports).
//
// BM_FirstView: the window not loaded yet, so the view starts its helper
// process and the browser engine. Measured side by side with the yardstick,
// a bare page-view program (bare_webengine_view) from its start to its load
// finished on the same file, alternating; the counters give both medians
// and their ratio.
// BM_SecondView: the window loaded and hidden after an earlier view.
//
// Both run on Qt's offscreen platform, as every benchmark here does.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench/support/bench_support.h"
#include "browser_preview/web_browser_form.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace {

constexpr int kPatienceMs = 60000;

// Runs the event loop until done() holds; false when the time ran out.
bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(kPatienceMs);
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done() || deadline.hasExpired()) loop.quit();
  });
  tick.start(2);
  if (!done()) loop.exec();
  return done();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString Page() {
  static const QString path = [] {
    const QString file = bench_support::MakeFolder(QStringLiteral("pages")) + QStringLiteral("/page.htm");
    QByteArray text = "<HTML><HEAD><TITLE>Bench</TITLE></HEAD><BODY>\r\n";
    for (int i = 0; i < 200; ++i) text += "<P>A line of the page, with <B>bold</B> and <I>italic</I> words.</P>\r\n";
    text += "</BODY></HTML>";
    bench_support::WriteBytes(file, text);
    return file;
  }();
  return path;
}

// The program with a saved, unchanged document of the page open, its
// browser window found beside the benchmarks in the build tree.
struct Viewer {
  Viewer() : program(2) {
    browser = qobject_cast<browser_preview::WebBrowserForm*>(program.Main().frmWebBrowser);
    browser->helperProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillo-browser");
    browser->homeAddress = QStringLiteral("about:blank");
    QFile page(Page());
    page.open(QIODevice::ReadOnly);
    editor::DocumentWindow* document = program.Main().ActiveDocument();
    document->txtDocument()->SetText(QString::fromUtf8(page.readAll()));
    program.services.QueueFile(bench_support::MakeFolder(QStringLiteral("docs")) + QStringLiteral("/page.htm"));
    program.Main().mnuFileSaveAs_Click();
  }

  int Completes() const { return browser->Count(QStringLiteral("DownloadComplete")); }

  // One view, closed by the right-arrow button once its page has loaded;
  // the milliseconds from the command to the load finished.
  double View() {
    const int before = Completes();
    QElapsedTimer timer;
    double loaded = -1;
    QMetaObject::Connection watch =
        QObject::connect(browser, &browser_preview::WebBrowserForm::BrowserEvent, [&](const QString& name) {
          if (loaded < 0 && name == QLatin1String("DownloadComplete")) loaded = timer.nsecsElapsed() / 1e6;
        });
    platform::Form::QueueModalAction([&](platform::Form&) {
      WaitFor([&] { return loaded >= 0; });
      browser->ClickButton(1);
    });
    timer.start();
    program.Main().mnuViewBrowser_Click();
    QObject::disconnect(watch);
    // The view's last steps refresh the hidden page; let that finish too.
    WaitFor([&] { return Completes() > before + 1 || !browser->IsLoaded(); });
    return loaded;
  }

  // Unloads the window and waits until its helper has ended.
  void Unload() {
    const qint64 pid = browser->HelperPid();
    browser->Unload();
    if (pid > 0) WaitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; });
  }

  bench_support::Program program;
  browser_preview::WebBrowserForm* browser = nullptr;
};

// A bare page-view program from its start to its load finished.
double BareView() {
  QProcess bare;
  bare.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  bare.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_webengine_view"), {Page()});
  double loaded = -1;
  while (loaded < 0 && bare.waitForReadyRead(kPatienceMs))
    if (bare.readAllStandardOutput().contains("loaded")) loaded = timer.nsecsElapsed() / 1e6;
  bare.kill();
  bare.waitForFinished();
  return loaded;
}

void BM_FirstView(benchmark::State& state) {
  Viewer viewer;
  // One unmeasured run of each warms the file cache.
  BareView();
  viewer.View();
  viewer.Unload();
  std::vector<double> bare;
  std::vector<double> views;
  bool bareFirst = true;
  for (auto _ : state) {
    double view = 0;
    // ABBA order: a drift of the machine falls on both.
    if (bareFirst) bare.push_back(BareView());
    view = viewer.View();
    viewer.Unload();
    if (!bareFirst) bare.push_back(BareView());
    bareFirst = !bareFirst;
    if (view < 0 || bare.back() < 0) {
      state.SkipWithError("a page did not finish loading");
      break;
    }
    views.push_back(view);
    state.SetIterationTime(view / 1000);
  }
  state.counters["view_ms_median"] = Median(views);
  state.counters["bare_ms_median"] = Median(bare);
  state.counters["ratio"] = Median(bare) > 0 ? Median(views) / Median(bare) : 0;
}
BENCHMARK(BM_FirstView)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SecondView(benchmark::State& state) {
  Viewer viewer;
  viewer.View();  // loads the window; it stays loaded and hidden
  std::vector<double> views;
  for (auto _ : state) {
    const double view = viewer.View();
    if (view < 0) {
      state.SkipWithError("the page did not finish loading");
      break;
    }
    views.push_back(view);
    state.SetIterationTime(view / 1000);
  }
  state.counters["view_ms_median"] = Median(views);
  viewer.Unload();
}
BENCHMARK(BM_SecondView)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
