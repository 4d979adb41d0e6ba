/*
 * Computes the dialog's layout and label numbers on plain integers, so none of it needs a window.
 * Form_Resize fills an InsertImageGeometry from the widgets, LayOutInsertImage rewrites it in
 * place, and the form applies the result. The order of the assignments matters, since later ones
 * read earlier results. RoundHalfEven is shared by the layout, the size labels and the reading of
 * those labels.
 */
#include "image_insert/insert_image_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace image_insert {
namespace {

// A size below zero would make the widgets refuse their geometry.
int Size(int value) { return std::max(value, 0); }

// Half of a height with the remainder dropped; H is the height rounded to a
// whole number first, as the layout names it (a no-op on whole twips).
int HalfOf(int height) { return static_cast<int>(RoundHalfEven(height)) / 2; }

}  // namespace

// CreateWindow gives its widgets these same places, so a change in one is needed in the other.
// Dir1 and File1 are relative to Frame2, the rest to the window.
InsertImageGeometry DesignGeometry(int outerWidth) {
  InsertImageGeometry g;
  g.innerWidth = 9480;
  g.innerHeight = 6795;
  g.outerWidth = outerWidth;
  g.cmdInsert = {9000, 6840, 975, 375};
  g.cmdCancel = {10080, 6840, 975, 375};
  g.cmdToggle = {3120, 6840, 1215, 375};
  g.Picture1 = {3120, 480, 6255, 5775};
  g.Frame3 = {0, 0, 8895, 15};
  g.Frame2 = {0, 720, 3015, 5415};
  g.Dir1 = {120, 240, 2775, 2565};
  g.File1 = {120, 2880, 2775, 2430};
  g.Option1 = {5160, 6240, 1335, 495};
  g.Option2 = {6600, 6360, 1215, 495};
  return g;
}

// With an inner height of 6795 the buttons go to 6795 - 505 = 6290, the preview frame becomes 5690
// high and Frame2 6055. Half of that is 3027, so Dir1 gets 3012 and File1, without a readBack,
// begins at 240 + 3012 + 15 = 3267.
void LayOutInsertImage(InsertImageGeometry& g, const HeightReadBack& readBack) {
  g.cmdInsert.top = g.innerHeight - (g.cmdInsert.height + 130);                  // 1
  g.cmdCancel.top = g.innerHeight - (g.cmdCancel.height + 130);                  // 2
  g.cmdToggle.top = g.innerHeight - (g.cmdToggle.height + 130);                  // 3
  g.Picture1.height = Size(g.cmdInsert.top - 600);                               // 4
  g.Picture1.width = Size(g.innerWidth - g.Picture1.left - 150);                 // 5
  g.Frame3.width = Size(g.outerWidth);                                           // 6
  g.Frame2.height = Size(g.innerHeight - (g.Frame2.top + 20));                   // 7
  g.Dir1.height = Size(HalfOf(g.Frame2.height) - 15);                            // 8
  // Must come before step 9: File1 is placed under the height the folder list really took.
  if (readBack) g.Dir1.height = Size(readBack(g.Dir1.height));
  g.File1.top = g.Dir1.top + g.Dir1.height + 15;                                 // 9
  g.File1.height = Size(HalfOf(g.Frame2.height) - 220);                          // 10
  g.cmdCancel.left = g.outerWidth - (g.cmdCancel.width + 200);                   // 11
  g.cmdInsert.left = g.cmdCancel.left - (g.cmdInsert.width + 200);               // 12
  g.Option1.top = g.cmdToggle.top - 100;                                         // 13
  g.Option1.left = g.cmdToggle.left + g.cmdToggle.width + 30;                    // 14
  g.Option2.left = g.Option1.left + g.Option1.width + 10;                        // 15
  g.Option2.top = g.Option1.top;                                                 // 16
}

long long RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  long long whole = static_cast<long long>(floor);
  // The test is against 0 and not 1 because an odd negative number leaves -1: for -2.5 the floor
  // is -3, which is odd, so the result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && (whole % 2 != 0))) ++whole;
  return whole;
}

// Rounding before the division can change the result: 26 twips give 19.5, which rounds to 20 and
// shows 2, where dropping the fraction would show 1.
int SizeLabelNumber(double twips) {
  long long scaled = RoundHalfEven(twips * 0.75);
  // A 32-bit whole number: no size on a screen comes near the limits.
  scaled = std::clamp<long long>(scaled, INT_MIN, INT_MAX);
  return static_cast<int>(scaled / 10);
}

}  // namespace image_insert
