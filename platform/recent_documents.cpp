#include "platform/recent_documents.h"

// Qt's "signals" keyword would clash with a member of that name in GIO.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <glib/gstdio.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// A missing list is an empty one, and so is an empty file (the usual way of
// clearing the list by hand). Anything else that cannot be read is somebody's
// list all the same: it is not overwritten with one entry.
bool LoadList(GBookmarkFile* list, const char* listPath) {
  GError* error = nullptr;
  if (g_bookmark_file_load_from_file(list, listPath, &error)) return true;
  const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
  g_error_free(error);
  GStatBuf st;
  return missing || (g_stat(listPath, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0);
}

QByteArray MimeTypeOf(const QByteArray& path) {
  gchar* type = g_content_type_guess(path.constData(), nullptr, 0, nullptr);
  gchar* mime = g_content_type_get_mime_type(type);
  const QByteArray result = mime != nullptr ? QByteArray(mime) : QByteArray("application/octet-stream");
  g_free(mime);
  g_free(type);
  return result;
}

// One load, change and write of the list at a time in this program: GLib
// writes the whole list anew, so two writers at once would each drop the
// other's entry. (A mutex needs no construction at run time, so it is there
// for the writer's last entries at exit too.)
std::mutex listMutex;

QByteArray AbsoluteName(const QString& path) { return QFile::encodeName(QFileInfo(path).absoluteFilePath()); }

bool AddAbsolute(const QByteArray& absolute) {
  const std::lock_guard<std::mutex> writing(listMutex);
  gchar* uri = g_filename_to_uri(absolute.constData(), nullptr, nullptr);
  if (uri == nullptr) return false;

  const gchar* dataDir = g_get_user_data_dir();
  gchar* listPath = g_build_filename(dataDir, "recently-used.xbel", nullptr);
  GBookmarkFile* list = g_bookmark_file_new();
  bool ok = LoadList(list, listPath);
  if (ok) {
    g_bookmark_file_set_mime_type(list, uri, MimeTypeOf(absolute).constData());
    // Registers the application with the current time, or counts one more use.
    g_bookmark_file_add_application(list, uri, "Quillo", "quillo %u");
    // GLib writes the list to a temporary file and renames it into place.
    ok = g_mkdir_with_parents(dataDir, 0700) == 0 && g_bookmark_file_to_file(list, listPath, nullptr);
  }
  g_bookmark_file_free(list);
  g_free(listPath);
  g_free(uri);
  return ok;
}

// The program's writer of the list: one thread that takes the queued entries
// in order. It starts with the first entry and ends with the program, after
// the last entry queued is written. A new entry waits until the events that
// the command which gave it left behind have run (the window it opened is
// painted first, without a writer beside it), or until the program ends.
class Writer {
 public:
  ~Writer() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Queue(QByteArray absolute) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(absolute));
      held_ = QCoreApplication::instance() != nullptr;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [this] { Release(); }, Qt::QueuedConnection);
    changed_.notify_all();
  }

  void Release() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }

  void Finish() {
    Release();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return ending_ || (!queue_.empty() && !held_); });
      if (queue_.empty()) return;
      const QByteArray absolute = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      AddAbsolute(absolute);
      lock.lock();
      writing_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QByteArray> queue_;
  bool held_ = false;
  bool writing_ = false;
  bool ending_ = false;
  std::thread thread_;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

bool AddToRecentDocumentsList(const QString& path) { return AddAbsolute(AbsoluteName(path)); }

void QueueRecentDocument(const QString& path) { TheWriter().Queue(AbsoluteName(path)); }

void FinishRecentDocuments() { TheWriter().Finish(); }

}  // namespace platform
