#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

// A window of the program. The object lives for the whole run; loading builds
// its window and controls, unloading destroys them and keeps the object's own
// variables. Touching the window of an unloaded form loads it again, hidden,
// and runs its load steps, as the program's windows have always behaved.
//
// Every derived form's destructor begins with DiscardWindow(): the window
// must go while the whole form is there, as its signals and events reach
// the derived part's slots and filters.
class Form : public QObject {
  Q_OBJECT

 public:
  explicit Form(QString name, QObject* parent = nullptr);
  ~Form() override;

  const QString& Name() const { return name_; }
  bool IsLoaded() const { return window_ != nullptr; }
  bool IsVisible() const;

  // The window, loading the form hidden when it is not loaded.
  QWidget* Window();
  QWidget* WindowIfLoaded() const { return window_; }

  void Load();
  // Shows the window modeless (loading it first).
  void Show();
  // Shows the window modal and waits, in a nested event loop, until it is
  // hidden or unloaded.
  void ShowModal();
  void Hide();
  // Runs the unload handling; false when the form refused (a cancel).
  bool Unload();

  // The loaded forms, in the order they were loaded.
  static std::vector<Form*> LoadedForms();

  // Tests act inside a modal window through these: each modal showing takes
  // the next queued action and runs it once the window is up.
  static void QueueModalAction(std::function<void(Form&)> action);
  static void ClearModalActions();

 signals:
  void Loaded();
  void Hidden();
  void Unloaded();

 protected:
  // Builds the window and its controls.
  virtual QWidget* CreateWindow() = 0;
  virtual void Form_Load() {}
  // Set cancel to a non-zero value to keep the form loaded.
  virtual void Form_Unload(int& cancel) { (void)cancel; }
  // How a showing puts the window on screen; maximised windows override it.
  virtual void ShowWindow(QWidget* window);
  // Last step of an unload, after the window was taken from the form: the
  // default hides it and deletes it once control is back in the event loop.
  virtual void DestroyWindow(QWidget* window);
  // The first step of each derived form's destructor: deletes the window,
  // which no longer reaches the form by a signal or an event filter, and
  // leaves a form that never loads again.
  void DiscardWindow();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Register();
  void Unregister();
  // Takes this form's event filters and connections off the window and
  // everything in it: whatever the window does from now on, while it is
  // hidden, deleted or torn down, runs nothing of the form.
  void LetGoOf(QWidget* window);
  // Puts the window on screen and in front: back from minimised, shown,
  // raised and activated, the focus where it was when the window hid.
  void BringUp();

  QString name_;
  QPointer<QWidget> window_;
  // The control that had the focus when the window last hid.
  QPointer<QWidget> focusAtHide_;
  bool loading_ = false;
  bool unloading_ = false;
  bool discarded_ = false;
  bool modal_ = false;
};

}  // namespace platform
