#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <csignal>
#include <string>

// Faults a user meets with files, made for real in a test's own folder, and
// small helpers to look at files byte for byte.

QByteArray ReadBytes(const QString& path);
bool WriteBytes(const QString& path, const QByteArray& bytes);
// Every name in the folder, hidden ones included, sorted and joined by ", ":
// "doc.htm, real.htm".
std::string FolderNames(const QString& folder);
// size bytes of document-like text: lines ending in CR LF.
QByteArray DocumentBytes(qsizetype size);
bool RunningAsRoot();

// A full disk for any user: while it lives, no file of this process may grow
// beyond limit bytes (a write past it fails with EFBIG instead of raising
// SIGXFSZ). Only the soft limit is lowered, so it can be put back.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit old_;
  struct sigaction oldAction_;
};

// A tmpfs of the given size (mount option text, e.g. "40k") mounted on a new
// folder under name; root only. error() says why it could not be mounted.
class SmallTmpfs {
 public:
  SmallTmpfs(const QString& name, const char* size);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  QString error() const { return error_; }
  QString path() const { return path_; }
  // Writes a file named name until the file system has no room left.
  void FillUp(const QString& name) const;

 private:
  QString path_;
  QString error_;
  bool mounted_ = false;
};
