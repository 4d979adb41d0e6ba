// startup_probe: how long a program takes from its start to its first
// window on the screen, and how much memory it takes at most.
//
//   startup_probe [--settle MS] [--timeout MS] [--maps FILE] [--quiet MS] [--through-choice]
//                 -- PROGRAM [ARGS...]
//
// Watches the X display in DISPLAY for the creation and mapping of top-level
// windows, starts PROGRAM, and waits for the first top-level window of that
// process to be mapped (no window manager runs on the display the benchmarks
// use, so a client's window is mapped straight on the root window), and then
// for the first drawing into it (through the DAMAGE extension: a mapped
// window is blank until the program has painted it). Then it lets the
// program run on for the settle time, copies its /proc/PID/maps to FILE when
// asked (to see which libraries it loaded), kills it and reads its peak
// resident memory from the kernel's accounting of the ended child.
//
// With --quiet, it also waits, after the first drawing, until the window has
// had no drawing for that long, and gives the time of the last one: when the
// window was fully painted. Drawings of a few pixels (a blinking caret) do
// not count.
//
// With --through-choice (the editor), it goes on as a user does once the
// splash screen is painted: a key on the splash (xdotool key space, through
// the X server), then Enter in the choice dialog once that is painted, and
// it waits for the main window that follows to be fully painted (as with
// --quiet, 300 ms unless given).
//
// Prints one line: "startup_ms=<float> paint_ms=<float> maxrss_kb=<int>",
// with "painted_ms=<float>" after it for --quiet, and "choice_ms=<float>
// main_ms=<float>" for --through-choice (the time from the key to the
// choice dialog painted, and from Enter to the main window fully painted);
// the times are counted from just before the fork. Exits 2 when no window
// appeared or was painted in time, 1 on other errors.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A drawing of no more pixels than this is a caret or a cursor, not a paint.
constexpr int kLeastPaintArea = 200;

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The _NET_WM_PID of a window, or 0 when it has none (or is gone already).
long WindowPid(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// A window that went away before its property could be read is no reason to
// stop: the error is ignored.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  if (!in || !out) return false;
  out << in.rdbuf();
  return static_cast<bool>(out);
}

// Sends one key through the X server as a keyboard does, to the window that
// has the focus.
bool SendKey(const char* key) {
  char tool[] = "xdotool";
  char command[] = "key";
  std::string name = key;
  char* args[] = {tool, command, name.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdotool", nullptr, nullptr, args, environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Usage() {
  std::fputs(
      "usage: startup_probe [--settle MS] [--timeout MS] [--maps FILE] [--quiet MS] [--through-choice] -- PROGRAM "
      "[ARGS...]\n",
      stderr);
}

// The program's top-level windows as the X server reports them.
class Watch {
 public:
  Watch(Display* display, int damageEvent, pid_t pid, double started)
      : display_(display), damageEvent_(damageEvent), pid_(pid), started_(started) {}

  struct Shown {
    Window window = None;
    double mapped = -1;
    double firstPaint = -1;
    double lastPaint = -1;
  };

  // Handles the X events until done() holds; false when the time ran out or
  // the program ended first.
  bool Until(const std::function<bool()>& done, int timeoutMs) {
    const int fd = ConnectionNumber(display_);
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event, NowMs());
      }
      if (done()) return true;
      const int left = timeoutMs - static_cast<int>(NowMs() - started_);
      int status = 0;
      if (left <= 0 || waitpid(pid_, &status, WNOHANG) == pid_) return false;
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, left < 20 ? left : 20);
    }
  }

  // The windows mapped so far, in the order they were.
  const std::vector<Shown>& shown() const { return shown_; }
  // The n-th window mapped, painted at least once, and nothing drawn into it
  // for quietMs since (quietMs 0: its first painting is enough).
  bool Painted(size_t n, int quietMs) const {
    if (shown_.size() <= n || shown_[n].firstPaint < 0) return false;
    return quietMs <= 0 || NowMs() - shown_[n].lastPaint >= quietMs;
  }

 private:
  void Handle(const XEvent& event, double when) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display_)) {
      // Watched from its creation on, so that no paint can slip by between
      // its mapping and the watch. (Windows that cannot be drawn into, such
      // as input-only ones, give an error that is ignored.)
      XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
    } else if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display_) &&
               !event.xmap.override_redirect) {
      // Only this process's windows count; a window without the property
      // can only be its own, as nothing else runs on the display.
      const long owner = WindowPid(display_, event.xmap.window);
      if (owner == 0 || owner == pid_) shown_.push_back({event.xmap.window, when, -1, -1});
    } else if (event.type == damageEvent_ + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      for (Shown& window : shown_) {
        if (window.window != damage.drawable) continue;
        if (window.firstPaint < 0) window.firstPaint = when;
        if (damage.area.width * damage.area.height > kLeastPaintArea) window.lastPaint = when;
      }
    }
  }

  Display* display_;
  int damageEvent_;
  pid_t pid_;
  double started_;
  std::vector<Shown> shown_;
};

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 300;
  int timeoutMs = 20000;
  int quietMs = 0;
  bool throughChoice = false;
  std::string mapsFile;
  int at = 1;
  for (; at < argc; ++at) {
    const std::string arg = argv[at];
    if (arg == "--") {
      ++at;
      break;
    }
    if (arg == "--through-choice") {
      throughChoice = true;
      continue;
    }
    if (at + 1 >= argc) {
      Usage();
      return 1;
    }
    if (arg == "--settle")
      settleMs = std::atoi(argv[++at]);
    else if (arg == "--timeout")
      timeoutMs = std::atoi(argv[++at]);
    else if (arg == "--maps")
      mapsFile = argv[++at];
    else if (arg == "--quiet")
      quietMs = std::atoi(argv[++at]);
    else {
      Usage();
      return 1;
    }
  }
  if (at >= argc) {
    Usage();
    return 1;
  }
  if (throughChoice && quietMs <= 0) quietMs = 300;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("startup_probe: cannot open the display\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("startup_probe: the display has no DAMAGE extension\n", stderr);
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // The selection is in force at the server before the program starts.
  XSync(display, True);

  const double started = NowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 1;
  }
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(argv[at], argv + at);
    std::perror(argv[at]);
    _exit(127);
  }

  Watch watch(display, damageEvent, pid, started);
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "startup_probe: %s\n", what);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return 2;
  };
  if (!watch.Until([&] { return watch.Painted(0, 0); }, timeoutMs))
    return fail(watch.shown().empty() ? "no window appeared" : "the window was not painted");
  std::string extra;
  char figure[96];
  if (throughChoice) {
    const double key = NowMs();
    if (!SendKey("space")) return fail("xdotool could not send the key");
    if (!watch.Until([&] { return watch.Painted(1, 0); }, timeoutMs)) return fail("no choice dialog was painted");
    const double choice = watch.shown()[1].firstPaint;
    const double enter = NowMs();
    if (!SendKey("Return")) return fail("xdotool could not send Enter");
    if (!watch.Until([&] { return watch.Painted(2, quietMs); }, timeoutMs)) return fail("no main window was painted");
    std::snprintf(figure, sizeof figure, " choice_ms=%.2f main_ms=%.2f", choice - key, watch.shown()[2].lastPaint - enter);
    extra = figure;
  } else if (quietMs > 0) {
    if (!watch.Until([&] { return watch.Painted(0, quietMs); }, timeoutMs)) return fail("the window kept painting");
    std::snprintf(figure, sizeof figure, " painted_ms=%.2f", watch.shown()[0].lastPaint - started);
    extra = figure;
  }

  usleep(static_cast<useconds_t>(settleMs) * 1000);
  if (!mapsFile.empty() && !CopyFile("/proc/" + std::to_string(pid) + "/maps", mapsFile))
    std::fprintf(stderr, "startup_probe: cannot copy the maps of %d\n", static_cast<int>(pid));
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    return 1;
  }
  XCloseDisplay(display);
  const Watch::Shown& first = watch.shown()[0];
  std::printf("startup_ms=%.2f paint_ms=%.2f maxrss_kb=%ld%s\n", first.mapped - started, first.firstPaint - started,
              usage.ru_maxrss, extra.c_str());
  return 0;
}
