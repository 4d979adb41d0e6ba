#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The editor and its browser helper talk over the helper's standard input and
// output, one compact JSON object per line. The editor sends operations
// ("op"), the helper answers requests that carry an "id" with an object
// carrying the same "re", and reports what happens in its window as events
// ("ev"). Both sides handle lines strictly in the order they arrive, so every
// step keeps its place as if the window lived in the editor's own process.
namespace browser_protocol {

// Editor to helper: the window and its controls.
inline constexpr char kLoad[] = "load";          // load the window hidden; answered once loaded
inline constexpr char kAddress[] = "address";    // cboAddress.Text = "text"
inline constexpr char kNavigate[] = "navigate";  // WebBrowser1 navigates to cboAddress.Text
inline constexpr char kRefresh[] = "refresh";
inline constexpr char kStop[] = "stop";
inline constexpr char kShow[] = "show";          // show it in front of window "owner" (the editor waits, modal)
inline constexpr char kRaise[] = "raise";        // the editor's stand-in was activated: bring the window back
inline constexpr char kHide[] = "hide";
inline constexpr char kUnload[] = "unload";
inline constexpr char kStopButton[] = "stopButton";  // flat bar state call: "opening" true/false, "button"
// Editor to helper: acting as the user does, and looking (tests, benchmarks).
inline constexpr char kClick[] = "click";        // a click on flat bar button "button"
inline constexpr char kType[] = "type";          // keys into the address box: "text", "replace", "enter"
inline constexpr char kKey[] = "key";            // a key to the focused widget: "key", "modifiers", "text"
inline constexpr char kRestore[] = "restore";    // restore the window to an inner "width" x "height" twips
inline constexpr char kClose[] = "close";        // the close box
inline constexpr char kState[] = "state";        // answered with a snapshot of the window

// Helper to editor.
inline constexpr char kMenus[] = "menus";        // run frmMain's SetContextSensitiveMenus
inline constexpr char kShowMain[] = "showMain";  // show frmMain
inline constexpr char kHidden[] = "hidden";      // the window was hidden
inline constexpr char kUnloaded[] = "unloaded";  // the window was unloaded; the helper ends
inline constexpr char kEnded[] = "ended";        // the handler that closed a showing has finished
inline constexpr char kDownloadBegin[] = "DownloadBegin";
inline constexpr char kDownloadComplete[] = "DownloadComplete";
inline constexpr char kNavigateComplete[] = "NavigateComplete";  // "url"
inline constexpr char kButtonClick[] = "FlatBar1_Click";          // "id"

QJsonObject Op(const char* op);
QJsonObject Event(const char* event);
QString OpOf(const QJsonObject& message);
QString EventOf(const QJsonObject& message);

// One message as a line of the stream.
QByteArray Encode(const QJsonObject& message);

// Collects bytes as they come and gives back whole messages, one at a time,
// in order. A line that is not a JSON object is dropped. Every byte is looked
// at once, however the bytes arrive. A line longer than any message can be
// breaks the stream: the reader drops what it holds and takes nothing more,
// and its owner ends the other side, as on any other broken stream.
class LineReader {
 public:
  static constexpr qsizetype kLongestLine = 4 * 1024 * 1024;

  void Append(const QByteArray& bytes);
  std::optional<QJsonObject> Next();
  bool Broken() const { return broken_; }

 private:
  void Break();

  QByteArray buffer_;
  qsizetype start_ = 0;    // where the next line begins
  qsizetype scanned_ = 0;  // from start_ to here there is no line break
  bool broken_ = false;
};

}  // namespace browser_protocol
