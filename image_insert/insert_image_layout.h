#pragma once

#include <functional>

// The Insert Image dialog's arithmetic, kept apart from its widgets: the
// layout that follows every change of the window's size, and the whole
// numbers that the size labels show.
namespace image_insert {

// A control's place in twips, relative to what holds it.
struct TwipsPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TwipsPlace&) const = default;
};

// What the layout reads and writes. Inner width and height are the window's
// inner area, outer width its full width with the borders.
struct InsertImageGeometry {
  int innerWidth = 0;
  int innerHeight = 0;
  int outerWidth = 0;
  TwipsPlace cmdInsert, cmdCancel, cmdToggle, Picture1, Frame3, Frame2, Dir1, File1, Option1, Option2;
};

// The places the dialog is designed with, for a window whose inner area is
// 9480 x 6795 twips and whose outer width is outerWidth.
InsertImageGeometry DesignGeometry(int outerWidth);

// How the folder list reports a height it was given: a list holds whole
// pixels, so the height read back can differ from the one set.
using HeightReadBack = std::function<int(int)>;

// The sixteen assignments of the layout, in their order, each reading what
// the ones before it set. Every width and height stays at zero or above, so a
// window too small for the design lays out without negative sizes. Without a
// readBack the folder list's height reads back as it was set.
void LayOutInsertImage(InsertImageGeometry& geometry, const HeightReadBack& readBack = {});

// The nearest whole number, a value exactly halfway going to the even one
// (2.5 gives 2, 3.5 gives 4).
long long RoundHalfEven(double value);

// The number a size label shows for a size in twips: three quarters of it,
// rounded half to even to a 32-bit whole number, divided by ten with the
// remainder dropped (6255 gives 469, 26 gives 2).
int SizeLabelNumber(double twips);

}  // namespace image_insert
