#include "platform/text_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>

namespace platform {

bool PrintPlainText(QPrinter& printer, const QString& text) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRectF area(0, 0, page.width(), page.height());
  const QFontMetricsF metrics(painter.font(), &printer);
  const qreal lineHeight = metrics.lineSpacing();
  qreal y = 0;

  // Every kind of line break the text may hold ends a line.
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& line : lines) {
    QTextLayout layout(line, painter.font(), &printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
      piece.setLineWidth(area.width());
      piece.setPosition(QPointF(0, height));
      height += lineHeight;
    }
    layout.endLayout();
    // An empty line still takes its place on the page.
    if (layout.lineCount() == 0) y += lineHeight;
    for (int i = 0; i < layout.lineCount(); ++i) {
      QTextLine piece = layout.lineAt(i);
      if (y + lineHeight > area.height() && y > 0) {
        if (!printer.newPage()) return false;
        y = 0;
      }
      piece.draw(&painter, QPointF(0, y - piece.y()));
      y += lineHeight;
    }
  }
  return painter.end();
}

}  // namespace platform
