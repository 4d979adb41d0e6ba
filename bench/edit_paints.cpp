// edit_paints: how soon an edit of a large document is on the screen, and
// how many times the window is painted for it, where the user sees it: on
// a real X server, the paints being the X damage of the editor's main
// window. bench/edit_paints.sh runs it on a private desktop (Xvfb, a session
// bus and openbox).
//
//   edit_paints [ROUNDS]     (default 15)
//   edit_paints --page FILE  (writes the 65000-byte page the commands edit)
//
// On a document of 65000 bytes, its view scrolled far down, each of these
// runs ROUNDS times from the same text, view and selection, the way its menu
// item runs it: Format > Bold around ten selected characters, Edit > Paste of
// a line, Edit > Cut and Edit > Delete of ten selected characters, and File >
// Open of the same 65000 bytes into a new window (the open dialog's answer
// comes from the scripted services, so the time runs from the dialog's end).
// For each round it takes the time from the command to the first and to the
// last drawing into the window (the window having had no drawing for 300 ms
// since; drawings of a few pixels, a blinking caret, do not count), the
// number of separate paints (drawings more than 5 ms apart), how many times
// Qt painted any one text view, and whether the view kept its first visible
// line (for Open: showed the document's first).
//
// Prints the medians per command and exits non-zero when a command's median
// time to its last drawing is above LIMIT_MS (default 16) or its median
// number of paints is above one.
#include <poll.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/recent_documents.h"
#include "platform/text_box.h"
#include "tests/support/run_folder.h"

// Xlib's macros (Bool, Status) would break Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

constexpr int kPageBytes = 65000;
// A drawing of no more pixels than this is a caret, not a paint.
constexpr int kLeastPaintArea = 200;
// Drawings closer together than this are one paint.
constexpr double kPaintGapMs = 5;
constexpr int kQuietMs = 300;
// The view stands this far down the page of about a thousand lines.
constexpr int kFirstVisibleLine = 700;
// The line the commands edit.
constexpr int kEditedLine = kFirstVisibleLine + 5;

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A hand-written page of exactly kPageBytes bytes, short lines of markup
// with Windows line breaks. The line the commands edit is the widest the
// view shows, so that each of them changes how wide the view's text is.
QByteArray LargestPage() {
  QByteArray page = "<HTML>\r\n<HEAD>\r\n<TITLE> A long page </TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
  const QByteArray end = "</BODY>\r\n</HTML>\r\n";
  for (int line = 5; page.size() < kPageBytes - end.size(); ++line) {
    page += "<P>Paragraph " + QByteArray::number(line) + " with <B>bold</B> and <I>italic</I>.";
    if (line == kEditedLine) page += " A longer paragraph than the others, with <A HREF=\"page.htm\">a link</A> to another page.";
    page += "</P>\r\n";
  }
  page.truncate(kPageBytes - end.size());
  page += end;
  return page;
}

// The drawings into one X window, as the X server reports them.
class DamageWatch {
 public:
  explicit DamageWatch(unsigned long window) {
    display_ = XOpenDisplay(nullptr);
    int error = 0;
    if (!display_ || !XDamageQueryExtension(display_, &event_, &error)) return;
    damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
  }
  ~DamageWatch() {
    if (damage_) XDamageDestroy(display_, damage_);
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return damage_ != 0; }

  // Runs the program's events for at least quietMs after the last drawing
  // (at most 2 s), and returns the times of the drawings that count.
  std::vector<double> Collect(int quietMs) {
    std::vector<double> times;
    const double start = NowMs();
    double last = start;
    while (NowMs() - last < quietMs && NowMs() - start < 2000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != event_ + XDamageNotify) continue;
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (damage.area.width * damage.area.height <= kLeastPaintArea) continue;
        last = NowMs();
        times.push_back(last);
      }
      pollfd wait{ConnectionNumber(display_), POLLIN, 0};
      poll(&wait, 1, 1);
    }
    return times;
  }

 private:
  Display* display_ = nullptr;
  int event_ = 0;
  Damage damage_ = 0;
};

// Counts the paintings of each document's text view, as Qt hands them to
// the view: the X damage says when a painting reached the screen, this says
// how often one view was painted for it.
class ViewPaints : public QObject {
 public:
  int Most() const {
    int most = 0;
    for (const auto& [view, count] : counts_) most = std::max(most, count);
    return most;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      if (auto* box = qobject_cast<QsciScintilla*>(watched->parent()); box && box->viewport() == watched)
        ++counts_[watched];
    return false;
  }

 private:
  std::map<QObject*, int> counts_;
};

struct Round {
  double first = -1;  // ms from the command to its first drawing
  double last = -1;   // and to its last
  int paints = 0;
  int viewPaints = 0;
  bool viewKept = false;
};

Round Measure(DamageWatch& damage, double started, const std::function<void()>& command,
              const std::function<bool()>& viewKept) {
  ViewPaints viewPaints;
  qApp->installEventFilter(&viewPaints);
  command();
  const std::vector<double> times = damage.Collect(kQuietMs);
  qApp->removeEventFilter(&viewPaints);
  Round round;
  round.viewPaints = viewPaints.Most();
  round.viewKept = viewKept();
  if (times.empty()) return round;
  round.first = times.front() - started;
  round.last = times.back() - started;
  round.paints = 1;
  for (size_t i = 1; i < times.size(); ++i)
    if (times[i] - times[i - 1] > kPaintGapMs) ++round.paints;
  return round;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long FirstVisibleLine(platform::TextBox* box) {
  return box->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
}

// The document holds the page again, its view kFirstVisibleLine down and
// ten characters selected a few lines further, and the window is painted.
void Prepare(DamageWatch& damage, platform::TextBox* box, const QString& page, bool select) {
  box->SetText(page);
  box->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, kFirstVisibleLine);
  const long lineStart = box->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, kEditedLine);
  box->SetSelStart(static_cast<int>(lineStart) + 3);
  box->SetSelLength(select ? 10 : 0);
  box->setFocus();
  damage.Collect(150);
}

}  // namespace

// The whole run, on the X display; the exit status.
int Run(int argc, char** argv, int rounds, double limitMs, const std::string& root) {
  int status = 0;
  QApplication app(argc, argv);
  // The caret does not blink (Scintilla takes its period from here), so
  // every drawing after a command is a painting of what the command did.
  QApplication::setCursorFlashTime(0);
  bench_support::SetRunFolder(QString::fromLocal8Bit(root.c_str()));
  const QString path = bench_support::MakeFolder(QStringLiteral("documents")) + QStringLiteral("/page.htm");
  if (!bench_support::WriteBytes(path, LargestPage())) return 1;
  const QString page = QString::fromLatin1(LargestPage());

  bench_support::Program program(2);
  editor::MainWindow& main = program.Main();
  editor::DocumentWindow* document = main.ActiveDocument();
  if (!document) return 1;
  platform::TextBox* box = document->txtDocument();
  DamageWatch damage(box->window()->winId());
  if (!damage.ok()) {
    std::fputs("edit_paints: the X server has no DAMAGE extension\n", stderr);
    return 1;
  }
  damage.Collect(500);

  struct Case {
    const char* name;
    const char* item;
    bool select;
  };
  const Case cases[] = {{"Format > Bold", "mnuFormatFontBold", true},
                        {"Edit > Paste", "mnuEditPaste", false},
                        {"Edit > Cut", "mnuEditCut", true},
                        {"Edit > Delete", "mnuEditDelete", true}};
  std::printf("%d rounds each on a %d-byte document, its view %d lines down; medians:\n", rounds, kPageBytes,
              kFirstVisibleLine);
  const auto report = [&](const char* name, const std::vector<Round>& results) {
    std::vector<double> first, last, paints, viewPaints;
    int kept = 0;
    for (const Round& r : results) {
      first.push_back(r.first);
      last.push_back(r.last);
      paints.push_back(r.paints);
      viewPaints.push_back(r.viewPaints);
      kept += r.viewKept ? 1 : 0;
    }
    const double lastMedian = Median(last), paintsMedian = Median(paints);
    std::printf(
        "  %-14s first drawing %5.1f ms, fully painted %5.1f ms, paints %.0f (most %.0f), a view painted %.0f "
        "times (most %.0f), view kept %d/%zu\n",
        name, Median(first), lastMedian, paintsMedian, *std::max_element(paints.begin(), paints.end()),
        Median(viewPaints), *std::max_element(viewPaints.begin(), viewPaints.end()), kept, results.size());
    if (lastMedian < 0 || lastMedian > limitMs || paintsMedian > 1) {
      std::printf("FAIL: %s is not fully painted once within %.0f ms\n", name, limitMs);
      status = 1;
    }
  };

  for (const Case& c : cases) {
    QAction* action = main.Menu(QString::fromLatin1(c.item));
    std::vector<Round> results;
    for (int i = 0; i < rounds; ++i) {
      Prepare(damage, box, page, c.select);
      program.services.clipboard =
          QStringLiteral("<P>A pasted paragraph, wider than any line of the page around it, with <B>bold</B>.</P>\r\n");
      main.SetContextSensitiveMenus();
      const long top = FirstVisibleLine(box);
      const double started = NowMs();
      results.push_back(
          Measure(damage, started, [action] { action->trigger(); }, [&] { return FirstVisibleLine(box) == top; }));
    }
    report(c.name, results);
  }

  std::vector<Round> opened;
  for (int i = 0; i < rounds; ++i) {
    program.services.QueueFile(path);
    const double started = NowMs();
    platform::TextBox* openedBox = nullptr;
    opened.push_back(Measure(
        damage, started, [&] { main.mnuFileOpen_Click(); },
        [&] {
          editor::DocumentWindow* active = main.ActiveDocument();
          openedBox = active && active != document ? active->txtDocument() : nullptr;
          return openedBox && FirstVisibleLine(openedBox) == 0 && openedBox->Text().size() == kPageBytes;
        }));
    platform::FinishRecentDocuments();
    if (editor::DocumentWindow* active = main.ActiveDocument(); active && active != document) active->Unload();
    damage.Collect(150);
  }
  report("File > Open", opened);
  return status;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--page") {
    QFile file(QString::fromLocal8Bit(argv[2]));
    return file.open(QIODevice::WriteOnly) && file.write(LargestPage()) == kPageBytes ? 0 : 1;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const double limitMs = std::getenv("LIMIT_MS") ? std::atof(std::getenv("LIMIT_MS")) : 16;
  const char* tmp = std::getenv("TMPDIR");
  const std::string root = EnterRunFolder(tmp && *tmp ? tmp : "/tmp", "quillo-paints");
  if (root.empty()) return 1;
  if (!std::getenv("DISPLAY")) {
    std::fputs("edit_paints: no X display; run it through bench/edit_paints.sh\n", stderr);
    return 1;
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  const int status = Run(argc, argv, rounds, limitMs, root);
  LeaveRunFolder();
  return status;
}
