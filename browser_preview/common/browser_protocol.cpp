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

std::optional<QJsonObject> LineReader::Next() {
  for (;;) {
    const qsizetype end = buffer_.indexOf('\n');
    if (end < 0) return std::nullopt;
    const QByteArray line = buffer_.left(end);
    buffer_.remove(0, end + 1);
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (document.isObject()) return document.object();
  }
}

}  // namespace browser_protocol
