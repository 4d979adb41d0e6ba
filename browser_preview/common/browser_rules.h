#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

// The browser window's rules that need no widget: what its buttons do, when
// an address joins the history, where its controls go. Sizes are in twips.
namespace browser_rules {

inline constexpr char kInitialCaption[] = "Web Browser";
inline constexpr char kOpeningPage[] = " Opening Page...";
inline constexpr char kTransferComplete[] = "Transfer Complete";
// The home button's page: a search portal's front page.
inline constexpr char kHomeAddress[] = "https://duckduckgo.com/";

// The browser control's top edge, as designed.
inline constexpr int kBrowserTop = 960;

// What a flat bar button does, by the number the bar gives it.
enum class ButtonAction {
  BackToEditor,   // 0: go back a page, then leave and unload; without an earlier page only leave
  Home,           // 2
  Refresh,        // 3
  Stop,           // 4
  LeaveToEditor,  // 1 and every other number: leave, keeping the window loaded
};
ButtonAction ActionForButton(int id);

// True when the history already holds the text; letter case counts.
bool HistoryHas(const QStringList& history, const QString& text);

// The stop button's state call follows the load state panel: true for the
// state used while a page opens.
bool StopButtonOpening(const QString& loadStatePanel);

// The browser control fills the window below the address band, leaving 25
// twips above the status bar. A window too small for it gives it no room
// rather than a negative size.
QSize BrowserControlSize(int scaleWidth, int scaleHeight);
// The small logo keeps 15 twips from the right edge.
int SmallLogoLeft(int scaleWidth, int logoWidth);

// Tells a refresh's load from a navigation's as the load ends. The engine
// asks about each navigation before its load, and may already be asking
// about the next one (the user opened another address) while the last load
// is still ending; the new navigation may also take over the load under
// way. So each ending load is judged by the last request for the address
// it ends at.
class LoadKinds {
 public:
  void Asked(const QUrl& url, bool refresh);
  // Whether the load of url now ending is a refresh; its request is done.
  bool EndIsRefresh(const QUrl& url);

 private:
  QHash<QUrl, bool> refreshByUrl_;
};

// What the browser control opens for an address text: a local path becomes
// a file URL, anything else is read as the user would type it. Invalid (and
// so not opened) for an empty text or one that is no address at all.
QUrl AddressToUrl(const QString& address);

}  // namespace browser_rules
