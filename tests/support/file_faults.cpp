/*
 * Helps tests look at files byte for byte and meet real write failures. The two fault classes work
 * by scope: the constructor brings the fault about and the destructor takes it away, so the object
 * must outlive the code under test.
 */
#include "tests/support/file_faults.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "tests/support/test_paths.h"

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives the same empty result as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

std::string FolderNames(const QString& folder) {
  return QDir(folder)
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
      .join(QStringLiteral(", "))
      .toStdString();
}

QByteArray DocumentBytes(qsizetype size) {
  QByteArray bytes;
  bytes.reserve(size);
  for (int line = 1; bytes.size() < size; ++line) {
    bytes += "<P>Line " + QByteArray::number(line) + " of the document.</P>\r\n";
  }
  // Whole lines overshoot the size, so the last is cut. For 40, two lines of 32 bytes make 64,
  // leaving the first line and 8 bytes of the second.
  bytes.truncate(size);
  return bytes;
}

bool RunningAsRoot() { return ::geteuid() == 0; }

FileSizeLimit::FileSizeLimit(rlim_t limit) {
  struct sigaction ignore {};
  // Ignored before the limit drops, since the signal's default action would end the process. Both
  // settings are process-wide.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &oldAction_);
  ::getrlimit(RLIMIT_FSIZE, &old_);
  struct rlimit lowered = old_;
  lowered.rlim_cur = limit;
  ::setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  ::sigaction(SIGXFSZ, &oldAction_, nullptr);
}

SmallTmpfs::SmallTmpfs(const QString& name, const char* size) : path_(MakeTempFolder(name)) {
  if (!RunningAsRoot()) {
    // Returning early leaves mounted_ false, so the destructor unmounts nothing.
    error_ = QStringLiteral("mounting a tmpfs needs root");
    return;
  }
  const QByteArray options = QByteArray("size=") + size;
  if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID, options.constData()) != 0) {
    error_ = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
  // MNT_DETACH lets the unmount succeed even while files there are still open.
  if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

void SmallTmpfs::FillUp(const QString& name) const {
  const int fd = ::open(QFile::encodeName(path_ + QLatin1Char('/') + name).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const QByteArray block(4096, 'F');
  // A short write still counts as progress; the loop ends once a write takes nothing or fails.
  while (::write(fd, block.constData(), block.size()) > 0) {
  }
  // The last page may still take a few bytes.
  while (::write(fd, "F", 1) > 0) {
  }
  ::close(fd);
}
