#include "platform/recent_documents.h"

// Qt's "signals" keyword would clash with a member of that name in GIO.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <glib/gstdio.h>

#include <QFile>
#include <QFileInfo>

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

}  // namespace

bool AddToRecentDocumentsList(const QString& path) {
  const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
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

}  // namespace platform
