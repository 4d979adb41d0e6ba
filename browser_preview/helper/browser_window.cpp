/*
 * Builds the browser window and turns its buttons, address box and page events into navigation,
 * history and status text. An address is opened through CheckCurrentPage, whether Enter or the
 * home button asked for it; the page view's signals then write the first status panel, and a
 * completed navigation adds the address text to the history. That panel is also state:
 * CheckCurrentPage reads it back to choose the stop button's look. The controls exist only while
 * the window is loaded, so the accessors load it first, while the placing code uses the pointers
 * directly.
 */
#include "browser_preview/helper/browser_window.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "browser_preview/common/browser_protocol.h"
#include "browser_preview/common/browser_rules.h"
#include "browser_preview/helper/pictures.h"
#include "browser_preview/helper/web_browser_control.h"
#include "platform/flat_button_bar.h"
#include "platform/panel_status_bar.h"
#include "platform/twips.h"

namespace browser_helper {
namespace {

using browser_rules::ButtonAction;
using platform::PixelsToTwips;

// Width and height of the small logo, in twips.
constexpr int kLogoSize = 375;

QFont TimesNewRoman() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(9.75);
  return font;
}

QLabel* NewPicture(QWidget* parent, const QString& name, const QString& resource) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(name);
  picture->setPixmap(QPixmap::fromImage(Picture(resource)));
  // Stretches the picture to whatever size the label is given, which lets PlaceBanner widen the
  // banner with the window.
  picture->setScaledContents(true);
  return picture;
}

// The flat bar's settings as the window stores them for it.
void StoreBarSettings(platform::FlatButtonBar& bar) {
  // Five buttons, numbered 0 to 4 as ActionForButton and the tips in Form_Load expect them.
  bar.SetSetting(QStringLiteral("butncount"), 5);
  bar.SetSetting(QStringLiteral("imagenumber0"), 32);
  bar.SetSetting(QStringLiteral("imagenumber1"), 33);
  bar.SetSetting(QStringLiteral("btnenabled1"), true);
  bar.SetSetting(QStringLiteral("imagenumber2"), 30);
  bar.SetSetting(QStringLiteral("imagenumber3"), 35);
  bar.SetSetting(QStringLiteral("imagenumber4"), 34);
  bar.SetSetting(QStringLiteral("imagenumber5"), 5);
  bar.SetSetting(QStringLiteral("btnstyle5"), 2);
  bar.SetSetting(QStringLiteral("withtext"), true);
  bar.SetSetting(QStringLiteral("style"), true);
  bar.SetSetting(QStringLiteral("picture"), Picture(QStringLiteral(":/browser/buttons.png")));
  bar.SetSetting(QStringLiteral("maskcolor"), 0x00FFFF00u);
}

}  // namespace

BrowserWindow::BrowserWindow(QString homeAddress)
    : Form(QStringLiteral("frmWebBrowser")), homeAddress_(std::move(homeAddress)) {}

WebBrowserControl* BrowserWindow::WebBrowser1() {
  Load();
  return browser_;
}

QComboBox* BrowserWindow::cboAddress() {
  Load();
  return address_;
}

platform::FlatButtonBar* BrowserWindow::FlatBar1() {
  Load();
  return bar_;
}

platform::PanelStatusBar* BrowserWindow::StatusBar1() {
  Load();
  return status_;
}

// Every control is a child of the window and goes when it goes; the QPointer members then turn
// null. The order of creation is also the stacking order, apart from the page view, which is made
// first and raised at the end.
QWidget* BrowserWindow::CreateWindow() {
  // A sizable window with a close box and a maximise button, and no
  // minimise button.
  auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                          Qt::WindowCloseButtonHint);
  top_ = window;
  window->setObjectName(QStringLiteral("frmWebBrowser"));
  window->setWindowTitle(QString::fromLatin1(browser_rules::kInitialCaption));
  window->resize(platform::TwipsToPixels(9480), platform::TwipsToPixels(6450));

  // The page view first: the engine goes on starting in its own threads
  // and processes while the other controls are made.
  browser_ = new WebBrowserControl(window);
  window->setWindowIcon(QIcon(QPixmap::fromImage(Picture(QStringLiteral(":/browser/icon.png")))));
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  connect(browser_, &WebBrowserControl::DownloadBegin, this, &BrowserWindow::WebBrowser1_DownloadBegin);
  connect(browser_, &WebBrowserControl::DownloadComplete, this, &BrowserWindow::WebBrowser1_DownloadComplete);
  connect(browser_, &WebBrowserControl::NavigateComplete, this, &BrowserWindow::WebBrowser1_NavigateComplete);

  // The others from back to front: each lies over the ones made before.
  banner_ = NewPicture(window, QStringLiteral("imgBack"), QStringLiteral(":/browser/banner.png"));
  // The banner starts 480 twips above the window, so that strip is cut off and it reaches down to
  // 1875 - 480 = 1395. The page view starts at 960 and covers the lower part.
  platform::PlaceTwips(banner_, 0, -480, 9480, 1875);

  auto* label = new QLabel(QStringLiteral("Address"), window);
  label->setObjectName(QStringLiteral("Label1"));
  label->setFont(TimesNewRoman());
  platform::PlaceTwips(label, 120, 480, 855, 255);

  logo_ = NewPicture(window, QStringLiteral("imgTolo"), QStringLiteral(":/browser/small_logo.png"));
  platform::PlaceTwips(logo_, 9480 - (kLogoSize + 15), 480, kLogoSize, kLogoSize);

  status_ = new platform::PanelStatusBar(window);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  // Panels are counted from 1, so this text panel is the one the download events write and
  // CheckCurrentPage reads.
  status_->AddPanel(platform::PanelStatusBar::PanelKind::Text, 1440, 1440);
  status_->AddPanel(platform::PanelStatusBar::PanelKind::Time, 1440, 1440);
  status_->AddPanel(platform::PanelStatusBar::PanelKind::Date, 1440, 1440);
  // BrowserControlSize counts on this height of 225 within its 250; change both together.
  status_->DockAtBottom(225);

  bar_ = new platform::FlatButtonBar(window);
  bar_->setObjectName(QStringLiteral("FlatBar1"));
  platform::PlaceTwips(bar_, 120, 0, 7095, 345);
  StoreBarSettings(*bar_);
  connect(bar_, &platform::FlatButtonBar::Click, this, &BrowserWindow::FlatBar1_Click);

  address_ = new QComboBox(window);
  address_->setObjectName(QStringLiteral("cboAddress"));
  address_->setEditable(true);
  address_->setFont(TimesNewRoman());
  // The list is the history: only the window adds to it, in order, and
  // nothing completes or corrects what the user types.
  address_->setInsertPolicy(QComboBox::NoInsert);
  address_->setDuplicatesEnabled(true);
  address_->setCompleter(nullptr);
  platform::PlaceTwips(address_, 960, 480, 7935, 345);
  connect(address_, &QComboBox::editTextChanged, this, &BrowserWindow::cboAddress_Change);
  // textEdited comes only from the user's typing, not from text set by code, so filling the box
  // with a picked entry does not undo the pick. SetAddressText has to reset the index itself for
  // the same reason.
  connect(address_->lineEdit(), &QLineEdit::textEdited, this, [this] { listIndex_ = -1; });
  connect(address_, &QComboBox::activated, this, [this](int index) { listIndex_ = index; });
  addressEdit_ = address_->lineEdit();
  // The filter sees Enter before the line edit does, which lets the window take the key for
  // itself.
  addressEdit_->installEventFilter(this);

  // WebBrowser1 lies in front of everything.
  browser_->raise();

  // This object outlives its window and may load another one, so what was left from the last one
  // is reset here.
  listIndex_ = -1;
  stopButtonCalls.clear();
  return window;
}

void BrowserWindow::Form_Load() {
  if (setContextSensitiveMenus) setContextSensitiveMenus();
  top_->setWindowState(top_->windowState() | Qt::WindowMaximized);
  PlaceBanner();
  bar_->BuildButtons();
  bar_->ApplyStyle();
  bar_->SetBackdrop(banner_);
  bar_->AttachToWindow(top_, true);
  const int buttonSize = bar_->ButtonSize();
  bar_->SetButtonLayout(buttonSize, QString(), 0, 160);
  const char* tips[] = {"Back to the editor", "Back to the editor", "Home page", "Refresh", "Stop"};
  // Button 1 shares its tip with button 0 as both lead to the editor, but only 0 tries to go back
  // a page first.
  for (int id = 0; id < 5; ++id) bar_->SetButtonTip(id, QString::fromLatin1(tips[id]));
  PlaceBrowserControl();
}

void BrowserWindow::Form_Unload(int& cancel) {
  (void)cancel;
  address_->clear();
}

void BrowserWindow::ShowWindow(QWidget* window) {
  // Set before showing, because the state changes that eventFilter watches for can arrive during
  // the call itself.
  keepMaximized_ = true;
  window->showMaximized();
}

// Handles two watched objects: the window, for its layout and for staying maximised while it is
// being shown, and the address box's line edit, for Enter. A lost maximised state is only noted at
// the state change; the request goes out at the next move or activation.
bool BrowserWindow::eventFilter(QObject* watched, QEvent* event) {
  if (top_ && watched == top_) {
    switch (event->type()) {
      case QEvent::Resize:
        Form_Resize();
        break;
      // On a desktop with OpenGL, the page view makes Qt replace the
      // window's native window with one it can draw into with OpenGL, and
      // the window manager then shows it unmaximised. A maximised showing
      // that loses its state before the window has settled asks again once
      // the window manager has the window (it moves it into its frame).
      case QEvent::WindowStateChange:
        if (keepMaximized_ && top_->isVisible() && !top_->isMaximized()) remaximize_ = true;
        break;
      case QEvent::Move:
      case QEvent::WindowActivate:
        if (remaximize_) {
          // Both flags are cleared before the request, since it can bring further events here. It
          // is made once per showing, so a window the user restores later stays restored.
          remaximize_ = keepMaximized_ = false;
          top_->setWindowState(top_->windowState() | Qt::WindowMaximized);
        } else if (event->type() == QEvent::WindowActivate && top_->isMaximized()) {
          keepMaximized_ = false;
        }
        break;
      case QEvent::Hide:
        remaximize_ = keepMaximized_ = false;
        break;
      default:
        break;
    }
  }
  if (addressEdit_ && watched == addressEdit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      cboAddress_KeyPress(13);
      // Enter stops here, so the line edit and the combo box do nothing of their own with it.
      // Other keys go on to them after the handler has seen their character.
      return true;
    }
    if (!key->text().isEmpty()) cboAddress_KeyPress(key->text().at(0).unicode());
  }
  return Form::eventFilter(watched, event);
}

void BrowserWindow::Form_Resize() {
  PlaceBrowserControl();
  PlaceBanner();
}

void BrowserWindow::PlaceBrowserControl() {
  const QSize size =
      browser_rules::BrowserControlSize(PixelsToTwips(top_->width()), PixelsToTwips(top_->height()));
  // Kept in twips as worked out, since the widget's own size is in whole pixels and would not give
  // these numbers back exactly.
  browserTwips_ = QRect(0, browser_rules::kBrowserTop, size.width(), size.height());
  platform::PlaceTwips(browser_, browserTwips_.left(), browserTwips_.top(), browserTwips_.width(),
                       browserTwips_.height());
}

void BrowserWindow::PlaceBanner() {
  const int scaleWidth = PixelsToTwips(top_->width());
  platform::PlaceTwips(banner_, 0, -480, scaleWidth, 1875);
  platform::PlaceTwips(logo_, browser_rules::SmallLogoLeft(scaleWidth, kLogoSize), 480, kLogoSize, kLogoSize);
}

void BrowserWindow::SetAddressText(const QString& text) {
  QComboBox* box = cboAddress();
  // Without this, an entry picked earlier would still win in CheckCurrentPage, and the home button
  // could open that entry instead of the new text.
  listIndex_ = -1;
  box->setEditText(text);
}

QStringList BrowserWindow::History() {
  QStringList entries;
  QComboBox* box = cboAddress();
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

void BrowserWindow::SetStopButtonState(bool opening) {
  if (opening)
    FlatBar1()->ShowButtonOpening(4);
  else
    FlatBar1()->ShowButtonIdle(4);
  // Recorded after the bar call: FlatBar1() may load the window, and loading empties this list.
  stopButtonCalls << (opening ? QStringLiteral("opening") : QStringLiteral("idle"));
}

// Opens the entry picked from the list, or else the text in the box. Empty text opens nothing, yet
// the stop button's state is still set. The upper bound matters because the list can be cleared
// while listIndex_ keeps an old pick: index 2 with no entries left falls back to the text.
void BrowserWindow::CheckCurrentPage() {
  QComboBox* box = cboAddress();
  const QString text = box->currentText();
  if (!text.isEmpty())
    WebBrowser1()->Navigate(listIndex_ >= 0 && listIndex_ < box->count() ? box->itemText(listIndex_) : text);
  // The panel shows what the download events last put there; a navigation
  // just started has not reported yet.
  SetStopButtonState(browser_rules::StopButtonOpening(StatusBar1()->PanelText(1)));
}

void BrowserWindow::cboAddress_Change(const QString& text) {
  // The address box reports changes made by code as well as by typing, so the title follows both.
  if (top_) top_->setWindowTitle(text);
}

void BrowserWindow::cboAddress_KeyPress(int keyAscii) {
  if (keyAscii == 13) CheckCurrentPage();
}

void BrowserWindow::Report(const char* event, const QString& argument) {
  if (reportEvent) reportEvent(event, argument);
}

// Reached from the bar's Click signal, and directly from HelperChannel for a number that has no
// button; such numbers end in LeaveToEditor.
void BrowserWindow::FlatBar1_Click(int id) {
  Report(browser_protocol::kButtonClick, QString::number(id));
  switch (browser_rules::ActionForButton(id)) {
    case ButtonAction::BackToEditor:
      // Going back fails without an earlier page; then the rest is skipped
      // and the window only steps aside, keeping its history and page.
      if (!WebBrowser1()->GoBack()) {
        Hide();
        if (showMainWindow) showMainWindow();
        return;
      }
      cboAddress()->clear();
      Hide();
      if (showMainWindow) showMainWindow();
      // Unloading comes last: HelperChannel reports the end of the showing as soon as the window
      // is unloaded, and the request for the main window has to go out before that.
      Unload();
      return;
    case ButtonAction::Home:
      // Home goes through the address box, so its address enters the history like a typed one once
      // the page arrives.
      SetAddressText(homeAddress_);
      CheckCurrentPage();
      return;
    case ButtonAction::Refresh:
      WebBrowser1()->Refresh();
      return;
    case ButtonAction::Stop:
      WebBrowser1()->Stop();
      return;
    case ButtonAction::LeaveToEditor:
      Hide();
      if (showMainWindow) showMainWindow();
      return;
  }
}

void BrowserWindow::WebBrowser1_DownloadBegin() {
  Report(browser_protocol::kDownloadBegin, QString());
  StatusBar1()->SetPanelText(1, QString::fromLatin1(browser_rules::kOpeningPage));
}

void BrowserWindow::WebBrowser1_DownloadComplete() {
  Report(browser_protocol::kDownloadComplete, QString());
  StatusBar1()->SetPanelText(1, QString::fromLatin1(browser_rules::kTransferComplete));
}

void BrowserWindow::WebBrowser1_NavigateComplete(const QString& url) {
  // The history records what the address box shows, not where the page
  // went: following a link adds nothing.
  Report(browser_protocol::kNavigateComplete, url);
  StatusBar1()->SetPanelText(1, QString::fromLatin1(browser_rules::kTransferComplete));
  const QString text = cboAddress()->currentText();
  // Ends the handler for an address already listed. After a first visit to "a.html" the text is
  // added and the page refreshed; if that refresh completes here too, the text is found and no
  // second refresh follows. The entry must therefore be added before Refresh is called.
  if (browser_rules::HistoryHas(History(), text)) return;
  cboAddress()->addItem(text);
  top_->setWindowTitle(text);
  WebBrowser1()->Refresh();
}

}  // namespace browser_helper
