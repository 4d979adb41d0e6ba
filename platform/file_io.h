#pragma once

#include <QByteArray>
#include <QString>

// Document files and the copy of image files: small, whole-file operations
// that never leave a file half written.
namespace platform {

// The length in bytes of the file that path names (a symbolic link counts as
// the file it points to); -1 when it names no existing file or names a folder.
qint64 FileLengthOrMinusOne(const QString& path);

// True when path names an existing regular file (through symbolic links);
// false for folders, devices, pipes and missing names.
bool IsPlainFile(const QString& path);

struct ReadResult {
  bool opened = false;   // the file could be opened for reading
  bool ok = false;       // and was read to its end
  bool tooLong = false;  // it held more than the limit (then not ok)
  QByteArray bytes;      // what was read (empty unless ok)
  QString error;         // the system's description of the failure
};

// Reads the whole file. Only a regular file is read: a folder, a device or a
// pipe counts as a file that cannot be opened, so nothing ever blocks. With a
// limit, no more than limit + 1 bytes are read, whatever length the file
// gives (a file that grows, one of /proc whose length reads as 0): a file
// holding more is tooLong.
ReadResult ReadWholeFile(const QString& path, qint64 limit = -1);

// Replaces the file's contents with bytes, safely: a temporary file in the same
// folder is written, synced and renamed over the old one; owner and mode are
// kept; a symbolic link stays and the file it points to gets the contents; a
// hard-linked file is written in place. A target that is not a regular file is
// refused without being opened. After any failure the old file is as it was
// (or absent, when there was none) and no temporary file is left behind.
// Returns an empty string on success, else the system's description of the
// error.
QString ReplaceFileContents(const QString& path, const QByteArray& bytes);

// Copies the file from over to, replacing an existing file there. The copy is
// written beside the target and renamed over it, so a failed copy leaves an
// existing target intact; the source is only read. Copying a file onto itself
// (the same file, however named) succeeds and touches nothing. A target that is
// a folder, a device or a pipe is refused. True on success.
bool CopyFileReplacing(const QString& from, const QString& to);

}  // namespace platform
