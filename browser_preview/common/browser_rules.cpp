/*
 * Decisions for the browser window worked out from plain values; only LoadKinds keeps state from
 * one call to the next.
 */
#include "browser_preview/common/browser_rules.h"

#include <algorithm>

namespace browser_rules {

ButtonAction ActionForButton(int id) {
  switch (id) {
    case 0: return ButtonAction::BackToEditor;
    case 2: return ButtonAction::Home;
    case 3: return ButtonAction::Refresh;
    case 4: return ButtonAction::Stop;
    default: return ButtonAction::LeaveToEditor;
  }
}

void LoadKinds::Asked(const QUrl& url, bool refresh) { refreshByUrl_.insert(url, refresh); }

// take() removes the entry as it reads it, so one request answers for one ending load; an address
// with no entry gives false, a navigation.
bool LoadKinds::EndIsRefresh(const QUrl& url) { return refreshByUrl_.take(url); }

bool HistoryHas(const QStringList& history, const QString& text) {
  return std::any_of(history.begin(), history.end(),
                     [&text](const QString& entry) { return entry.compare(text, Qt::CaseSensitive) == 0; });
}

bool StopButtonOpening(const QString& loadStatePanel) { return loadStatePanel == QLatin1String(kOpeningPage); }

QSize BrowserControlSize(int scaleWidth, int scaleHeight) {
  // The 250 is the 225 twips of the status bar plus the gap of 25: a height of 6450 gives 6450 -
  // 250 - 960 = 5240, ending at 6200.
  return QSize(std::max(0, scaleWidth - 10), std::max(0, scaleHeight - 250 - kBrowserTop));
}

int SmallLogoLeft(int scaleWidth, int logoWidth) { return scaleWidth - (logoWidth + 15); }

QUrl AddressToUrl(const QString& address) {
  if (address.trimmed().isEmpty()) return QUrl();
  // A path keeps every character as part of the name: "#" and "?" start no
  // fragment or query in a file's name.
  if (address.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(address);
  return QUrl::fromUserInput(address);
}

}  // namespace browser_rules
