// startup_probe: how long a program takes from its start to its first
// window on the screen, and how much memory it takes at most.
//
//   startup_probe [--settle MS] [--timeout MS] [--maps FILE] -- PROGRAM [ARGS...]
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
// Prints one line: "startup_ms=<float> paint_ms=<float> maxrss_kb=<int>",
// the times counted from just before the fork. Exits 2 when no window
// appeared or was painted in time, 1 on other errors.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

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

void Usage() {
  std::fputs("usage: startup_probe [--settle MS] [--timeout MS] [--maps FILE] -- PROGRAM [ARGS...]\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 300;
  int timeoutMs = 20000;
  std::string mapsFile;
  int at = 1;
  for (; at < argc; ++at) {
    const std::string arg = argv[at];
    if (arg == "--") {
      ++at;
      break;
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
    else {
      Usage();
      return 1;
    }
  }
  if (at >= argc) {
    Usage();
    return 1;
  }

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

  // Every new top-level window is watched for drawing from its creation on,
  // so that no paint can slip by between its mapping and the watch.
  // (Windows that cannot be drawn into, such as input-only ones, give an
  // error that is ignored.)
  double shown = -1;
  double painted = -1;
  Window mapped = None;
  const int fd = ConnectionNumber(display);
  while (painted < 0) {
    while (painted < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const double when = NowMs();
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify && shown < 0 && event.xmap.event == root &&
                 !event.xmap.override_redirect) {
        // Only this process's windows count; a window without the property
        // can only be its own, as nothing else runs on the display.
        const long owner = WindowPid(display, event.xmap.window);
        if (owner == 0 || owner == pid) {
          shown = when;
          mapped = event.xmap.window;
        }
      } else if (event.type == damageEvent + XDamageNotify && shown >= 0) {
        if (reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == mapped) painted = when;
      }
    }
    if (painted >= 0) break;
    const int left = timeoutMs - static_cast<int>(NowMs() - started);
    int status = 0;
    if (left <= 0 || waitpid(pid, &status, WNOHANG) == pid) {
      std::fputs(shown < 0 ? "startup_probe: no window appeared\n" : "startup_probe: the window was not painted\n",
                 stderr);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return 2;
    }
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, left < 50 ? left : 50);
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
  std::printf("startup_ms=%.2f paint_ms=%.2f maxrss_kb=%ld\n", shown - started, painted - started, usage.ru_maxrss);
  return 0;
}
