#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace editor {

// A colour value as the colour dialog keeps it: red in the lowest byte, then
// green, then blue (red + 256 x green + 65536 x blue).
std::int32_t ColorValue(int red, int green, int blue);

// One byte of a colour value: index 1 the lowest (red), 2 green, 3 blue, 4 the
// highest; no number for any other index.
std::optional<int> GetColorByte(std::int32_t value, int index);

// "#" and two upper-case hexadecimal digits each for red, green and blue
// ("#0A00FF"). A value is never clamped; one above 255 gives more digits.
QString GetHexColor(std::int16_t red, std::int16_t green, std::int16_t blue);

// A number as the decimal labels show it: a blank in the sign place of a
// number that is not negative (" 0", " 255", "-1").
QString SignedDecimal(int value);

// The colour text between double quotes, as it goes into a document.
QString QuotedColor(const QString& colour);

// What a colour insertion puts in place of the selection: with the context
// "font" a FONT element around it, otherwise the COLOR attribute text in front
// of it. colour is already quoted.
QString ColorMarkup(const QString& context, const QString& colour, const QString& selected);

}  // namespace editor
