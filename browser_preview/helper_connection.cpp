#include "browser_preview/helper_connection.h"

#include <QCoreApplication>
#include <algorithm>

namespace browser_preview {
namespace {

constexpr int kGraceMs = 3000;
// How long a wait reads before it lets the editor's windows paint.
constexpr int kPaintSliceMs = 20;

}  // namespace

HelperConnection::HelperConnection(QObject* parent) : QObject(parent) {
  connect(&watch_, &QTimer::timeout, this, &HelperConnection::CheckAlive);
}

HelperConnection::~HelperConnection() {
  if (!process_) return;
  disconnect(process_, nullptr, this, nullptr);
  if (process_->state() != QProcess::NotRunning) {
    // Its input closing tells the helper that the editor is going.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(kGraceMs)) {
      process_->kill();
      process_->waitForFinished(kGraceMs);
    }
  }
  delete process_.data();
}

bool HelperConnection::Start(const QString& program, const QStringList& arguments) {
  auto* process = new QProcess(this);
  process_ = process;
  // The helper's own messages (and the engine's) go where the editor's go.
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process, &QProcess::readyReadStandardOutput, this, &HelperConnection::Pump);
  connect(process, &QProcess::finished, this, &HelperConnection::OnFinished);
  process->start(program, arguments);
  if (!process->waitForStarted()) {
    qWarning("quillo: cannot start the browser window's program %s: %s", qPrintable(program),
             qPrintable(process->errorString()));
    open_ = false;
    return false;
  }
  open_ = true;
  return true;
}

bool HelperConnection::IsOpen() const { return open_ && !retired_; }

qint64 HelperConnection::Pid() const { return process_ ? process_->processId() : 0; }

void HelperConnection::Send(const QJsonObject& message) {
  if (IsOpen()) process_->write(browser_protocol::Encode(message));
}

std::optional<QJsonObject> HelperConnection::Request(QJsonObject message, int timeoutMs) {
  if (!IsOpen()) return std::nullopt;
  const int id = nextId_++;
  message.insert(QStringLiteral("id"), id);
  Send(message);
  const bool answered = WaitFor([this, id] { return replies_.contains(id); }, timeoutMs);
  std::optional<QJsonObject> reply;
  if (answered) reply = replies_.take(id);
  if (!answered && IsOpen()) {
    qWarning("quillo: the browser window does not answer; ending it");
    emit Unanswered();
    Kill();
  }
  return reply;
}

bool HelperConnection::WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  QPointer<HelperConnection> self(this);
  ++waiting_;
  Pump();
  while (self && !done()) {
    if (!IsOpen() || deadline.hasExpired()) break;
    // Waiting to read also writes what is still queued for the helper.
    const int slice = static_cast<int>(std::min<qint64>(deadline.remainingTime(), kPaintSliceMs));
    if (process_->waitForReadyRead(slice)) {
      Pump();
      continue;
    }
    if (process_->state() == QProcess::NotRunning) {
      OnFinished();
      continue;
    }
    // Silent, or silent for good (its output closed, where waiting to read
    // returns at once): waiting for its end also reads what it still says.
    process_->waitForFinished(slice);
    // The editor's windows keep painting; input is held until the wait is
    // over, and nothing of the helper's is read but here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
  }
  if (!self) return false;
  --waiting_;
  return done();
}

void HelperConnection::Watch(int intervalMs, int boundMs) {
  watchBoundMs_ = boundMs;
  pendingPing_ = 0;
  watch_.start(intervalMs);
}

void HelperConnection::StopWatching() {
  watch_.stop();
  if (pendingPing_ != 0) replies_.remove(pendingPing_);
  pendingPing_ = 0;
}

void HelperConnection::CheckAlive() {
  // A wait under way has its own bound.
  if (waiting_ > 0 || !IsOpen()) return;
  Pump();
  if (pendingPing_ != 0 && replies_.remove(pendingPing_) > 0) pendingPing_ = 0;
  if (pendingPing_ == 0) {
    // Any message with an id is answered at once, whatever it asks.
    pendingPing_ = nextId_++;
    pingDeadline_.setRemainingTime(watchBoundMs_);
    QJsonObject ping = browser_protocol::Op("ping");
    ping.insert(QStringLiteral("id"), pendingPing_);
    Send(ping);
    return;
  }
  if (!pingDeadline_.hasExpired()) return;
  qWarning("quillo: the browser window no longer answers; ending it");
  StopWatching();
  emit Unanswered();
  Kill();
}

void HelperConnection::Pump() {
  if (!process_) return;
  reader_.Append(process_->readAllStandardOutput());
  // One message at a time: a message's handler may wait for more, and those
  // are taken from the same queue, still in order.
  while (std::optional<QJsonObject> message = reader_.Next()) {
    if (retired_) continue;
    const QJsonValue re = message->value(QStringLiteral("re"));
    if (!re.isUndefined()) {
      replies_.insert(re.toInt(), *message);
      continue;
    }
    emit Message(*message);
  }
  // A line longer than any message: the stream is broken, and the helper
  // is ended.
  if (reader_.Broken() && !retired_ && process_ && process_->state() != QProcess::NotRunning) {
    qWarning("quillo: a line from the browser window is too long; ending it");
    Kill();
  }
}

void HelperConnection::OnFinished() {
  // What the helper wrote before it ended still counts.
  Pump();
  if (retired_) {
    deleteLater();
    return;
  }
  if (!open_) return;
  open_ = false;
  emit Gone();
}

void HelperConnection::Retire() {
  retired_ = true;
  StopWatching();
  if (!process_ || process_->state() == QProcess::NotRunning) deleteLater();
}

void HelperConnection::Kill() {
  // SIGKILL to its pid: a helper that is stopped or hangs cannot refuse it.
  if (process_) process_->kill();
  if (process_ && process_->waitForFinished(kGraceMs)) return;
  OnFinished();
}

}  // namespace browser_preview
