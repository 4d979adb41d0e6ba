#include "platform/text_printer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace platform {

namespace {

// The document's lines: every kind of line break ends one, and a break at the
// very end starts no further, empty line.
QStringList TextLines(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(lineBreak);
  if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();
  return lines;
}

// Walks down the printable area of the pages, starting a new page when the
// next row would not fit.
class PageCursor {
 public:
  PageCursor(QPrinter& printer, qreal pageHeight) : printer_(printer), pageHeight_(pageHeight) {}

  // The top of the next row of the given height, on a new page when this
  // one has no room left for it; false when a new page could not be begun.
  bool NextRow(qreal height, qreal& top) {
    // A row taller than the whole page still goes on a page of its own.
    if (y_ > 0 && y_ + height > pageHeight_) {
      if (!printer_.newPage()) return false;
      y_ = 0;
    }
    top = y_;
    y_ += height;
    return true;
  }

 private:
  QPrinter& printer_;
  const qreal pageHeight_;
  qreal y_ = 0;
};

}  // namespace

bool PrintPlainText(QPrinter& printer, const QString& text) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;

  // The painter's origin is the top left of the printable area.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QFont font = QGuiApplication::font();
  painter.setFont(font);
  const QFontMetricsF metrics(font, &printer);
  const qreal lineSpacing = metrics.lineSpacing();
  PageCursor cursor(printer, page.height());

  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Tab stops every eight blanks, as in the text box.
  option.setTabStopDistance(8 * metrics.horizontalAdvance(QLatin1Char(' ')));

  bool ok = true;
  for (const QString& line : TextLines(text)) {
    QTextLayout layout(line, font, &printer);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(page.width());
      row.setPosition(QPointF(0, 0));
    }
    layout.endLayout();

    // An empty line lays out no row, or one without text; either way it
    // takes one row on the paper. A row with a taller character in it (from
    // a fallback font) takes the room it needs.
    const int rows = std::max(1, layout.lineCount());
    for (int i = 0; ok && i < rows; ++i) {
      const bool drawn = i < layout.lineCount();
      const qreal height = drawn ? std::max(lineSpacing, layout.lineAt(i).height()) : lineSpacing;
      qreal top = 0;
      ok = cursor.NextRow(height, top);
      if (ok && drawn) layout.lineAt(i).draw(&painter, QPointF(0, top));
    }
    if (!ok) break;
  }

  ok = painter.end() && ok;
  return ok && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace platform
