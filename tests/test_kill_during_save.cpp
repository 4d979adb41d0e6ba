// A save killed with SIGKILL part way: whatever the moment, the document's
// file holds its old or its new contents whole, or else a kept copy of the old
// contents lies beside it or in the user's data folder. The save runs in a
// child process (tests/helpers/save_child.cpp) that is killed at each moment
// in turn, as the parent sees the files change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/file_faults.h"

extern char** environ;

namespace {

// Large enough that writing it takes the child a while; small enough that the
// many saves below stay quick.
constexpr qsizetype kOldSize = 8 * 1024 * 1024;
constexpr qsizetype kNewSize = kOldSize + 4096;

QByteArray Lines(const char* line, qsizetype size) {
  QByteArray bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes += line;
  bytes.truncate(size);
  return bytes;
}

// What the child writes (its first letter tells its files apart).
const QByteArray& NewContents() {
  static const QByteArray bytes = Lines("New line of the document as saved.\r\n", kNewSize);
  return bytes;
}
const QByteArray& OldContents() {
  static const QByteArray bytes = Lines("Old line of the document on disk.\r\n", kOldSize);
  return bytes;
}

enum class Where { kPlainFile, kHardLink, kUnwritableFolder };

struct Row {
  const char* name;
  Where where;
};

// What the parent sees of the save while the child runs.
struct Seen {
  bool started = false;   // the child said it begins
  bool done = false;      // the child said it has finished
  bool kept = false;      // a kept copy of the old contents exists
  qint64 fileSize = 0;    // the document's file
  qint64 written = 0;     // the largest file in the folder holding new contents
};

struct Moment {
  const char* name;
  std::function<bool(const Seen&)> reached;
};

const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments = {
      {"as the save begins", [](const Seen& s) { return s.started; }},
      {"once the old contents are being kept", [](const Seen& s) { return s.kept; }},
      {"once the file is cut", [](const Seen& s) { return s.fileSize < kOldSize; }},
      {"a quarter written", [](const Seen& s) { return s.written >= kNewSize / 4; }},
      {"half written", [](const Seen& s) { return s.written >= kNewSize / 2; }},
      {"three quarters written", [](const Seen& s) { return s.written >= kNewSize * 3 / 4; }},
      {"all written", [](const Seen& s) { return s.written >= kNewSize; }},
      {"once the save is over", [](const Seen& s) { return s.done; }},
  };
  return moments;
}

bool IsKeptCopy(const QString& name) { return name.contains(QLatin1String(".quillo-kept-")); }

QStringList KeptCopies(const QString& folder, const QString& dataHome) {
  QStringList copies;
  for (const QString& dir : {folder, dataHome + QStringLiteral("/quillo")}) {
    for (const QFileInfo& entry : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
      if (IsKeptCopy(entry.fileName())) copies << entry.filePath();
  }
  return copies;
}

char FirstByte(const QString& path) {
  char c = 0;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    if (::read(fd, &c, 1) != 1) c = 0;
    ::close(fd);
  }
  return c;
}

void Look(const QString& folder, const QString& dataHome, const QString& file, Seen* seen) {
  seen->kept = !KeptCopies(folder, dataHome).isEmpty();
  seen->fileSize = QFileInfo(file).size();
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    if (!IsKeptCopy(entry.fileName()) && FirstByte(entry.filePath()) == 'N')
      seen->written = std::max(seen->written, entry.size());
  }
}

// The child, with its output on a pipe the parent reads without waiting.
struct Child {
  pid_t pid = -1;
  int output = -1;
  std::string said;
};

Child StartSave(const QString& file, const QString& dataHome, bool asNobody) {
  Child child;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

  const std::string program = QUILLO_BUILD_DIR "/tests/quillo_save_child";
  const std::string path = QFile::encodeName(file).toStdString();
  const std::string size = std::to_string(kNewSize);
  std::vector<std::string> args;
  if (asNobody) args = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
  args.insert(args.end(), {program, path, size});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> env = {"XDG_DATA_HOME=" + QFile::encodeName(dataHome).toStdString()};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  child.output = pipeFds[0];
  ::fcntl(child.output, F_SETFL, O_NONBLOCK);
  return child;
}

// Reads what the child said so far; false once it has closed its output.
bool Listen(Child* child) {
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(child->output, buffer, sizeof buffer);
    if (n > 0) {
      child->said.append(buffer, n);
      continue;
    }
    return n < 0;  // EAGAIN: still running
  }
}

// One save, killed at the moment; the file or a kept copy must be whole.
// True when the kill found the file itself not whole.
bool SaveAndKill(const Row& row, const Moment& moment, const QString& base, int round) {
  const QString folder = base + QStringLiteral("/round-%1").arg(round);
  const QString dataHome = base + QStringLiteral("/data-%1").arg(round);
  const QString file = folder + QStringLiteral("/page.htm");
  const QString twin = folder + QStringLiteral("/twin.htm");
  EXPECT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(QDir().mkpath(dataHome));
  EXPECT_TRUE(WriteBytes(file, OldContents()));
  const bool asNobody = row.where == Where::kUnwritableFolder && RunningAsRoot();
  if (row.where == Where::kHardLink) {
    EXPECT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(twin).constData()), 0);
  }
  if (asNobody) {
    // A file its owner may write, in a folder they may not.
    EXPECT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    EXPECT_EQ(::chown(QFile::encodeName(dataHome).constData(), 65534, 65534), 0);
  } else if (row.where == Where::kUnwritableFolder) {
    EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  }

  Child child = StartSave(file, dataHome, asNobody);
  EXPECT_GT(child.pid, 0);
  if (child.pid <= 0) return false;
  Seen seen;
  for (bool running = true; running;) {
    running = Listen(&child);
    seen.started = child.said.find("saving") != std::string::npos;
    seen.done = child.said.find("saved") != std::string::npos;
    Look(folder, dataHome, file, &seen);
    if (moment.reached(seen)) break;
  }
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  ::close(child.output);
  // A save that ran to its end leaves no copy behind.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    EXPECT_TRUE(KeptCopies(folder, dataHome).isEmpty()) << row.name << ": a kept copy stayed after the save";
  }

  const QByteArray now = ReadBytes(file);
  const bool whole = now == OldContents() || now == NewContents();
  bool keptWhole = false;
  for (const QString& copy : KeptCopies(folder, dataHome)) keptWhole = keptWhole || ReadBytes(copy) == OldContents();
  EXPECT_TRUE(whole || keptWhole) << row.name << ", killed " << moment.name << ": the file holds " << now.size()
                                  << " bytes and no kept copy holds the old contents";
  if (row.where == Where::kHardLink) {
    struct stat a {}, b {};
    ::stat(QFile::encodeName(file).constData(), &a);
    ::stat(QFile::encodeName(twin).constData(), &b);
    EXPECT_EQ(a.st_ino, b.st_ino) << row.name << ", killed " << moment.name << ": the link is broken";
  }
  if (row.where == Where::kUnwritableFolder) ::chmod(QFile::encodeName(folder).constData(), 0755);
  return !whole;
}

// Names the row in gtest's messages instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KillDuringSave : public ::testing::TestWithParam<Row> {};

TEST_P(KillDuringSave, LeavesTheFileOrAKeptCopyOfItWhole) {
  const Row& row = GetParam();
  // A folder that the unprivileged child can reach: the run's own folder is
  // private to the user that runs the tests.
  QTemporaryDir base(QDir::tempPath() + QStringLiteral("/quillo-kill-XXXXXX"));
  ASSERT_TRUE(base.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
  int cutFound = 0;
  int round = 0;
  for (const Moment& moment : Moments()) cutFound += SaveAndKill(row, moment, base.path(), ++round) ? 1 : 0;
  // The kills did find the in-place write half done at least once: the kept
  // copy was what held the old contents then.
  if (row.where != Where::kPlainFile) {
    EXPECT_GT(cutFound, 0) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, KillDuringSave,
                         ::testing::Values(Row{"a plain file, replaced by a rename", Where::kPlainFile},
                                           Row{"a hard-linked file, written in place", Where::kHardLink},
                                           Row{"a file in a folder its owner cannot write",
                                               Where::kUnwritableFolder}),
                         [](const ::testing::TestParamInfo<Row>& testCase) {
                           switch (testCase.param.where) {
                             case Where::kPlainFile: return std::string("PlainFile");
                             case Where::kHardLink: return std::string("HardLinkedFile");
                             case Where::kUnwritableFolder: return std::string("UnwritableFolder");
                           }
                           return std::string();
                         });

}  // namespace
