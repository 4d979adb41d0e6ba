/*
 * Turns a chosen picture and the dialog's label texts into markup, numbers and paths, with no
 * state kept between calls. File1_Click builds the path to read with ListedFilePath. Later
 * cmdInsert_Click reads both labels through LabelNumber16, picks a form with ChooseMarkupForm and
 * passes the results to ImageMarkup.
 */
#include "image_insert/image_markup.h"

#include <cmath>

#include "image_insert/insert_image_layout.h"

namespace image_insert {

MarkupForm ChooseMarkupForm(bool applySize, bool background) {
  if (background) return MarkupForm::Background;
  if (applySize) return MarkupForm::Sized;
  return MarkupForm::Plain;
}

QString ImageMarkup(MarkupForm form, const QString& name, int height, int width) {
  const QChar q = QLatin1Char('"');
  switch (form) {
    case MarkupForm::Background:
      return QStringLiteral(" BACKGROUND=") + q + name + q;
    case MarkupForm::Sized:
      return QStringLiteral("<IMG SRC = ") + q + name + q + QStringLiteral(" HEIGHT  = ") + QString::number(height) +
             QStringLiteral(" WIDTH = ") + QString::number(width) + QStringLiteral(">");
    case MarkupForm::Plain:
      break;
  }
  return QStringLiteral("<IMG SRC = ") + q + name + q + QStringLiteral(">");
}

QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  return text.mid(first, last - first);
}

std::optional<int> LabelNumber16(const QString& text) {
  bool ok = false;
  const double value = TrimBlanks(text).toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  // The limit is tested before rounding: 32767.5 would go to the even 32768, one past the range,
  // while 32767.4 passes and gives 32767.
  if (value >= 32767.5) return 32767;
  if (value <= -32768.5) return -32768;
  return static_cast<int>(RoundHalfEven(value));
}

QString ListedFilePath(const QString& fileListPath, const QString& folderListPath, const QString& name) {
  if (fileListPath.endsWith(QLatin1Char('/'))) return folderListPath + name;
  return folderListPath + QLatin1Char('/') + name;
}

}  // namespace image_insert
