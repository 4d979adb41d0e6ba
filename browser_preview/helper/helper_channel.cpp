#include "browser_preview/helper/helper_channel.h"

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPointer>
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

}  // namespace

// The three callbacks hold this channel and, unlike the connections, are not undone when it is
// destroyed. The window must not call them after that.
HelperChannel::HelperChannel(int input, int output, BrowserWindow& window)
    : input_(input), output_(output), notifier_(input, QSocketNotifier::Read), window_(window) {
  connect(&notifier_, &QSocketNotifier::activated, this, &HelperChannel::OnReadable);

  window_.setContextSensitiveMenus = [this] { Send(bp::Event(bp::kMenus)); };
  window_.showMainWindow = [this] { Send(bp::Event(bp::kShowMain)); };
  window_.reportEvent = [this](const char* event, const QString& argument) {
    QJsonObject message = bp::Event(event);
    if (qstrcmp(event, bp::kNavigateComplete) == 0) message.insert(QStringLiteral("url"), argument);
    // In an event "id" is the button number; in a message from the editor it is the request number
    // that comes back as "re".
    if (qstrcmp(event, bp::kButtonClick) == 0) message.insert(QStringLiteral("id"), argument.toInt());
    Send(message);
  };
  connect(&window_, &platform::Form::Hidden, this, [this] {
    Send(bp::Event(bp::kHidden));
    // Hiding a window the editor is not waiting for sends "hidden" alone.
    if (!showing_) return;
    // The rest of the handler that hid the window (showing the main window,
    // unloading) still has to reach the editor before its wait ends.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Checked again because the handler may have unloaded the window meanwhile; the Unloaded
          // handler below then has already sent "ended".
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

// Writes the whole line, going on after partial writes and interrupts. It counts on a blocking
// output, since any other error ends the sending and drops the rest of the line.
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
  // A closed input stays readable, so the notifier would otherwise keep firing.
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
    window_.SetOwner(static_cast<quint32>(message.value(QStringLiteral("owner")).toDouble()));
    window_.Show();
  } else if (is(bp::kRaise)) {
    window_.Raise();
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
  } else if (is(bp::kKey)) {
    PressKey(message.value(QStringLiteral("key")).toInt(),
             Qt::KeyboardModifiers(message.value(QStringLiteral("modifiers")).toInt()),
             message.value(QStringLiteral("text")).toString());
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
  // Where the keyboard is, and what a screen reader is told.
  QWidget* focus = QApplication::focusWidget();
  state.insert(QStringLiteral("active"), window->isActiveWindow());
  state.insert(QStringLiteral("focus"), focus ? focus->objectName() : QString());
  state.insert(QStringLiteral("popup"), QApplication::activePopupWidget() != nullptr);
  state.insert(QStringLiteral("winId"), static_cast<double>(window->winId()));
  const QRect box(window_.cboAddress()->mapToGlobal(QPoint(0, 0)), window_.cboAddress()->size());
  state.insert(QStringLiteral("addressBox"), QJsonArray{box.x(), box.y(), box.width(), box.height()});
  if (QAccessibleInterface* self = QAccessible::queryAccessibleInterface(window)) {
    state.insert(QStringLiteral("role"), static_cast<int>(self->role()));
    state.insert(QStringLiteral("name"), self->text(QAccessible::Name));
  }
  QJsonArray buttons;
  for (int id = 0; id < window_.FlatBar1()->ButtonCount(); ++id) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window_.FlatBar1()->Button(id));
    buttons.append(QJsonObject{{QStringLiteral("name"), button ? button->text(QAccessible::Name) : QString()},
                               {QStringLiteral("role"), button ? static_cast<int>(button->role()) : 0},
                               {QStringLiteral("focusable"), button ? button->state().focusable != 0 : false}});
  }
  state.insert(QStringLiteral("buttons"), buttons);
  state.insert(QStringLiteral("pid"), static_cast<qint64>(QCoreApplication::applicationPid()));
  return state;
}

void HelperChannel::TypeIntoAddress(const QString& text, bool replace, bool enter) {
  // As the user does it: a click into the address box gives it the focus,
  // and then every key goes where the window system sends it, to the
  // focused widget (the combo box, which hands it on to its line edit).
  CatchUpWithTheWindowSystem();
  window_.cboAddress()->setFocus(Qt::MouseFocusReason);
  if (replace) {
    PressKey(Qt::Key_A, Qt::ControlModifier, QString());
    PressKey(Qt::Key_Delete, Qt::NoModifier, QString());
  }
  for (const QChar ch : text) PressKey(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  if (enter) PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

void HelperChannel::CatchUpWithTheWindowSystem() {
  // A click or a key from the window system comes after the window
  // system's events that came before it: a pop-up just opened takes the
  // focus by one, the window whose pop-up closed gets it back by another.
  // Input read from the editor in the same turn of the event loop would
  // overtake them (and a late focus event for a pop-up closed meanwhile
  // would make that hidden pop-up the active window, taking the keys), so
  // those events are delivered first. The editor's next messages wait for
  // a turn of their own: the line from the editor is not read meanwhile
  // (the GLib event loop does not leave socket notifiers out when asked).
  const bool reading = notifier_.isEnabled();
  notifier_.setEnabled(false);
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  notifier_.setEnabled(reading);
}

void HelperChannel::PressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // Where Qt takes a key from the window system: a widget that grabbed the
  // keyboard, an open pop-up (the address box's list), the focused widget.
  // Nothing takes keys while no window of the helper is active.
  CatchUpWithTheWindowSystem();
  QWidget* target = QWidget::keyboardGrabber();
  if (QWidget* popup = QApplication::activePopupWidget(); !target && popup)
    target = popup->focusWidget() ? popup->focusWidget() : popup;
  if (!target) target = QApplication::focusWidget();
  if (!target) return;
  QPointer<QWidget> alive = target;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  if (!alive) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace browser_helper
