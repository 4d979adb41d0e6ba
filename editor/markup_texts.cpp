/*
 * Builds each piece of markup as a new string and leaves putting it into the document to the
 * caller.
 */
#include "editor/markup_texts.h"

namespace editor::markup {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// No length is passed to fromUtf16, so both tags must end in a null character.
QString Wrapped(const TagPair& tags, const QString& selected) {
  return QString::fromUtf16(tags.open) + selected + QString::fromUtf16(tags.close);
}

QString HorizontalLine() { return QStringLiteral("<HR>"); }

QString ParagraphOnCurrentLine() { return QStringLiteral("<P>") + kCrLf + kCrLf + kCrLf + QStringLiteral("</P>"); }

// The outer breaks end the line at the insertion point and push what follows to a fresh one.
QString ParagraphOnNewLine() { return kCrLf + QStringLiteral("<P>") + kCrLf + kCrLf + QStringLiteral("</P>") + kCrLf; }

QString BreakAtCurrentPosition() { return QStringLiteral("<BR>"); }

QString BreakOnNewLine() { return kCrLf + QStringLiteral("<BR>") + kCrLf; }

QString TextAreaElement(const QString& text) {
  return QStringLiteral("<TEXTAREA>") + text + QStringLiteral("</TEXTAREA>");
}

QString SelectElement(const QString& text) {
  return QStringLiteral("<SELECT>") + text + QStringLiteral(">") + text + QStringLiteral("</SELECT>");
}

}  // namespace editor::markup
