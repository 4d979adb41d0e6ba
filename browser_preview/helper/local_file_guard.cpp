#include "browser_preview/helper/local_file_guard.h"

#include <QUrl>

namespace browser_helper {
namespace {

bool IsWebPage(const QUrl& url) {
  const QString path = url.path();
  for (const char* suffix : {".htm", ".html", ".shtml", ".xhtml"})
    if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

bool LocalFileGuard::Allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl& url) {
  if (!url.isLocalFile()) return true;
  using Info = QWebEngineUrlRequestInfo;
  switch (type) {
    // What the page shows, and the pages it goes to.
    case Info::ResourceTypeMainFrame:
    case Info::ResourceTypeStylesheet:
    case Info::ResourceTypeScript:
    case Info::ResourceTypeImage:
    case Info::ResourceTypeFontResource:
    case Info::ResourceTypeMedia:
    case Info::ResourceTypeFavicon:
      return true;
    // A page in a frame is shown; any other file there could be read.
    case Info::ResourceTypeSubFrame:
    case Info::ResourceTypeObject:
      return IsWebPage(url);
    default:
      return false;
  }
}

void LocalFileGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!Allows(info.resourceType(), info.requestUrl())) info.block(true);
}

}  // namespace browser_helper
