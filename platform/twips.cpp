/*
 * Carries twip geometry to Qt's pixels and the primary screen's pixels back to twips.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsRect(left, top, width, height));
}

QSize ScreenSizeTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, 800 x 600 pixels stand in, giving 12000 x 9000 twips.
  const QSize pixels = screen ? screen->size() : QSize(800, 600);
  return QSize(PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height()));
}

}  // namespace platform
