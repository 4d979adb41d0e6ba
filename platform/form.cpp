#include "platform/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <deque>

#include "platform/focused_button_keys.h"
#include "platform/services.h"

namespace platform {
namespace {

std::vector<Form*>& loadedForms() {
  static std::vector<Form*> forms;
  return forms;
}

std::deque<std::function<void(Form&)>>& modalActions() {
  static std::deque<std::function<void(Form&)>> actions;
  return actions;
}

}  // namespace

Form::Form(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

Form::~Form() {
  // Too late for a window to go here: the derived part is gone already.
  Q_ASSERT_X(!window_, "Form::~Form", "a derived form's destructor must call DiscardWindow() first");
  DiscardWindow();
}

void Form::DiscardWindow() {
  discarded_ = true;
  Unregister();
  if (!window_) return;
  QWidget* window = window_;
  window_ = nullptr;
  LetGoOf(window);
  delete window;
}

void Form::LetGoOf(QWidget* window) {
  window->removeEventFilter(this);
  QObject::disconnect(window, nullptr, this, nullptr);
  for (QObject* object : window->findChildren<QObject*>()) {
    object->removeEventFilter(this);
    QObject::disconnect(object, nullptr, this, nullptr);
  }
}

bool Form::IsVisible() const { return window_ && window_->isVisible(); }

QWidget* Form::Window() {
  Load();
  return window_;
}

void Form::Load() {
  if (window_ || loading_ || discarded_) return;
  loading_ = true;
  window_ = CreateWindow();
  window_->installEventFilter(this);
  LetFocusedButtonsTakeEnter(window_);
  Register();
  Form_Load();
  loading_ = false;
  emit Loaded();
}

void Form::Show() {
  Load();
  if (!window_) return;
  BringUp();
}

void Form::BringUp() {
  QPointer<QWidget> window = window_;
  // A minimised window comes back in the state it had before; a window
  // hidden while minimised would otherwise come back minimised, out of sight.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  ShowWindow(window);
  if (!window) return;
  window->raise();
  window->activateWindow();
  QPointer<QWidget> focus = focusAtHide_;
  focusAtHide_ = nullptr;
  if (focus && window->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::OtherFocusReason);
}

void Form::ShowWindow(QWidget* window) { window->show(); }

void Form::ShowModal() {
  Load();
  if (!window_) return;
  QPointer<QWidget> window = window_;
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QMetaObject::Connection hidden = connect(this, &Form::Hidden, &loop, &QEventLoop::quit);
  QMetaObject::Connection unloaded = connect(this, &Form::Unloaded, &loop, &QEventLoop::quit);
  BringUp();
  if (!modalActions().empty()) {
    auto action = std::move(modalActions().front());
    modalActions().pop_front();
    QTimer::singleShot(0, this, [this, action] { action(*this); });
  }
  modal_ = true;
  if (window && window->isVisible()) loop.exec(QEventLoop::DialogExec);
  modal_ = false;
  disconnect(hidden);
  disconnect(unloaded);
  if (window && window == window_) window->setWindowModality(Qt::NonModal);
}

void Form::Hide() {
  if (window_) window_->hide();
}

bool Form::Unload() {
  if (!window_) return true;
  if (unloading_) return false;
  unloading_ = true;
  int cancel = 0;
  Form_Unload(cancel);
  unloading_ = false;
  if (cancel != 0 || !window_) return cancel == 0;

  QWidget* window = window_;
  window_ = nullptr;
  LetGoOf(window);
  Unregister();
  DestroyWindow(window);
  emit Unloaded();
  // The program ends when its last loaded window goes.
  if (loadedForms().empty()) services().EndProgram();
  return true;
}

void Form::DestroyWindow(QWidget* window) {
  window->hide();
  // Deferred because an unload may start in the window's own close event, which still needs the
  // object.
  window->deleteLater();
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::Close:
        // The close box unloads the form; the unload handling decides.
        event->ignore();
        if (!unloading_) Unload();
        return true;
      case QEvent::Hide:
        if (!window_->isVisible()) {
          // Before the focus moves on to another window's control.
          focusAtHide_ = window_->focusWidget();
          emit Hidden();
        }
        break;
      case QEvent::WindowStateChange:
        // A window shown modal that has no owner to come back with would,
        // minimised, leave the program blocked with nothing on the screen:
        // it comes straight back.
        if (modal_ && window_->isMinimized() && !window_->parentWidget())
          QTimer::singleShot(0, this, [this] {
            if (modal_ && window_ && window_->isMinimized()) BringUp();
          });
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

std::vector<Form*> Form::LoadedForms() { return loadedForms(); }

void Form::QueueModalAction(std::function<void(Form&)> action) {
  modalActions().push_back(std::move(action));
}

void Form::ClearModalActions() { modalActions().clear(); }

void Form::Register() { loadedForms().push_back(this); }

void Form::Unregister() {
  auto& forms = loadedForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

}  // namespace platform
