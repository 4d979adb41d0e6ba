#pragma once

#include <QString>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "browser_preview/common/browser_rules.h"

class QWebEngineLoadingInfo;

namespace browser_helper {

// WebBrowser1: the page view with the operations and events the browser
// window was designed around. Its events come in the order the window
// expects: download begun, then, once a navigation has ended (shown or
// failed), navigate complete with the address and download complete. A
// refresh gives only the two download events, a stopped load only download
// complete; a jump inside the page gives navigate complete alone.
class WebBrowserControl : public QWebEngineView {
  Q_OBJECT

 public:
  explicit WebBrowserControl(QWidget* parent);

  // Opens an address text; nothing happens for a text that is no address.
  void Navigate(const QString& address);
  // Goes back one page; false, doing nothing, when there is no earlier page.
  bool GoBack();
  void Refresh();
  void Stop();

  // Counted for the editor's tests: the refreshes asked of this control,
  // and the navigations it started.
  int refreshes = 0;
  int navigations = 0;

 signals:
  void DownloadBegin();
  void DownloadComplete();
  void NavigateComplete(const QString& url);

 private:
  // Notes what kind of navigation the main frame is asked for, so that a
  // refresh can be told from a navigation when its load ends.
  class Page : public QWebEnginePage {
   public:
    using QWebEnginePage::QWebEnginePage;
    browser_rules::LoadKinds kinds;

   protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  };

  void OnLoadingChanged(const QWebEngineLoadingInfo& info);
  void OnUrlChanged(const QUrl& url);

  Page* page_;
  bool loading_ = false;
};

}  // namespace browser_helper
