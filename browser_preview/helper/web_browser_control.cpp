#include "browser_preview/helper/web_browser_control.h"

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>

#include "browser_preview/common/browser_rules.h"
#include "browser_preview/helper/local_file_guard.h"

namespace browser_helper {

bool WebBrowserControl::Page::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (isMainFrame) kinds.Asked(url, type == NavigationTypeReload);
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

WebBrowserControl::WebBrowserControl(QWidget* parent) : QWebEngineView(parent), page_(new Page(this)) {
  setPage(page_);
  // A previewed page shows the pictures and style sheets beside it and
  // follows its links, but its scripts read no file of the user's.
  page_->setUrlRequestInterceptor(new LocalFileGuard(this));
  connect(page_, &QWebEnginePage::loadingChanged, this, &WebBrowserControl::OnLoadingChanged);
  connect(page_, &QWebEnginePage::urlChanged, this, &WebBrowserControl::OnUrlChanged);
}

void WebBrowserControl::Navigate(const QString& address) {
  const QUrl url = browser_rules::AddressToUrl(address);
  if (!url.isValid()) return;
  ++navigations;
  load(url);
}

bool WebBrowserControl::GoBack() {
  if (!history()->canGoBack()) return false;
  back();
  return true;
}

void WebBrowserControl::Refresh() {
  ++refreshes;
  reload();
}

void WebBrowserControl::Stop() { stop(); }

void WebBrowserControl::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      loading_ = true;
      emit DownloadBegin();
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus: {
      // A navigation begun while a load was ending may take that load over
      // (the engine then reports one end, under the address the load began
      // with): what has ended is the page the view shows. A page that could
      // not be loaded still ends its navigation, at its own address: the
      // view shows its error page for it.
      const bool shown = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !url().isEmpty();
      const QUrl ended = shown ? url() : info.url();
      loading_ = false;
      if (!page_->kinds.EndIsRefresh(ended)) emit NavigateComplete(ended.toString());
      emit DownloadComplete();
      break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      loading_ = false;
      page_->kinds.EndIsRefresh(info.url());
      emit DownloadComplete();
      break;
  }
}

// An address change during a load is left to OnLoadingChanged, which reports the address when the
// load succeeds or fails, unless it was a reload. Emitting here as well would report one
// navigation twice.
void WebBrowserControl::OnUrlChanged(const QUrl& url) {
  // Outside a load the address changes only by a jump within the page.
  if (!loading_ && !url.isEmpty()) emit NavigateComplete(url.toString());
}

}  // namespace browser_helper
