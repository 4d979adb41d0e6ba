#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <optional>

#include "browser_preview/common/browser_protocol.h"

namespace browser_preview {

// The editor's end of the line to one browser helper process: starts it,
// sends it operations and hands on what it reports, in order. A request
// waits for its answer the way a call into a window of the editor's own
// would run: nothing else of the editor runs meanwhile but its painting
// (input waits until the call is over), and never longer than its bound. A
// helper that misses a bound is ended by its pid.
class HelperConnection : public QObject {
  Q_OBJECT

 public:
  explicit HelperConnection(QObject* parent = nullptr);
  // A helper still running gets a moment to end by itself, then is killed.
  ~HelperConnection() override;

  // False when the program could not be started.
  bool Start(const QString& program, const QStringList& arguments);
  // Running and listened to.
  bool IsOpen() const;
  qint64 Pid() const;

  void Send(const QJsonObject& message);
  // Sends a request and waits for its answer, handing on every other
  // message on the way; none when the helper went away or did not answer in
  // time (it is then ended).
  std::optional<QJsonObject> Request(QJsonObject message, int timeoutMs);
  // Hands on messages until done() holds; false when the helper went away
  // or the time ran out first.
  bool WaitFor(const std::function<bool()>& done, int timeoutMs);

  // While watched, the helper is asked every intervalMs whether it still
  // answers; one that leaves a question unanswered for boundMs is ended.
  void Watch(int intervalMs, int boundMs);
  void StopWatching();

  // Stops listening: the helper is ending by itself. Whatever it still
  // writes is read and dropped, and the object goes once the process has.
  void Retire();
  // Ends a helper that no longer answers.
  void Kill();

 signals:
  // Every message of the helper but the answers to requests.
  void Message(const QJsonObject& message);
  // The helper ended, or broke off, while it was listened to.
  void Gone();
  // The helper missed a bound and is being ended (Gone follows).
  void Unanswered();

 private:
  void Pump();
  void OnFinished();
  void CheckAlive();

  QPointer<QProcess> process_;
  browser_protocol::LineReader reader_;
  QHash<int, QJsonObject> replies_;
  int nextId_ = 1;
  int waiting_ = 0;  // WaitFor calls under way
  QTimer watch_;
  int watchBoundMs_ = 0;
  int pendingPing_ = 0;  // the question not yet answered, 0 for none
  QDeadlineTimer pingDeadline_;
  bool open_ = false;
  bool retired_ = false;
};

}  // namespace browser_preview
