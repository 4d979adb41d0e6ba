#include "platform/web_browser_launch.h"

#include <unistd.h>

// GIO names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QFile>
#include <QProcess>

namespace platform {
namespace {

constexpr char kPageType[] = "text/html";

// Runs in the started program's process before it executes.
void EnterFolder(gpointer folder) {
  if (::chdir(static_cast<const char*>(folder)) != 0) {
    // The program starts where this one stands; nothing can be reported here.
  }
}

// GIO offers for a type the applications of its parent types too, and
// text/html is a kind of text/plain: a text editor it offers that way is no
// web browser. An application handles pages when its entry names the type
// or the desktop's associations add it for the type.
bool HandlesPages(GAppInfo* application) {
  if (const char** types = g_app_info_get_supported_types(application))
    for (; *types; ++types)
      if (qstrcmp(*types, kPageType) == 0) return true;
  GList* associated = g_app_info_get_recommended_for_type(kPageType);
  bool found = false;
  for (GList* item = associated; item && !found; item = item->next)
    found = g_app_info_equal(application, G_APP_INFO(item->data));
  g_list_free_full(associated, g_object_unref);
  return found;
}

// The desktop's default web browser, or null when it knows none.
GAppInfo* DefaultWebBrowser() {
  GAppInfo* application = g_app_info_get_default_for_type(kPageType, FALSE);
  if (application && !HandlesPages(application)) g_clear_object(&application);
  return application;
}

void Launch(GAppInfo* application, const QString& path, const QString& workingFolder) {
  GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
  gchar* uri = g_file_get_uri(file);
  g_object_unref(file);
  GList uris = {uri, nullptr, nullptr};
  GError* error = nullptr;
  if (G_IS_DESKTOP_APP_INFO(application)) {
    auto* desktop = G_DESKTOP_APP_INFO(application);
    // A desktop entry that names its own working folder keeps it.
    gchar* own = g_desktop_app_info_get_string(desktop, "Path");
    const bool keepOwn = own && *own;
    g_free(own);
    QByteArray folder = QFile::encodeName(workingFolder);
    const bool enter = !keepOwn && !folder.isEmpty();
    g_desktop_app_info_launch_uris_as_manager(desktop, &uris, nullptr, G_SPAWN_SEARCH_PATH,
                                              enter ? EnterFolder : nullptr,
                                              enter ? folder.data() : nullptr, nullptr, nullptr, &error);
  } else {
    g_app_info_launch_uris(application, &uris, nullptr, &error);
  }
  // Whether the browser started is not reported, as with any outside view.
  g_clear_error(&error);
  g_free(uri);
}

}  // namespace

void OpenInWebBrowser(const QString& path, const QString& workingFolder) {
  if (path.isEmpty()) return;
  GAppInfo* browser = DefaultWebBrowser();
  if (!browser) {
    // The desktop's own opener, started directly: no shell reads the path.
    QProcess::startDetached(QStringLiteral("xdg-open"), {path}, workingFolder);
    return;
  }
  Launch(browser, path, workingFolder);
  g_object_unref(browser);
}

}  // namespace platform
