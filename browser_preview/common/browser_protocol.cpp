#include "browser_preview/common/browser_protocol.h"

#include <QJsonDocument>

namespace browser_protocol {

QJsonObject Op(const char* op) { return QJsonObject{{QStringLiteral("op"), QString::fromLatin1(op)}}; }

QJsonObject Event(const char* event) { return QJsonObject{{QStringLiteral("ev"), QString::fromLatin1(event)}}; }

QString OpOf(const QJsonObject& message) { return message.value(QStringLiteral("op")).toString(); }

QString EventOf(const QJsonObject& message) { return message.value(QStringLiteral("ev")).toString(); }

QByteArray Encode(const QJsonObject& message) {
  // Compact JSON escapes every line break inside strings, so the newline
  // is only ever the end of a message.
  return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

void LineReader::Append(const QByteArray& bytes) {
  if (broken_) return;
  // What was handed out goes once it is at least half the buffer, so each
  // byte is moved a bounded number of times.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.remove(0, start_);
    scanned_ -= start_;
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<QJsonObject> LineReader::Next() {
  while (!broken_) {
    const qsizetype end = buffer_.indexOf('\n', scanned_);
    if (end < 0) {
      scanned_ = buffer_.size();
      if (scanned_ - start_ > kLongestLine) Break();
      return std::nullopt;
    }
    if (end - start_ > kLongestLine) {
      Break();
      return std::nullopt;
    }
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(buffer_.constData() + start_, end - start_));
    start_ = scanned_ = end + 1;
    if (document.isObject()) return document.object();
  }
  return std::nullopt;
}

void LineReader::Break() {
  broken_ = true;
  buffer_ = QByteArray();
  start_ = scanned_ = 0;
}

}  // namespace browser_protocol
