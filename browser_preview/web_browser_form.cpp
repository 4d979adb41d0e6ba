#include "browser_preview/web_browser_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "browser_preview/common/browser_protocol.h"
#include "browser_preview/focus_arrivals.h"
#include "browser_preview/helper_connection.h"
#include "editor/main_window.h"
#include "platform/app_info.h"

namespace browser_preview {
namespace {

namespace bp = browser_protocol;

// While a view is shown the helper is asked this often whether it answers.
constexpr int kLivenessIntervalMs = 1000;

}  // namespace

WebBrowserForm::WebBrowserForm(editor::MainWindow& main)
    : Form(QStringLiteral("frmWebBrowser")),
      helperProgram(platform::AppPath() + QStringLiteral("/quillo-browser")),
      main_(main),
      onX11_(QGuiApplication::platformName() == QLatin1String("xcb")) {
  if (onX11_)
    focusArrivals_ = std::make_unique<FocusArrivals>([this](quintptr window) {
      if (QWidget* standIn = WindowIfLoaded(); standIn && standIn->internalWinId() == window) StandInActivated();
    });
}

WebBrowserForm::~WebBrowserForm() {
  DiscardWindow();
  // The helpers, the one listened to and any still ending, go while the form
  // is whole, and report nothing more to it.
  for (HelperConnection* helper : findChildren<HelperConnection*>(Qt::FindDirectChildrenOnly)) {
    disconnect(helper, nullptr, this, nullptr);
    delete helper;
  }
}

QWidget* WebBrowserForm::CreateWindow() {
  // Stands in for the helper's window: shown application-modal while the
  // real window is up, so the editor's windows take no input, and never
  // seen itself.
  // Where a window cannot be placed off the screen, it is a transparent
  // pixel that lets clicks through.
  auto* blocker = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                           Qt::WindowTransparentForInput);
  blocker->setObjectName(QStringLiteral("frmWebBrowser"));
  blocker->setAttribute(Qt::WA_TranslucentBackground);
  blocker->setGeometry(-32000, -32000, 1, 1);
  return blocker;
}

void WebBrowserForm::Form_Load() {
  helperUnloaded_ = false;
  showing_ = false;
  // Without its window the editor carries on as after an unload.
  if (helperFailed_) {
    OnHelperGone();
    return;
  }
  auto* helper = new HelperConnection(this);
  helper_ = helper;
  connect(helper, &HelperConnection::Message, this, &WebBrowserForm::OnMessage);
  connect(helper, &HelperConnection::Gone, this, &WebBrowserForm::OnHelperGone);
  connect(helper, &HelperConnection::Unanswered, this, &WebBrowserForm::OnHelperUnanswered);
  QStringList arguments;
  if (!homeAddress.isEmpty()) arguments << QStringLiteral("--home=") + homeAddress;
  // The helper's window loads now, in order: its load asks for the main
  // window's enabling on the way, before the answer comes.
  if (helper->Start(helperProgram, arguments) && helper->Request(bp::Op(bp::kLoad), loadTimeoutMs)) return;
  helperFailed_ = true;
  OnHelperGone();
}

void WebBrowserForm::Form_Unload(int& cancel) {
  (void)cancel;
  unloadingHere_ = true;
  if (QPointer<HelperConnection> helper = helper_; helper && helper->IsOpen() && !helperUnloaded_) {
    helper->Send(bp::Op(bp::kUnload));
    if (!helper->WaitFor([this] { return helperUnloaded_; }, answerTimeoutMs) && helper && helper->IsOpen())
      helper->Kill();
  }
  if (helper_) helper_->Retire();
  helper_ = nullptr;
  showing_ = false;
  unloadingHere_ = false;
}

void WebBrowserForm::ShowWindow(QWidget* window) {
  showing_ = true;
  window->show();
  // The window stays in front of the main window, which its user cannot
  // work in meanwhile.
  QJsonObject show = bp::Op(bp::kShow);
  if (QWidget* frame = main_.Frame(); frame && frame->windowHandle())
    show.insert(QStringLiteral("owner"), static_cast<double>(frame->windowHandle()->winId()));
  Send(show);
  // The editor waits, modal, until the view ends: a helper that stops
  // answering meanwhile is ended, which ends the view.
  if (Open()) helper_->Watch(kLivenessIntervalMs, answerTimeoutMs);
}

// While the view lasts, the window system gives the stand-in the activation
// of every editor window the user turns to (a click on the main window,
// Alt+Tab): the browser window is the one to come forward. On X11 every
// arrival of the keyboard focus counts, also one that Qt does not report
// because it still took the stand-in for the active window.
void WebBrowserForm::StandInActivated() {
  if (!showing_) return;
  ++raiseRequests_;
  Send(bp::Op(bp::kRaise));
}

bool WebBrowserForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate && watched == WindowIfLoaded() && !onX11_) StandInActivated();
  return Form::eventFilter(watched, event);
}

bool WebBrowserForm::Open() const { return helper_ && helper_->IsOpen(); }

void WebBrowserForm::Send(const QJsonObject& message) {
  if (Open()) helper_->Send(message);
}

void WebBrowserForm::OnMessage(const QJsonObject& message) {
  const QString event = bp::EventOf(message);
  const auto is = [&event](const char* name) { return event == QLatin1String(name); };
  if (is(bp::kMenus)) {
    main_.SetContextSensitiveMenus();
  } else if (is(bp::kShowMain)) {
    main_.ShowMainWindow();
  } else if (is(bp::kHidden)) {
    if (!showing_) return;
    // The window has stepped aside: input goes to the editor again, and
    // the modal wait ends once this handler returns. What the helper's
    // handler does after hiding (showing the main window, unloading) comes
    // in first, so the steps after the wait find everything as they would
    // in one process.
    if (QWidget* blocker = WindowIfLoaded()) blocker->hide();
    if (QPointer<HelperConnection> helper = helper_) {
      helper->StopWatching();
      if (!helper->WaitFor([this] { return !showing_ || helperUnloaded_; }, answerTimeoutMs) && helper &&
          helper->IsOpen()) {
        OnHelperUnanswered();
        helper->Kill();
      }
    }
  } else if (is(bp::kEnded)) {
    showing_ = false;
    if (helper_) helper_->StopWatching();
    if (QWidget* blocker = WindowIfLoaded(); blocker && blocker->isVisible()) blocker->hide();
  } else if (is(bp::kUnloaded)) {
    HelperUnloaded();
  } else if (is(bp::kDownloadBegin) || is(bp::kDownloadComplete) || is(bp::kNavigateComplete) ||
             is(bp::kButtonClick)) {
    const QString argument = is(bp::kNavigateComplete) ? message.value(QStringLiteral("url")).toString()
                             : is(bp::kButtonClick)     ? QString::number(message.value(QStringLiteral("id")).toInt())
                                                        : QString();
    events.push_back({event, argument});
    if (events.size() > kLoggedEvents) events.pop_front();
    ++counts_[event];
    emit BrowserEvent(event, argument);
  }
}

void WebBrowserForm::HelperUnloaded() {
  // The helper ends by itself after its window unloaded.
  helperUnloaded_ = true;
  if (unloadingHere_) return;
  if (helper_) helper_->Retire();
  helper_ = nullptr;
  if (IsLoaded()) Unload();
}

void WebBrowserForm::OnHelperUnanswered() {
  // Counted as unloaded, and not started again within this View command.
  helperFailed_ = true;
}

void WebBrowserForm::OnHelperGone() {
  if (helper_) helper_->Retire();
  helper_ = nullptr;
  helperUnloaded_ = true;
  if (!unloadingHere_ && IsLoaded()) Unload();
}

void WebBrowserForm::SetAddressText(const QString& text) {
  Load();
  Send(QJsonObject{{QStringLiteral("op"), QLatin1String(bp::kAddress)}, {QStringLiteral("text"), text}});
}

void WebBrowserForm::Navigate() {
  Load();
  Send(bp::Op(bp::kNavigate));
}

void WebBrowserForm::Refresh() {
  Load();
  Send(bp::Op(bp::kRefresh));
}

void WebBrowserForm::StopButtonOpening(int button) {
  Load();
  Send(QJsonObject{{QStringLiteral("op"), QLatin1String(bp::kStopButton)},
                   {QStringLiteral("opening"), true},
                   {QStringLiteral("button"), button}});
}

void WebBrowserForm::ClickButton(int id) {
  Send(QJsonObject{{QStringLiteral("op"), QLatin1String(bp::kClick)}, {QStringLiteral("button"), id}});
}

void WebBrowserForm::TypeAddress(const QString& text, bool replace, bool enter) {
  Send(QJsonObject{{QStringLiteral("op"), QLatin1String(bp::kType)},
                   {QStringLiteral("text"), text},
                   {QStringLiteral("replace"), replace},
                   {QStringLiteral("enter"), enter}});
}

void WebBrowserForm::PressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  Send(QJsonObject{{QStringLiteral("op"), QLatin1String(bp::kKey)},
                   {QStringLiteral("key"), key},
                   {QStringLiteral("modifiers"), static_cast<int>(modifiers)},
                   {QStringLiteral("text"), text}});
}

void WebBrowserForm::RestoreTo(int widthTwips, int heightTwips) {
  Send(QJsonObject{{QStringLiteral("op"), QLatin1String(bp::kRestore)},
                   {QStringLiteral("width"), widthTwips},
                   {QStringLiteral("height"), heightTwips}});
}

void WebBrowserForm::CloseBox() { Send(bp::Op(bp::kClose)); }

std::optional<QJsonObject> WebBrowserForm::State() {
  if (!Open()) return std::nullopt;
  return helper_->Request(bp::Op(bp::kState), answerTimeoutMs);
}

qint64 WebBrowserForm::HelperPid() const { return Open() ? helper_->Pid() : 0; }

}  // namespace browser_preview
