#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>

#include "platform/form.h"

namespace editor {
class MainWindow;
}

namespace browser_preview {

class FocusArrivals;
class HelperConnection;

// frmWebBrowser as the editor sees it. The window itself lives in the
// browser helper process (quillo-browser); this form stands for it here, so
// that it is loaded, listed, shown modal and unloaded like every other
// window of the editor. Loading it starts the helper, unloading ends it, and
// while it is shown an invisible application-modal window keeps the
// editor's windows from taking input. When the helper dies, the form is
// unloaded, as if the window had been.
class WebBrowserForm : public platform::Form {
  Q_OBJECT

 public:
  explicit WebBrowserForm(editor::MainWindow& main);
  ~WebBrowserForm() override;

  // The helper program; beside the editor's executable unless set.
  QString helperProgram;
  // The home button's address; the program's own when empty.
  QString homeAddress;
  // How long the editor waits for the helper: for its window to load (a
  // cold start of the browser engine on a busy machine takes seconds), and
  // for anything it answers at once, which includes the question asked
  // every second while a view is shown. A helper that misses one is ended.
  int loadTimeoutMs = 20000;
  int answerTimeoutMs = 5000;

  // A View command begins: the window may be loaded again even if a helper
  // failed before. Within one command a helper that did not come up or
  // stopped answering is not started again, so one command waits for one
  // helper at most once.
  void BeginView() { helperFailed_ = false; }

  // What the View command does with the window. Each loads it when it is
  // not loaded, as a use of a window's controls does.
  void SetAddressText(const QString& text);  // cboAddress.Text = text
  void Navigate();                           // WebBrowser1 navigates to cboAddress.Text
  void Refresh();                            // WebBrowser1.Refresh
  void StopButtonOpening(int button);        // the flat bar's state call used while a page opens

  // Acting in the window as its user does, and looking at it (tests and
  // benchmarks). These do not load the window.
  void ClickButton(int id);
  // Keys go where the window system sends them, to the focused widget;
  // typing first clicks into the address box.
  void TypeAddress(const QString& text, bool replace, bool enter);
  void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString());
  void RestoreTo(int widthTwips, int heightTwips);
  void CloseBox();
  // A snapshot of the window (caption, address, history, panels, sizes, ...),
  // none when it is not loaded.
  std::optional<QJsonObject> State();
  qint64 HelperPid() const;

  // The browser events and button clicks the window reported, in order:
  // the latest kLoggedEvents of them, and how many of each in all.
  struct Event {
    QString name;      // "DownloadBegin", "NavigateComplete", "DownloadComplete", "FlatBar1_Click"
    QString argument;  // the address, or the button's number
  };
  static constexpr size_t kLoggedEvents = 256;
  std::deque<Event> events;
  int Count(const QString& name) const { return counts_.value(name); }
  // How often the window was asked to come forward again during views.
  int RaiseRequests() const { return raiseRequests_; }

 signals:
  void BrowserEvent(const QString& name, const QString& argument);

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void ShowWindow(QWidget* window) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnMessage(const QJsonObject& message);
  void OnHelperGone();
  void OnHelperUnanswered();
  void HelperUnloaded();
  void Send(const QJsonObject& message);
  bool Open() const;
  void StandInActivated();

  editor::MainWindow& main_;
  QHash<QString, int> counts_;
  QPointer<HelperConnection> helper_;
  bool showing_ = false;    // between a modal show and the helper's "ended"
  bool unloadingHere_ = false;
  bool helperUnloaded_ = false;
  int raiseRequests_ = 0;
  const bool onX11_;
  std::unique_ptr<FocusArrivals> focusArrivals_;
  bool helperFailed_ = false;  // in this View command
};

}  // namespace browser_preview
