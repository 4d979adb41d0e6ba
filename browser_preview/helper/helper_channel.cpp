#include "browser_preview/helper/helper_channel.h"

#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <cerrno>

#include "browser_preview/helper/browser_window.h"
#include "browser_preview/helper/web_browser_control.h"
#include "platform/flat_button_bar.h"
#include "platform/panel_status_bar.h"
#include "platform/twips.h"

namespace browser_helper {
namespace {

namespace bp = browser_protocol;

QJsonArray Twips(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace

HelperChannel::HelperChannel(int input, int output, BrowserWindow& window)
    : input_(input), output_(output), notifier_(input, QSocketNotifier::Read), window_(window) {
  connect(&notifier_, &QSocketNotifier::activated, this, &HelperChannel::OnReadable);

  window_.setContextSensitiveMenus = [this] { Send(bp::Event(bp::kMenus)); };
  window_.showMainWindow = [this] { Send(bp::Event(bp::kShowMain)); };
  window_.reportEvent = [this](const char* event, const QString& argument) {
    QJsonObject message = bp::Event(event);
    if (qstrcmp(event, bp::kNavigateComplete) == 0) message.insert(QStringLiteral("url"), argument);
    if (qstrcmp(event, bp::kButtonClick) == 0) message.insert(QStringLiteral("id"), argument.toInt());
    Send(message);
  };
  connect(&window_, &platform::Form::Hidden, this, [this] {
    Send(bp::Event(bp::kHidden));
    if (!showing_) return;
    // The rest of the handler that hid the window (showing the main window,
    // unloading) still has to reach the editor before its wait ends.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!showing_) return;
          showing_ = false;
          Send(bp::Event(bp::kEnded));
        },
        Qt::QueuedConnection);
  });
  connect(&window_, &platform::Form::Unloaded, this, [this] {
    Send(bp::Event(bp::kUnloaded));
    if (showing_) Send(bp::Event(bp::kEnded));
    showing_ = false;
  });
}

void HelperChannel::Send(const QJsonObject& message) {
  const QByteArray line = bp::Encode(message);
  qsizetype written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(output_, line.constData() + written, static_cast<size_t>(line.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the editor is gone; its end of the input says so too
    written += n;
  }
}

void HelperChannel::OnReadable() {
  char buffer[64 * 1024];
  const ssize_t n = ::read(input_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    EditorGone();
    return;
  }
  reader_.Append(QByteArray(buffer, n));
  while (std::optional<QJsonObject> message = reader_.Next()) Handle(*message);
  // A line longer than any message: the stream is broken, and the helper
  // ends as it does when the editor goes.
  if (reader_.Broken()) {
    qWarning("quillo-browser: a line from the editor is too long; ending");
    EditorGone();
  }
}

void HelperChannel::EditorGone() {
  notifier_.setEnabled(false);
  if (window_.IsLoaded())
    window_.Unload();
  else
    QCoreApplication::exit(0);
}

void HelperChannel::Handle(const QJsonObject& message) {
  const QString op = bp::OpOf(message);
  const auto is = [&op](const char* name) { return op == QLatin1String(name); };
  QJsonObject reply;
  if (message.contains(QStringLiteral("id"))) reply.insert(QStringLiteral("re"), message.value(QStringLiteral("id")));

  if (is(bp::kLoad)) {
    window_.Load();
  } else if (is(bp::kAddress)) {
    window_.SetAddressText(message.value(QStringLiteral("text")).toString());
  } else if (is(bp::kNavigate)) {
    window_.WebBrowser1()->Navigate(window_.cboAddress()->currentText());
  } else if (is(bp::kRefresh)) {
    window_.WebBrowser1()->Refresh();
  } else if (is(bp::kStop)) {
    window_.WebBrowser1()->Stop();
  } else if (is(bp::kShow)) {
    showing_ = true;
    window_.Show();
  } else if (is(bp::kHide)) {
    window_.Hide();
  } else if (is(bp::kUnload)) {
    window_.Unload();
  } else if (is(bp::kStopButton)) {
    window_.SetStopButtonState(message.value(QStringLiteral("opening")).toBool());
  } else if (is(bp::kClick)) {
    const int id = message.value(QStringLiteral("button")).toInt();
    if (QToolButton* button = window_.FlatBar1()->Button(id))
      button->click();
    else
      window_.FlatBar1_Click(id);
  } else if (is(bp::kType)) {
    TypeIntoAddress(message.value(QStringLiteral("text")).toString(),
                    message.value(QStringLiteral("replace")).toBool(),
                    message.value(QStringLiteral("enter")).toBool());
  } else if (is(bp::kRestore)) {
    QWidget* window = window_.Window();
    window->showNormal();
    window->resize(platform::TwipsToPixels(message.value(QStringLiteral("width")).toInt()),
                   platform::TwipsToPixels(message.value(QStringLiteral("height")).toInt()));
  } else if (is(bp::kClose)) {
    if (QWidget* window = window_.WindowIfLoaded()) window->close();
  } else if (is(bp::kState)) {
    const QJsonObject state = State();
    for (auto it = state.constBegin(); it != state.constEnd(); ++it) reply.insert(it.key(), it.value());
  }
  if (reply.contains(QStringLiteral("re"))) Send(reply);
}

QJsonObject HelperChannel::State() {
  QJsonObject state{{QStringLiteral("loaded"), window_.IsLoaded()}};
  QWidget* window = window_.WindowIfLoaded();
  if (!window) return state;
  QJsonArray history;
  for (const QString& entry : window_.History()) history.append(entry);
  QJsonArray panels;
  for (int panel = 1; panel <= window_.StatusBar1()->PanelCount(); ++panel)
    panels.append(window_.StatusBar1()->PanelText(panel));
  QJsonArray stopCalls;
  for (const QString& call : window_.stopButtonCalls) stopCalls.append(call);
  WebBrowserControl* browser = window_.WebBrowser1();
  state.insert(QStringLiteral("caption"), window->windowTitle());
  state.insert(QStringLiteral("address"), window_.cboAddress()->currentText());
  state.insert(QStringLiteral("history"), history);
  state.insert(QStringLiteral("panels"), panels);
  state.insert(QStringLiteral("visible"), window->isVisible());
  state.insert(QStringLiteral("maximized"), window->isMaximized());
  state.insert(QStringLiteral("scale"), QJsonArray{platform::PixelsToTwips(window->width()),
                                                   platform::PixelsToTwips(window->height())});
  const QRect frame = window->frameGeometry();
  state.insert(QStringLiteral("frame"), QJsonArray{frame.x(), frame.y(), frame.width(), frame.height()});
  state.insert(QStringLiteral("browser"), Twips(window_.BrowserTwips()));
  state.insert(QStringLiteral("browserPixels"), QJsonArray{browser->width(), browser->height()});
  state.insert(QStringLiteral("url"), browser->url().toString());
  state.insert(QStringLiteral("refreshes"), browser->refreshes);
  state.insert(QStringLiteral("navigations"), browser->navigations);
  state.insert(QStringLiteral("stopCalls"), stopCalls);
  state.insert(QStringLiteral("stopLit"),
               window_.FlatBar1()->ButtonLook(4) == platform::FlatButtonBar::Look::Lit);
  state.insert(QStringLiteral("home"), window_.HomeAddress());
  state.insert(QStringLiteral("pid"), static_cast<qint64>(QCoreApplication::applicationPid()));
  return state;
}

void HelperChannel::TypeIntoAddress(const QString& text, bool replace, bool enter) {
  QLineEdit* edit = window_.cboAddress()->lineEdit();
  if (replace) {
    edit->selectAll();
    SendKey(edit, Qt::Key_Delete, QString());
  }
  for (const QChar ch : text) SendKey(edit, ch.toUpper().unicode(), QString(ch));
  if (enter) SendKey(edit, Qt::Key_Return, QStringLiteral("\r"));
}

}  // namespace browser_helper
