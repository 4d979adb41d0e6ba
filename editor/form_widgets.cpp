#include "editor/form_widgets.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QtEndian>
#include <cstring>

#include "platform/twips.h"
#include "platform/window_frame.h"

namespace editor {
namespace {

// The pixels a picture decodes to, where they are compiled in beside it
// (":/pixels/images/logo.png" for ":/images/logo.png", the splash screen's
// pictures), in the layout resources/artwork_pixels.cpp writes. Null when
// there are none.
QImage CompiledPixels(const QString& resource) {
  const QResource pixels(QStringLiteral(":/pixels/") + resource.mid(2));
  constexpr qsizetype kHeader = 20;
  if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() < kHeader)
    return {};
  const uchar* data = pixels.data();
  if (std::memcmp(data, "QPX1", 4) != 0) return {};
  const auto number = [data](int at) { return static_cast<int>(qFromLittleEndian<quint32>(data + 4 + 4 * at)); };
  const int width = number(0), height = number(1), bytesPerLine = number(2);
  const auto format = static_cast<QImage::Format>(number(3));
  QImage image(width, height, format);
  if (image.isNull() || image.bytesPerLine() != bytesPerLine || pixels.size() != kHeader + image.sizeInBytes())
    return {};
  // Copied: the compiled data need not be aligned as an image's lines must.
  std::memcpy(image.bits(), data + kHeader, static_cast<size_t>(image.sizeInBytes()));
  return image;
}

// The program's pictures are all PNG, which Qt reads itself. A reader left to
// find the format on its own first loads every image format plugin on the
// system (TIFF, WebP, JPEG, MNG... with their libraries) to ask each whether
// it reads PNG, which made the splash screen take markedly longer to appear.
QPixmap ArtworkPixmap(const QString& resource) {
  if (QImage pixels = CompiledPixels(resource); !pixels.isNull()) return QPixmap::fromImage(std::move(pixels));
  QImageReader reader(resource, QByteArrayLiteral("png"));
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

// QLabel would leave the event unaccepted and Qt would offer it to the parent; accepting it ends
// its journey here.
void InertLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }
void InertLabel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void ClickFrame::mousePressEvent(QMouseEvent* event) {
  // Overwritten by each press, so pressing another button while the left one is held calls the
  // click off.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClickFrame::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that took the press even when the pointer has left it,
  // hence the test of the position: dragging off the frame before letting go cancels the click.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // Emitted last, with no member touched afterwards, because a slot may close the form that holds
  // this frame.
  if (click) emit Clicked();
}

QFont LabelFont(const QString& family, qreal points, bool bold, bool italic) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

InertLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     const QColor& color, int leftTwips, int topTwips, Qt::Alignment align) {
  auto* label = new InertLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignVCenter);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAutoFillBackground(false);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->move(platform::TwipsToPixels(leftTwips), platform::TwipsToPixels(topTwips));
  // Must follow the font and text, which decide the size. The autoSize mark tells SetLabelText to
  // repeat this step.
  label->adjustSize();
  label->setProperty("autoSize", true);
  return label;
}

InertLabel* NewRightLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                          const QColor& color, int rightTwips, int topTwips) {
  // The label starts at left 0 because its width is known only once it is made. With a right edge
  // at pixel 300 and a width of 80 it then moves to 220; if a later text makes it 100 wide,
  // SetLabelText moves it to 200.
  InertLabel* label = NewLabel(parent, name, text, font, color, 0, topTwips, Qt::AlignRight);
  label->setProperty("rightEdge", platform::TwipsToPixels(rightTwips));
  label->move(platform::TwipsToPixels(rightTwips) - label->width(), label->y());
  return label;
}

InertLabel* NewImage(QWidget* parent, const QString& name, const QString& resource) {
  auto* image = new InertLabel(parent);
  image->setObjectName(name);
  image->setPixmap(ArtworkPixmap(resource));
  image->setScaledContents(true);
  return image;
}

void SetLabelText(QWidget* window, const QString& name, const QString& text) {
  auto* label = window->findChild<QLabel*>(name);
  if (!label) return;
  label->setText(text);
  // A label without the property gives false here and keeps its designed size.
  if (!label->property("autoSize").toBool()) return;
  label->adjustSize();
  if (const QVariant right = label->property("rightEdge"); right.isValid())
    label->move(right.toInt() - label->width(), label->y());
}

void SetBackColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  // Some controls paint their background from the Button role instead of Window, so both get the
  // colour.
  palette.setColor(QPalette::Button, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void CenterOnScreen(QWidget* window) { platform::CenterFrameOnScreen(window); }

}  // namespace editor
