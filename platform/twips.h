#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

class QWidget;

namespace platform {

// Window and control geometry is designed in twips, 1440 to the inch. We map
// them at 96 DPI, 15 twips to a pixel, whatever the screen, so that layouts
// come out as designed.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(double twips) {
  return static_cast<int>(twips >= 0 ? twips / kTwipsPerPixel + 0.5 : twips / kTwipsPerPixel - 0.5);
}
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Places a control at its designed twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
// Size of the primary screen in twips.
QSize ScreenSizeTwips();

}  // namespace platform
