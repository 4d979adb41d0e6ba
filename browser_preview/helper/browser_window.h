#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/form.h"

class QComboBox;
class QLabel;

namespace platform {
class FlatButtonBar;
class PanelStatusBar;
}  // namespace platform

namespace browser_helper {

class WebBrowserControl;

// frmWebBrowser: the browser window, a top-level window of its own that
// opens maximised. It shows pages in WebBrowser1, keeps the addresses it has
// visited in the list of its address box, and leads back to the editor
// through its flat button bar and its close box.
class BrowserWindow : public platform::Form {
  Q_OBJECT

 public:
  explicit BrowserWindow(QString homeAddress);
  ~BrowserWindow() override { DiscardWindow(); }

  // What the window asks of the editor's main window.
  std::function<void()> setContextSensitiveMenus;
  std::function<void()> showMainWindow;
  // Told of each browser event and button click as its handler starts.
  std::function<void(const char* event, const QString& argument)> reportEvent;

  // Controls; each loads the window when it is not loaded.
  WebBrowserControl* WebBrowser1();
  QComboBox* cboAddress();
  platform::FlatButtonBar* FlatBar1();
  platform::PanelStatusBar* StatusBar1();

  // cboAddress.Text = text, as code sets it.
  void SetAddressText(const QString& text);
  QStringList History();
  QString HomeAddress() const { return homeAddress_; }
  // Twips the last placing gave the browser control.
  QRect BrowserTwips() const { return browserTwips_; }

  // The editor's main window, which this window stays in front of while
  // it is shown (0: none).
  void SetOwner(quint32 owner);
  // Brings the window, when shown, to the front and gives it the keyboard.
  void Raise();

  void CheckCurrentPage();
  // The flat bar's call for the stop button: the state while a page opens,
  // or the other one.
  void SetStopButtonState(bool opening);

  // Event handlers.
  void cboAddress_Change(const QString& text);
  void cboAddress_KeyPress(int keyAscii);
  void FlatBar1_Click(int id);
  void WebBrowser1_DownloadBegin();
  void WebBrowser1_DownloadComplete();
  void WebBrowser1_NavigateComplete(const QString& url);

  // The stop button's state calls since the window loaded, "opening" or
  // "idle", for the editor's tests.
  QStringList stopButtonCalls;

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void ShowWindow(QWidget* window) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Resize();
  void Report(const char* event, const QString& argument);
  void PlaceBrowserControl();
  void PlaceBanner();
  void ApplyOwner();
  void SetTabOrder();

  QString homeAddress_;
  QPointer<QWidget> top_;
  QPointer<WebBrowserControl> browser_;
  QPointer<QComboBox> address_;
  QPointer<platform::FlatButtonBar> bar_;
  QPointer<platform::PanelStatusBar> status_;
  QPointer<QLabel> logo_;
  QPointer<QLabel> banner_;
  // The history entry picked from the address box's list, -1 when the text
  // was typed or set since.
  int listIndex_ = -1;
  QRect browserTwips_;
  quint32 owner_ = 0;
  // From a maximised showing until the window has settled maximised.
  bool keepMaximized_ = false;
  bool remaximize_ = false;
};

}  // namespace browser_helper
