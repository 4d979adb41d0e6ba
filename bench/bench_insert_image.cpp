// The Insert Image dialog on heavy input: folders of 10000, 20000 and 50000
// pictures listed into the file list, and a photograph of 4000 x 3000 pixels
// previewed. Each
// run is timed from the user's action until the list is complete or the
// picture is painted; the counter longest_stall_ms is the longest time the
// window stood still in that run (one turn of the event loop, or the
// handler itself), which is what the user feels.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>

#include "bench/support/bench_support.h"
#include "editor/main_window.h"
#include "image_insert/insert_image_form.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/preview_frame.h"

namespace {

using image_insert::InsertImageForm;


// Runs the event loop until done() holds; gives the longest single turn.
double RunUntil(const std::function<bool()>& done, double stall) {
  QElapsedTimer limit;
  limit.start();
  while (!done() && limit.elapsed() < 30000) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    stall = std::max(stall, turn.nsecsElapsed() / 1e6);
  }
  return stall;
}

QString FolderOfManyFiles(int files) {
  const QString folder = bench_support::MakeFolder(QStringLiteral("many-%1").arg(files));
  for (int i = 0; i < files; ++i) {
    const char* suffix[] = {"JPG", "gif", "bmp", "Tif"};
    bench_support::WriteBytes(QStringLiteral("%1/PICTURE_%2.%3").arg(folder).arg(i, 5, 10, QLatin1Char('0')).arg(
                                  QString::fromLatin1(suffix[i % 4])),
                              QByteArray());
  }
  return folder;
}

// A photograph-like picture: soft gradients with shapes and some grain.
QString LargeJpeg() {
  const QString folder = bench_support::MakeFolder(QStringLiteral("photo"));
  QImage image(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 3000);
  sky.setColorAt(0, QColor(120, 180, 235));
  sky.setColorAt(1, QColor(30, 60, 130));
  painter.fillRect(image.rect(), sky);
  QRandomGenerator random(4000);
  for (int i = 0; i < 400; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 80 + random.bounded(120), 90 + random.bounded(160)));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(random.bounded(4000), random.bounded(3000)), 20 + random.bounded(300),
                        20 + random.bounded(200));
  }
  painter.end();
  for (int y = 0; y < 3000; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < 4000; ++x) {
      const int grain = static_cast<int>(random.bounded(17)) - 8;
      const QRgb p = line[x];
      line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
    }
  }
  const QString path = folder + QStringLiteral("/HOLIDAY.JPG");
  image.save(path, "JPEG", 90);
  return path;
}

InsertImageForm& OpenDialog(bench_support::Program& program) {
  auto& dialog = *static_cast<InsertImageForm*>(program.Main().frmInsertImg.data());
  dialog.Show();
  bench_support::Settle();
  return dialog;
}

// The counter ms_per_1000_files shows whether the listing time grows in
// step with the number of files.
void BM_ListFolderOfManyFiles(benchmark::State& state) {
  const int kFiles = static_cast<int>(state.range(0));
  const QString many = FolderOfManyFiles(kFiles);
  const QString elsewhere = bench_support::MakeFolder(QStringLiteral("elsewhere"));
  const QString start = QDir::currentPath();
  QDir::setCurrent(elsewhere);
  bench_support::Program program(2);
  double longest = 0;
  double total = 0;
  int listed = 0;
  for (auto _ : state) {
    // Each opening builds its lists anew, with nothing read yet.
    InsertImageForm& dialog = OpenDialog(program);
    RunUntil([&] { return dialog.File1()->Listed(); }, 0);

    QElapsedTimer timer;
    timer.start();
    dialog.Dir1()->SetPath(many);  // as the user's double click does
    double stall = timer.nsecsElapsed() / 1e6;
    stall = RunUntil([&] { return dialog.File1()->Listed() && dialog.File1()->ListCount() == kFiles; }, stall);
    dialog.File1()->repaint();
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    total += timer.nsecsElapsed() / 1e6;
    longest = std::max(longest, stall);
    listed = dialog.File1()->ListCount();
    dialog.Unload();
    bench_support::Settle();
  }
  if (listed != kFiles) state.SkipWithError("the folder was not listed");
  state.counters["longest_stall_ms"] = longest;
  state.counters["ms_per_1000_files"] = total / static_cast<double>(state.iterations()) / (kFiles / 1000.0);
  QDir::setCurrent(start);
}

void BM_PreviewPhotographOf12Megapixels(benchmark::State& state) {
  static const QString photo = LargeJpeg();
  bench_support::Program program(2);
  InsertImageForm& dialog = OpenDialog(program);
  dialog.Dir1()->SetPath(QFileInfo(photo).absolutePath());
  RunUntil([&] { return dialog.File1()->Listed() && dialog.File1()->ListCount() == 1; }, 0);
  platform::FileList* files = dialog.File1();
  files->setCurrentIndex(files->model()->index(0, 0, files->rootIndex()));
  double longest = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    dialog.File1_Click();  // what the user's click on the entry runs
    double stall = timer.nsecsElapsed() / 1e6;
    stall = RunUntil([&] { return !dialog.PictureReading(); }, stall);
    // The picture on screen: the frame's unscaled corner and the image
    // stretched over its size.
    QElapsedTimer paint;
    paint.start();
    dialog.Picture1()->repaint();
    dialog.imgPreview()->repaint();
    stall = std::max(stall, paint.nsecsElapsed() / 1e6);
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    longest = std::max(longest, stall);
  }
  if (dialog.Picture1()->Picture().size() != QSize(4000, 3000)) state.SkipWithError("the photograph was not shown");
  state.counters["longest_stall_ms"] = longest;
  dialog.Unload();
}

BENCHMARK(BM_ListFolderOfManyFiles)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PreviewPhotographOf12Megapixels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
