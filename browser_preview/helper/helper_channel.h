#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>

#include "browser_preview/common/browser_protocol.h"

namespace browser_helper {

class BrowserWindow;

// The helper's end of the line to the editor: reads the editor's operations
// from one descriptor and carries them out on the window in order, and
// writes the window's requests and events to the other. When the editor
// goes away the window unloads, which ends the helper.
class HelperChannel : public QObject {
  Q_OBJECT

 public:
  HelperChannel(int input, int output, BrowserWindow& window);

  void Send(const QJsonObject& message);

 private:
  void OnReadable();
  void Handle(const QJsonObject& message);
  void EditorGone();
  QJsonObject State();
  void TypeIntoAddress(const QString& text, bool replace, bool enter);
  // A key pressed and released, sent where the window system sends keys:
  // to the focused widget.
  void PressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
  // Delivers the window system's events that came before the input now
  // carried out for the editor.
  void CatchUpWithTheWindowSystem();

  int input_;
  int output_;
  QSocketNotifier notifier_;
  browser_protocol::LineReader reader_;
  BrowserWindow& window_;
  // Between a "show" and the end of the handler that hid or unloaded the
  // window: the editor waits, modal, for "ended".
  bool showing_ = false;
};

}  // namespace browser_helper
