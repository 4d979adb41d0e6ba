// artwork_pixels PICTURE OUT: writes the pixels a picture decodes to, in the
// very form the windows draw it from (the image of a pixmap made from the
// picture), with a header that says their layout. Run when the program is
// built, for the pictures of the splash screen: compiled in this way they
// are shown without decoding anything, where decoding the first picture of
// a process costs a few milliseconds of the start-up.
//
// The layout, read by the windows' picture loading: the four bytes "QPX1",
// then width, height, bytes per line and QImage format as 32-bit
// little-endian numbers, then the lines one after another.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtEndian>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: artwork_pixels PICTURE OUT\n", stderr);
    return 2;
  }
  // A pixmap is what the windows draw; one needs an application, and a
  // build needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "artwork_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  const QImage drawn = QPixmap::fromImage(picture).toImage();

  QByteArray out("QPX1");
  for (const qint64 value : {qint64(drawn.width()), qint64(drawn.height()), drawn.bytesPerLine(),
                             qint64(drawn.format())}) {
    const quint32 little = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
  }
  out.append(reinterpret_cast<const char*>(drawn.constBits()), drawn.sizeInBytes());
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
    std::fprintf(stderr, "artwork_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
