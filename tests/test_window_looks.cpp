// How controls look where the look tells the user something: disabled
// toolbar pictures, the focus on a colour bar, the Insert Image options'
// captions.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "editor/colour_form.h"
#include "editor/main_window.h"
#include "image_insert/insert_image_form.h"
#include "image_insert/wrapped_option.h"
#include "platform/keyed_toolbar.h"
#include "tests/support/app_test.h"

using namespace testing_support;

namespace {

// The darkest grey level among the pixels of a picture.
int Darkest(const QImage& image) {
  // Starting at white means an image without pixels yields 255. Alpha is ignored, so a fully
  // transparent black pixel counts as 0, the darkest.
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  return darkest;
}

TEST(DisabledToolbarPicture, DrawsTheInkInTheShadowColourOverAHighlightOneStepDownAndRight) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so without this fill the alpha checks below would
  // read garbage.
  picture.fill(Qt::transparent);
  picture.setPixel(1, 1, qRgb(0, 0, 0));          // ink
  picture.setPixel(2, 1, qRgb(200, 0, 0));        // dark red: ink too
  picture.setPixel(0, 3, qRgb(250, 250, 250));    // near white: dropped
  const QImage disabled = platform::DisabledToolbarPicture(picture, QColor(128, 128, 128), Qt::white);
  EXPECT_EQ(disabled.pixel(1, 1), qRgb(128, 128, 128));
  EXPECT_EQ(disabled.pixel(2, 1), qRgb(128, 128, 128));
  // The highlight is the ink moved by (1, 1): (1, 1) lands on (2, 2) and (2, 1) on (3, 2). Neither
  // spot holds ink, so the white stays visible.
  EXPECT_EQ(disabled.pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_EQ(disabled.pixel(3, 2), qRgb(255, 255, 255));
  EXPECT_EQ(qAlpha(disabled.pixel(0, 3)), 0);
  EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
}

class LooksTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
  }
};

TEST_F(LooksTest, DisabledBoldItalicAndUnderlineButtonsAreClearlyGreyed) {
  platform::KeyedToolbar* toolbar = Main().Toolbar1();
  auto button = [toolbar](const char* key) {
    // The key completes the object name, so "bold" finds Toolbar1_button_bold.
    return toolbar->findChild<QToolButton*>(QStringLiteral("Toolbar1_button_") + QLatin1String(key));
  };
  // The picture in the middle of each button, as drawn on the screen.
  auto picture = [&](const char* key) { return button(key)->grab().toImage().copy(QRect(4, 3, 16, 16)); };
  const char* keys[] = {"bold", "italics", "underline"};
  std::vector<QImage> enabled;
  for (const char* key : keys) {
    ASSERT_TRUE(button(key)->isEnabled());
    enabled.push_back(picture(key));
    // Proves that the enabled picture has really dark ink; otherwise the lower limit after
    // disabling could hold without any greying.
    EXPECT_LT(Darkest(enabled.back()), 60) << key;
  }
  // Closing the file is what disables the three buttons, so the enabled pictures have to be taken
  // before this.
  Click(QStringLiteral("mnuFileClose"));
  for (size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(keys[i]);
    ASSERT_FALSE(button(keys[i])->isEnabled());
    const QImage disabled = picture(keys[i]);
    // Nothing darker than the palette's shadow colour is left.
    EXPECT_GE(Darkest(disabled), qGray(QApplication::palette().color(QPalette::Dark).rgb()) - 1);
    // With a very dark palette an unchanged picture could pass the limit above, so the two are
    // also compared directly.
    EXPECT_NE(disabled, enabled[i]);
  }
}

TEST_F(LooksTest, AColourBarShowsAMarkWhileItHasTheFocus) {
  Main().Toolbar1_ButtonClick(QStringLiteral("colors"));
  QWidget* colour = Main().frmRGB().Window();
  ASSERT_TRUE(WaitUntilActive(colour));
  auto* red = colour->findChild<QScrollBar*>(QStringLiteral("RedScroll"));
  // Taken before the bar is tabbed to, as the reference for both later comparisons.
  const QImage before = red->grab().toImage();
  ASSERT_TRUE(TabTo(red));
  const QImage focused = red->grab().toImage();
  EXPECT_NE(focused, before);
  ASSERT_TRUE(PressKey(Qt::Key_Tab));
  ASSERT_FALSE(red->hasFocus());
  // Exact equality: the mark must vanish completely, and tabbing through must not move the slider.
  EXPECT_EQ(red->grab().toImage(), before);
}

TEST_F(LooksTest, BothImageOptionsDrawTheirCaptionsInTheDialogsOwnFontWithinTheirPlaces) {
  auto& dialog = *static_cast<image_insert::InsertImageForm*>(Main().frmInsertImg.data());
  dialog.Load();
  for (QRadioButton* option : {dialog.Option1(), dialog.Option2()}) {
    SCOPED_TRACE(option->text().toStdString());
    auto* wrapped = qobject_cast<image_insert::WrappedOption*>(option);
    // The cast gives null for a plain radio button, so this has to stop the test before Caption()
    // is called.
    ASSERT_NE(wrapped, nullptr);
    const image_insert::WrappedOption::CaptionLayout caption = wrapped->Caption();
    EXPECT_EQ(caption.font.pointSizeF(), option->font().pointSizeF());
    EXPECT_EQ(caption.font.family(), option->font().family());
    EXPECT_TRUE(option->rect().contains(caption.area));
    // Wraps the text at the area's width. The result may grow taller than the area: three lines of
    // 13 pixels need 39 and would fail in a height of 30.
    const QRect needed = QFontMetrics(caption.font)
                             .boundingRect(caption.area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, option->text());
    EXPECT_LE(needed.height(), caption.area.height());
  }
  dialog.Unload();
}

}  // namespace
