#include "browser_preview/helper_connection.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace browser_preview {
namespace {

constexpr int kGraceMs = 3000;

}  // namespace

HelperConnection::HelperConnection(QObject* parent) : QObject(parent) {}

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
    Kill();
  }
  return reply;
}

bool HelperConnection::WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  QPointer<HelperConnection> self(this);
  Pump();
  while (self && !done()) {
    if (!IsOpen() || deadline.hasExpired()) return false;
    // Waiting to read also writes what is still queued for the helper.
    if (process_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      Pump();
      continue;
    }
    if (process_->state() == QProcess::NotRunning) {
      OnFinished();
    } else if (!deadline.hasExpired()) {
      // Running but silent for good (its output closed): it can only end.
      process_->waitForFinished(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100)));
    }
  }
  return self && done();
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
  if (!process_ || process_->state() == QProcess::NotRunning) deleteLater();
}

void HelperConnection::Kill() {
  if (process_) process_->kill();
  if (process_ && process_->waitForFinished(kGraceMs)) return;
  OnFinished();
}

}  // namespace browser_preview
