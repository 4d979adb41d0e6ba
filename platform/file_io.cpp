#include "platform/file_io.h"

#include <fcntl.h>
// Qt's "signals" keyword would clash with a member of that name in GIO.
#pragma push_macro("signals")
#undef signals
#include <gio/gfiledescriptorbased.h>
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

// The old contents of a file being replaced are kept in memory up to this size:
// when GIO has to write the file in place and the write fails, they go back.
constexpr qint64 kRestoreLimit = 64 * 1024 * 1024;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool StatFollowing(const QByteArray& path, struct stat* st) { return ::stat(path.constData(), st) == 0; }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A symbolic link is written through: the file it points to is the one that is
// replaced (by a temporary file in that file's own folder), and the link stays.
// A link that points nowhere is left to GIO, which creates the file it names.
QByteArray ResolvedTarget(const QByteArray& path) {
  struct stat st;
  if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.constData(), resolved) == nullptr) return path;
  return QByteArray(resolved);
}

// GLib's own wording, in its own translation.
QString GlibText(const char* msgid) { return QString::fromUtf8(g_dgettext("glib20", msgid)); }

QString GlibWriteError(int errsv) {
  gchar* text = g_strdup_printf(g_dgettext("glib20", "Error writing to file: %s"), g_strerror(errsv));
  const QString message = QString::fromUtf8(text);
  g_free(text);
  return message;
}

// A message box shows the text as it is; a file name with a line break or
// another control character in it must not break the message apart.
QString Readable(const char* utf8) {
  QString text = QString::fromUtf8(utf8);
  for (QChar& c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar::ReplacementCharacter;
  }
  return text;
}

// Reads to the end of the file, or up to limit + 1 bytes when limit is not
// negative.
bool ReadToEnd(int fd, QByteArray* bytes, int* errsv, qint64 limit = -1) {
  char buffer[64 * 1024];
  for (;;) {
    qint64 wanted = sizeof buffer;
    if (limit >= 0) wanted = std::min(wanted, limit + 1 - bytes->size());
    if (wanted <= 0) return true;
    const ssize_t n = ::read(fd, buffer, static_cast<size_t>(wanted));
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      *errsv = errno;
      return false;
    }
    bytes->append(buffer, n);
  }
}

bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// Opens a regular file for reading. Anything else is refused before it is
// opened (opening a pipe waits for a writer, opening a device can have effects
// of its own, a folder reads as an error) and looked at again once open, in
// case the name changed hands in between. errsv is 0 for a file that is not a
// regular one.
int OpenRegularForReading(const QByteArray& path, struct stat* st, int* errsv) {
  if (!StatFollowing(path, st)) {
    *errsv = errno;
    return -1;
  }
  *errsv = S_ISDIR(st->st_mode) ? EISDIR : 0;
  if (!S_ISREG(st->st_mode)) return -1;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *errsv = errno;
    return -1;
  }
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    *errsv = 0;
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadOldContents(const QByteArray& path, const struct stat& expected, QByteArray* bytes) {
  struct stat st;
  int errsv = 0;
  const int fd = OpenRegularForReading(path, &st, &errsv);
  if (fd < 0) return false;
  const bool ok = SameFile(st, expected) && ReadToEnd(fd, bytes, &errsv);
  ::close(fd);
  return ok;
}

// Copies what remains to be read from in to out. errsv gets the error.
bool CopyRest(int in, int out, int* errsv) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return true;
    if (n < 0 || !WriteAll(out, buffer, n)) {
      *errsv = errno;
      return false;
    }
  }
}

// ---- The old contents, kept while a file is written in place ----
//
// GIO replaces a file by renaming a new one over it, except where that would
// change what the file is: a hard-linked file, a folder the user cannot write,
// an owner, group or mode a new file cannot be given. There it cuts the file
// to nothing and writes it anew, and a process killed in between leaves it cut
// short. Before such a write the old contents are copied, complete and synced,
// beside the file (".NAME.quillo-kept-XXXXXX") or, where its folder cannot be
// written, into the user's data folder ("quillo/NAME.quillo-kept-XXXXXX"); the
// copy goes once the new contents are synced. After a crash it stays.

struct KeptCopy {
  QByteArray path;  // empty: nothing kept
  void Remove() {
    if (!path.isEmpty()) ::unlink(path.constData());
    path.clear();
  }
};

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray(".") : path.left(slash + 1);
}

// The kept copy's file, made in a folder. Where the file system allows it,
// the file has no name until it is complete, so that a kept copy found after
// a crash is always whole.
struct NewFile {
  int fd = -1;
  QByteArray folder;
  QByteArray path;  // empty while the file has no name
};

NewFile CreateIn(const QByteArray& folder, const QByteArray& name, int* errsv) {
  NewFile file;
  file.folder = folder;
  // An unnamed file is named later through /proc.
  static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
  if (canName) {
    file.fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file.fd >= 0) return file;
    if (errno != EOPNOTSUPP && errno != EISDIR) {
      *errsv = errno;
      return file;
    }
  }
  file.path = folder + '/' + name + "-XXXXXX";
  file.fd = g_mkstemp_full(file.path.data(), O_RDWR | O_CLOEXEC, 0600);
  if (file.fd < 0) *errsv = errno;
  return file;
}

// Gives a complete kept copy its name beside the others, and syncs the folder.
bool NameKeptCopy(NewFile* file, const QByteArray& name, int* errsv) {
  if (file->path.isEmpty()) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file->fd);
    for (int attempt = 0; attempt < 100 && file->path.isEmpty(); ++attempt) {
      const QByteArray path = file->folder + '/' + name + '-' + QByteArray::number(g_random_int(), 36);
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0)
        file->path = path;
      else if (errno != EEXIST)
        break;
    }
    if (file->path.isEmpty()) {
      *errsv = errno;
      return false;
    }
  }
  const int dir = ::open(file->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void Discard(NewFile* file) {
  if (file->fd >= 0) ::close(file->fd);
  if (!file->path.isEmpty()) ::unlink(file->path.constData());
  *file = NewFile();
}

// "page.htm" is kept as ".page.htm.quillo-kept-XXXXXX" beside it, or as
// "page.htm.quillo-kept-XXXXXX" in the data folder; the name is cut to leave
// room within a name's 255 bytes.
QByteArray KeptCopyName(const QByteArray& target) {
  return target.mid(target.lastIndexOf('/') + 1).left(200) + ".quillo-kept";
}

// Whether GIO will write the target in place, found the way GIO finds it: a
// new file in the target's folder that takes the target's owner, group and
// mode means a rename. That file, when one could be made, is handed back to
// hold the kept copy.
bool WillWriteInPlace(const QByteArray& target, const struct stat& before, NewFile* beside) {
  int errsv = 0;
  *beside = CreateIn(FolderOf(target), '.' + KeptCopyName(target), &errsv);
  if (beside->fd < 0) return true;
  if (before.st_nlink > 1) return true;
  if (::fchown(beside->fd, before.st_uid, before.st_gid) == 0 &&
      ::fchmod(beside->fd, before.st_mode & ~S_IFMT) == 0)
    return false;
  struct stat probe;
  return ::fstat(beside->fd, &probe) != 0 || probe.st_uid != before.st_uid || probe.st_gid != before.st_gid ||
         probe.st_mode != before.st_mode;
}

// Writes the old contents (from memory, or read from the target) into fd and
// syncs them. errsv gets the error.
bool FillKeptCopy(int fd, const QByteArray& target, const struct stat& before, const QByteArray* old,
                  int* errsv) {
  if (::fchmod(fd, 0600) != 0) {
    *errsv = errno;
    return false;
  }
  bool ok = false;
  if (old != nullptr) {
    ok = WriteAll(fd, old->constData(), old->size());
    if (!ok) *errsv = errno;
  } else {
    struct stat st;
    const int in = OpenRegularForReading(target, &st, errsv);
    if (in < 0) return false;
    ok = SameFile(st, before) && CopyRest(in, fd, errsv);
    ::close(in);
  }
  if (ok && ::fsync(fd) != 0) {
    *errsv = errno;
    ok = false;
  }
  return ok;
}

// Keeps the old contents before an in-place write: in the file made beside
// the target (when there is one), else in the data folder. An empty result
// means they are kept.
QString KeepOldContents(const QByteArray& target, const struct stat& before, const QByteArray* old,
                        NewFile beside, KeptCopy* kept) {
  int errsv = 0;
  if (beside.fd >= 0) {
    if (FillKeptCopy(beside.fd, target, before, old, &errsv) &&
        NameKeptCopy(&beside, '.' + KeptCopyName(target), &errsv)) {
      ::close(beside.fd);
      kept->path = beside.path;
      return QString();
    }
    Discard(&beside);
  }
  // The folder cannot be written, or has no room: the data folder holds it.
  const QByteArray folder = QByteArray(g_get_user_data_dir()) + "/quillo";
  if (g_mkdir_with_parents(folder.constData(), 0700) != 0) return GlibWriteError(errno);
  NewFile file = CreateIn(folder, KeptCopyName(target), &errsv);
  if (file.fd >= 0 && FillKeptCopy(file.fd, target, before, old, &errsv) &&
      NameKeptCopy(&file, KeptCopyName(target), &errsv)) {
    ::close(file.fd);
    kept->path = file.path;
    return QString();
  }
  Discard(&file);
  return GlibWriteError(errsv != 0 ? errsv : EIO);
}

// When the in-place write fails, the old contents go back into the same
// file, from memory or from the kept copy. True when they are back, synced.
bool RestoreInPlace(const QByteArray& path, const struct stat& written, const QByteArray* old,
                    const KeptCopy& kept) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && SameFile(st, written) && ::lseek(fd, 0, SEEK_SET) == 0;
  off_t size = 0;
  if (ok && old != nullptr) {
    ok = WriteAll(fd, old->constData(), old->size());
    size = old->size();
  } else if (ok) {
    int errsv = 0;
    const int in = kept.path.isEmpty() ? -1 : ::open(kept.path.constData(), O_RDONLY | O_CLOEXEC);
    ok = in >= 0 && CopyRest(in, fd, &errsv);
    if (in >= 0) ::close(in);
    size = ok ? ::lseek(fd, 0, SEEK_CUR) : 0;
  }
  ok = ok && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A file that did not exist is written directly under its name; when that
// write fails, the partial file goes again, but only if it is still ours.
void RemoveIfStillOurs(const QByteArray& path, const struct stat& written) {
  char resolved[PATH_MAX];
  if (::realpath(path.constData(), resolved) == nullptr) return;
  struct stat st;
  if (::lstat(resolved, &st) == 0 && SameFile(st, written)) ::unlink(resolved);
}

// Writes the bytes through GIO's replace stream. g_file_replace_contents()
// itself is not used: when a write fails it still closes the stream normally,
// which renames the partly written temporary file over the old one. Closing
// with a cancelled cancellable makes GIO delete the temporary file instead.
QString WriteThroughGio(const QByteArray& target, const QByteArray& bytes, bool existed,
                        const struct stat& before, const QByteArray* old, KeptCopy* kept) {
  GFile* file = g_file_new_for_path(target.constData());
  GError* error = nullptr;
  GFileOutputStream* out = g_file_replace(file, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, &error);
  g_object_unref(file);
  if (out == nullptr) {
    // GIO cuts the file only once it has opened it: it is as it was.
    kept->Remove();
    const QString message = Readable(error->message);
    g_error_free(error);
    return message;
  }

  const int fd = g_file_descriptor_based_get_fd(G_FILE_DESCRIPTOR_BASED(out));
  struct stat written;
  const bool haveWritten = ::fstat(fd, &written) == 0;
  const bool inPlace = existed && haveWritten && SameFile(written, before);

  QString message;
  bool ok = true;
  // GIO went in place where its folder looked writable (it changed in the
  // meantime): the file is cut already, and what was read of it is kept now.
  if (inPlace && kept->path.isEmpty() && old != nullptr) {
    message = KeepOldContents(target, before, old, NewFile(), kept);
    ok = message.isEmpty();
  }
  gsize done = 0;
  ok = ok && g_output_stream_write_all(G_OUTPUT_STREAM(out), bytes.constData(), bytes.size(), &done, nullptr,
                                      &error);
  // GIO syncs only when it replaces an existing file; a new file is synced too,
  // so that a saved document is on the disk when the save reports success.
  if (ok && ::fsync(fd) != 0) {
    message = GlibWriteError(errno);
    ok = false;
  }
  if (ok) {
    ok = g_output_stream_close(G_OUTPUT_STREAM(out), nullptr, &error);
    // Written in place and synced: the old contents are no longer needed.
    if (ok) kept->Remove();
  } else {
    GCancellable* cancelled = g_cancellable_new();
    g_cancellable_cancel(cancelled);
    g_output_stream_close(G_OUTPUT_STREAM(out), cancelled, nullptr);
    g_object_unref(cancelled);
  }
  g_object_unref(out);

  if (!ok) {
    if (error != nullptr) {
      message = Readable(error->message);
      g_error_free(error);
    }
    // The kept copy goes once the file holds its old contents again; where
    // they could not be put back, or it is unknown what GIO did, it stays.
    if (haveWritten && (!inPlace || RestoreInPlace(target, written, old, *kept))) kept->Remove();
    if (haveWritten && !existed) RemoveIfStillOurs(target, written);
  }
  return message;
}

}  // namespace

qint64 FileLengthOrMinusOne(const QString& path) {
  struct stat st;
  if (!StatFollowing(Native(path), &st) || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

bool IsPlainFile(const QString& path) {
  struct stat st;
  return StatFollowing(Native(path), &st) && S_ISREG(st.st_mode);
}

ReadResult ReadWholeFile(const QString& path, qint64 limit) {
  ReadResult result;
  struct stat st;
  int errsv = 0;
  const int fd = OpenRegularForReading(Native(path), &st, &errsv);
  if (fd < 0) {
    result.error = errsv != 0 ? QString::fromUtf8(g_strerror(errsv)) : GlibText("Not a regular file");
    return result;
  }
  result.opened = true;
  result.ok = ReadToEnd(fd, &result.bytes, &errsv, limit);
  ::close(fd);
  if (result.ok && limit >= 0 && result.bytes.size() > limit) {
    result.ok = false;
    result.tooLong = true;
    errsv = EFBIG;
  }
  if (!result.ok) {
    result.bytes.clear();
    result.error = QString::fromUtf8(g_strerror(errsv));
  }
  return result;
}

QString ReplaceFileContents(const QString& path, const QByteArray& bytes) {
  const QByteArray target = ResolvedTarget(Native(path));
  struct stat before;
  const bool existed = StatFollowing(target, &before);
  // GIO opens the target before it looks at its type: opening a pipe for
  // writing waits for a reader, and opening a device can have effects of its
  // own. Such a target is refused here, unopened, in GIO's words. A folder is
  // left to GIO, whose open fails at once and says so.
  if (existed && !S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode)) {
    return GlibText("Target file is not a regular file");
  }
  QByteArray old;
  const bool haveOld = existed && S_ISREG(before.st_mode) && before.st_size <= kRestoreLimit &&
                       ReadOldContents(target, before, &old);
  KeptCopy kept;
  if (existed && S_ISREG(before.st_mode)) {
    NewFile beside;
    if (WillWriteInPlace(target, before, &beside)) {
      // A file whose old contents cannot be kept is not cut: the save fails.
      const QString message = KeepOldContents(target, before, haveOld ? &old : nullptr, beside, &kept);
      if (!message.isEmpty()) return message;
    } else {
      Discard(&beside);
    }
  }
  return WriteThroughGio(target, bytes, existed, before, haveOld ? &old : nullptr, &kept);
}

bool CopyFileReplacing(const QString& from, const QString& to) {
  struct stat source;
  int errsv = 0;
  const int in = OpenRegularForReading(Native(from), &source, &errsv);
  if (in < 0) return false;

  const QByteArray target = ResolvedTarget(Native(to));
  struct stat existing;
  const bool existed = StatFollowing(target, &existing);
  if (existed && (SameFile(existing, source) || !S_ISREG(existing.st_mode))) {
    ::close(in);
    // The same file under another name is already what the copy would make.
    return SameFile(existing, source);
  }

  const QString folder = QFileInfo(QFile::decodeName(target)).absolutePath();
  QByteArray temp = QFile::encodeName(folder) + "/.quillo-copy-XXXXXX";
  const int out = g_mkstemp_full(temp.data(), O_WRONLY | O_CLOEXEC, 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }

  bool ok = true;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, buffer, n)) {
      ok = false;
      break;
    }
  }
  ::close(in);
  if (ok && existed) ok = ::fchmod(out, existing.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(out) == 0;
  if (::close(out) != 0) ok = false;
  if (ok) ok = ::rename(temp.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

}  // namespace platform
