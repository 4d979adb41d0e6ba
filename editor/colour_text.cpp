/*
 * Converts colour parts to a packed number and to the text that goes into a document, with
 * functions that keep no state. ColorValue packs the parts and GetColorByte takes them out again.
 * GetHexColor and QuotedColor make the colour text that ColorMarkup then joins with the selection.
 */
#include "editor/colour_text.h"

namespace editor {

std::int32_t ColorValue(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

std::optional<int> GetColorByte(std::int32_t value, int index) {
  // Integer divisions that cut towards zero, as C++'s own do.
  const std::int32_t top = value / 16777216;
  // Each step removes the highest part left: 16711690 gives third 255, leaving 10, so second is 0
  // and first is 10.
  std::int32_t rest = value - top * 16777216;
  const std::int32_t third = rest / 65536;
  rest -= third * 65536;
  const std::int32_t second = rest / 256;
  const std::int32_t first = rest - second * 256;
  switch (index) {
    case 1: return first;
    case 2: return second;
    case 3: return third;
    case 4: return top;
    default: return std::nullopt;
  }
}

namespace {

// Hexadecimal digits of a 16-bit integer, upper case, at least two of them.
QString HexByte(std::int16_t value) {
  // The unsigned cast keeps a minus sign out of the digits: -1 gives "FFFF", 300 gives "12C", and
  // 10 gives "A", padded below to "0A".
  QString digits = QString::number(static_cast<std::uint16_t>(value), 16).toUpper();
  if (digits.size() < 2) digits.prepend(QLatin1Char('0'));
  return digits;
}

}  // namespace

QString GetHexColor(std::int16_t red, std::int16_t green, std::int16_t blue) {
  return QLatin1Char('#') + HexByte(red) + HexByte(green) + HexByte(blue);
}

QString SignedDecimal(int value) {
  return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString QuotedColor(const QString& colour) { return QLatin1Char('"') + colour + QLatin1Char('"'); }

QString ColorMarkup(const QString& context, const QString& colour, const QString& selected) {
  if (context == QLatin1String("font"))
    return QStringLiteral("<FONT COLOR= ") + colour + QLatin1Char('>') + selected + QStringLiteral("</FONT COLOR>");
  return QStringLiteral("COLOR= ") + colour + selected;
}

}  // namespace editor
