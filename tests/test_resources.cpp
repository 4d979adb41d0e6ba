// The artwork compiled into the program, the tag list shipped beside it and
// the desktop entry installed with it.
// The windows cut, stretch and mask these pictures by fixed sizes and
// colours, so a regenerated picture of the wrong size or with a lost mask
// shows wrongly without anything else failing.

#include <glib.h>
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResource>
#include <QSet>
#include <QStringList>
#include <memory>
#include <set>

#include "editor/form_widgets.h"
#include "resources/artwork.h"

namespace {

using quillo::resources::Pictures;

constexpr QRgb kMask = 0xff00ffff;  // cyan, drawn transparent by the button bar

QImage Load(const QString& path) {
  QImage image(path);
  EXPECT_FALSE(image.isNull()) << path.toStdString();
  return image;
}

int OpaquePixels(const QImage& image, int left, int width, bool maskIsBackground) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = left; x < left + width; ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (maskIsBackground ? pixel != kMask : qAlpha(pixel) == 255) ++count;
    }
  }
  return count;
}

TEST(Artwork, EveryPictureLoadsWithTheSizeItIsDrawnFor) {
  ASSERT_FALSE(Pictures().empty());
  for (const auto& picture : Pictures()) {
    const QString path = QString::fromLatin1(picture.path);
    ASSERT_TRUE(QFile::exists(path)) << picture.path;
    const QImage image = Load(path);
    EXPECT_EQ(image.width(), picture.width) << picture.path;
    EXPECT_EQ(image.height(), picture.height) << picture.path;
  }
}

TEST(Artwork, TheResourcesHoldExactlyTheListedPictures) {
  std::set<QString> listed;
  for (const auto& picture : Pictures()) listed.insert(QString::fromLatin1(picture.path));
  std::set<QString> compiled;
  for (const char* folder : {":/icons", ":/images", ":/toolbar", ":/browser"}) {
    QDirIterator it(QString::fromLatin1(folder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) compiled.insert(it.next());
  }
  EXPECT_EQ(listed, compiled);
}

TEST(Artwork, TheApplicationIconComesInTheFourDesktopSizes) {
  for (int size : {16, 32, 48, 256}) {
    const QImage icon = Load(QStringLiteral(":/icons/quillo-%1.png").arg(size));
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel()) << size;
  }
}

// Cells 18 and 20 stand for Insert Image and Insert Hyperlink and carry
// pictures of their own; every cell has a transparent background and
// something drawn on it.
TEST(Artwork, EachOfTheTwentyToolbarCellsIsDrawnOnATransparentBackground) {
  for (int cell = 1; cell <= 20; ++cell) {
    const QImage image = Load(QStringLiteral(":/toolbar/tb%1.png").arg(cell, 2, 10, QLatin1Char('0')));
    ASSERT_EQ(image.size(), QSize(16, 16)) << cell;
    EXPECT_TRUE(image.hasAlphaChannel()) << cell;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << cell;
    EXPECT_GE(OpaquePixels(image, 0, 16, false), 12) << cell;
  }
}

TEST(Artwork, TheButtonStripHas45CellsInSixteenColoursOnTheMaskColour) {
  const QImage strip = Load(QStringLiteral(":/browser/buttons.png"));
  ASSERT_EQ(strip.size(), QSize(45 * 16, 16));
  QSet<QRgb> colours;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) colours.insert(strip.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
  EXPECT_TRUE(colours.contains(kMask));
  for (int cell = 0; cell < 45; ++cell) {
    const int drawn = OpaquePixels(strip, cell * 16, 16, true);
    EXPECT_GE(drawn, 12) << "cell " << cell << " is empty";
    EXPECT_LT(drawn, 16 * 16) << "cell " << cell << " has no mask background";
  }
  // The cells the browser window shows: back, forward, home, refresh, stop.
  const QRgb red = strip.pixel(34 * 16 + 8, 2);
  EXPECT_GT(qRed(red), 150);
  EXPECT_LT(qGreen(red), 100);
  EXPECT_EQ(strip.pixel(34 * 16 + 8, 8), qRgb(255, 255, 255)) << "the stop sign's white cross";
}

TEST(Artwork, TheBrowserWindowIconHasAtMost256Colours) {
  const QImage icon = Load(QStringLiteral(":/browser/icon.png"));
  EXPECT_EQ(icon.size(), QSize(32, 32));
  ASSERT_EQ(icon.format(), QImage::Format_Indexed8);
  EXPECT_LE(icon.colorCount(), 256);
}

// The splash screen's pictures are also compiled in as the pixels they
// decode to, so that the first window decodes nothing; a stale or damaged
// copy would show another picture than the artwork's.
TEST(Artwork, TheSplashPicturesCompiledAsPixelsShowExactlyAsTheirPictures) {
  for (const char* path : {":/images/logo.png", ":/icons/quillo-32.png"}) {
    const QString picture = QString::fromLatin1(path);
    EXPECT_TRUE(QResource(QStringLiteral(":/pixels/") + picture.mid(2)).isValid()) << path;
    std::unique_ptr<QLabel> shown(editor::NewImage(nullptr, QStringLiteral("image"), picture));
    const QImage drawn = shown->pixmap().toImage();
    const QImage decoded = QPixmap::fromImage(Load(picture)).toImage();
    EXPECT_EQ(drawn.format(), decoded.format()) << path;
    EXPECT_TRUE(drawn == decoded) << path;
  }
}

// The tag list is read line by line to each carriage return; a copy saved
// with bare line feeds would read as one long line.
TEST(TagListData, EveryLineIsAnAsciiPairOrPrefixEntryEndingInCrLf) {
  QFile file(QStringLiteral(QUILLO_BUILD_DIR "/xxx.dat"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  for (char c : bytes) ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

  const QStringList lines = QString::fromLatin1(bytes.chopped(2)).split(QStringLiteral("\r\n"));
  EXPECT_GE(lines.size(), 180);
  QSet<QString> seen;
  for (const QString& line : lines) {
    EXPECT_FALSE(line.trimmed().isEmpty());
    EXPECT_EQ(line, line.trimmed());
    EXPECT_FALSE(seen.contains(line)) << "repeated: " << line.toStdString();
    seen.insert(line);
    const bool pair = line.startsWith(QLatin1Char('<')) && line.endsWith(QLatin1Char('>')) &&
                      line.count(QLatin1Char('>')) == 1;
    const bool prefix = !line.contains(QLatin1Char('>')) && line.endsWith(QLatin1Char('='));
    EXPECT_TRUE(pair || prefix) << line.toStdString();
  }
}

// The program takes no file arguments: a desktop entry that declared file
// types would offer "Open with" and then open nothing.
TEST(DesktopEntry, DeclaresNoFileTypesAndTakesNoFile) {
  GKeyFile* entry = g_key_file_new();
  GError* error = nullptr;
  ASSERT_TRUE(g_key_file_load_from_file(entry, QUILLO_SOURCE_DIR "/resources/quillo.desktop", G_KEY_FILE_NONE, &error))
      << (error ? error->message : "");
  EXPECT_FALSE(g_key_file_has_key(entry, "Desktop Entry", "MimeType", nullptr));
  gchar* exec = g_key_file_get_string(entry, "Desktop Entry", "Exec", nullptr);
  ASSERT_NE(exec, nullptr);
  EXPECT_STREQ(exec, "quillo");
  g_free(exec);
  g_key_file_free(entry);
}

}  // namespace
