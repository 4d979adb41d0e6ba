// A browser helper that never answers: it starts, notes its pid in the file
// that QUILLO_FAKE_HELPER_LOG names (one line per start) and then waits for
// ever, reading nothing and writing nothing, as a helper does that hangs
// before its first answer.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
  if (const char* log = std::getenv("QUILLO_FAKE_HELPER_LOG")) {
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      char line[32];
      const int n = std::snprintf(line, sizeof line, "%d\n", static_cast<int>(::getpid()));
      if (::write(fd, line, static_cast<size_t>(n)) != n) return 1;
      ::close(fd);
    }
  }
  for (;;) ::pause();
}
