// The Insert Image dialog's arithmetic and texts, without a window: the
// layout, the size labels' rounding, the markup forms and the names.
#include <gtest/gtest.h>

#include "image_insert/image_markup.h"
#include "image_insert/insert_image_layout.h"

using namespace image_insert;

namespace {

// The argument of DesignGeometry is the outer width, and the expected numbers fit an inner area of
// 9480 x 6795 twips. Insert, Cancel and the line follow the outer width (9600 - 1175 = 8425 for
// Cancel, another 1175 less for Insert), while the picture follows the inner one (9480 - 3120 -
// 150 = 6210).
TEST(InsertImageLayout, AtTheRestoredSizeEverySixteenStepsLandWhereTheDesignSays) {
  InsertImageGeometry g = DesignGeometry(9600);
  LayOutInsertImage(g);
  EXPECT_EQ(g.cmdInsert, (TwipsPlace{7250, 6290, 975, 375}));
  EXPECT_EQ(g.cmdCancel, (TwipsPlace{8425, 6290, 975, 375}));
  EXPECT_EQ(g.cmdToggle, (TwipsPlace{3120, 6290, 1215, 375}));
  // The picture ends 120 twips above the buttons: 480 + 5690 = 6170 against 6290.
  EXPECT_EQ(g.Picture1, (TwipsPlace{3120, 480, 6210, 5690}));
  EXPECT_EQ(g.Frame3, (TwipsPlace{0, 0, 9600, 15}));
  EXPECT_EQ(g.Frame2, (TwipsPlace{0, 720, 3015, 6055}));
  // 6055 / 2 = 3027 with the remainder dropped.
  EXPECT_EQ(g.Dir1, (TwipsPlace{120, 240, 2775, 3012}));
  EXPECT_EQ(g.File1, (TwipsPlace{120, 3267, 2775, 2807}));
  // The options line up from the toggle button: 3120 + 1215 + 30 = 4365, then 4365 + 1335 + 10 =
  // 5710 for the second.
  EXPECT_EQ(g.Option1, (TwipsPlace{4365, 6190, 1335, 495}));
  EXPECT_EQ(g.Option2, (TwipsPlace{5710, 6190, 1215, 495}));
}

// The callback takes the height asked for and answers with the height the list took. The file list
// must start from the answer, or the gap of 15 twips between the lists would shrink to 12.
TEST(InsertImageLayout, TheFileListStartsBelowTheHeightTheFolderListReadsBack) {
  InsertImageGeometry g = DesignGeometry(9480);
  // A list that holds whole pixels of 15 twips reads 3012 back as 3015.
  LayOutInsertImage(g, [](int twips) { return (twips + 7) / 15 * 15; });
  EXPECT_EQ(g.Dir1.height, 3015);
  EXPECT_EQ(g.File1.top, 240 + 3015 + 15);
  // The same height as without rounding: the answer moves the start of the file list but not its
  // size.
  EXPECT_EQ(g.File1.height, 2807);
}

// The inputs differ from the design on purpose, so that a step using a design constant instead of
// the current field gives a wrong number.
TEST(InsertImageLayout, StepsReadWhatTheStepsBeforeThemSet) {
  InsertImageGeometry g = DesignGeometry(5000);
  g.innerWidth = 5000;
  g.innerHeight = 4000;
  g.Picture1.left = 1000;  // a left edge the user dragged stays
  g.cmdToggle.height = 400;
  LayOutInsertImage(g);
  // 530 is the changed height of 400 plus the margin of 130.
  EXPECT_EQ(g.cmdToggle.top, 4000 - 530);
  EXPECT_EQ(g.Option1.top, 4000 - 530 - 100);
  EXPECT_EQ(g.Picture1.left, 1000);
  EXPECT_EQ(g.Picture1.width, 5000 - 1000 - 150);
  // 505 is 375 + 130, so the picture's height depends on the buttons that kept their height, not
  // on the taller toggle button.
  EXPECT_EQ(g.Picture1.height, 4000 - 505 - 600);
  EXPECT_EQ(g.cmdInsert.left, 5000 - 1175 - 1175);
}

TEST(InsertImageLayout, AWindowTooSmallForTheDesignKeepsEverySizeAtZeroOrAbove) {
  // Several of these sizes lie close to a point where a result reaches zero. The picture's width,
  // for example, is inner - 3120 - 150, which is -15 at 3255 and exactly 0 at 3270.
  for (int inner : {0, 15, 150, 735, 1170, 1180, 1185, 3255, 3270}) {
    for (int outer : {0, 15, 600, 3300}) {
      InsertImageGeometry g = DesignGeometry(outer);
      g.innerWidth = inner;
      g.innerHeight = inner;
      LayOutInsertImage(g);
      for (const TwipsPlace* place : {&g.cmdInsert, &g.cmdCancel, &g.cmdToggle, &g.Picture1, &g.Frame3, &g.Frame2,
                                      &g.Dir1, &g.File1, &g.Option1, &g.Option2}) {
        EXPECT_GE(place->width, 0) << inner << " " << outer;
        EXPECT_GE(place->height, 0) << inner << " " << outer;
      }
    }
  }
  // Where the design's sizes would go below zero, they stop at zero.
  InsertImageGeometry g = DesignGeometry(0);
  g.innerWidth = 3000;
  g.innerHeight = 1000;
  LayOutInsertImage(g);
  // Unclamped, the width would be 3000 - 3120 - 150 = -270 and the height 1000 - 505 - 600 = -105.
  EXPECT_EQ(g.Picture1.width, 0);
  EXPECT_EQ(g.Picture1.height, 0);
  EXPECT_EQ(g.File1.height, 0);
  // The folder list still has room: (1000 - 740) / 2 - 15 = 115.
  EXPECT_EQ(g.Dir1.height, 115);
  EXPECT_EQ(g.cmdCancel.left, -1175);  // places may lie outside the window
}

// For example 6255 twips give 4691.25, rounded to 4691 and cut to 469. Rounding has to come before
// the cut: 13 twips would otherwise show 0 instead of 1.
TEST(InsertImageLayout, SizeLabelsRoundThreeQuartersHalfToEvenThenDropTheLastDigit) {
  const struct {
    double twips;
    int shown;
  } cases[] = {
      {6255, 469}, {5775, 433}, {13, 1},   // 9.75 goes to 10
      {26, 2},                             // 19.5 goes to 20, the even one
      {14, 1},                             // 10.5 goes to 10
      {0, 0},      {30, 2},   {10, 0},    // 7.5 goes to 8, 22.5 to 22
      {150, 11},   {9000, 675},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeLabelNumber(c.twips), c.shown) << c.twips;
}

// Tested apart from the labels because the dropped digit hides most ties: 10.5 shows 1 whether it
// becomes 10 or 11.
TEST(InsertImageLayout, RoundingHalfToEvenGoesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(-3.5), -4);
  EXPECT_EQ(RoundHalfEven(7), 7);
}

TEST(ImageMarkup, EachFormHasItsExactBlanks) {
  const QString name = QStringLiteral("photo.jpg");
  EXPECT_EQ(ImageMarkup(MarkupForm::Plain, name, 433, 469), QStringLiteral("<IMG SRC = \"photo.jpg\">"));
  // The height comes before the width, and HEIGHT is followed by two blanks; both are part of the
  // expected text.
  EXPECT_EQ(ImageMarkup(MarkupForm::Sized, name, 433, 469),
            QStringLiteral("<IMG SRC = \"photo.jpg\" HEIGHT  = 433 WIDTH = 469>"));
  // This form is an attribute without a tag of its own, so it begins with the blank that separates
  // it from what stands before it.
  EXPECT_EQ(ImageMarkup(MarkupForm::Background, name, 433, 469), QStringLiteral(" BACKGROUND=\"photo.jpg\""));
  // Nothing chosen yet, and a name with blanks at its ends, go in as they are.
  EXPECT_EQ(ImageMarkup(MarkupForm::Plain, QString(), 0, 0), QStringLiteral("<IMG SRC = \"\">"));
  EXPECT_EQ(ImageMarkup(MarkupForm::Plain, QStringLiteral(" spaced.gif "), 0, 0),
            QStringLiteral("<IMG SRC = \" spaced.gif \">"));
}

// The first argument is the size option, the second the background option.
TEST(ImageMarkup, TheBackgroundOptionWinsOverTheSizeOption) {
  EXPECT_EQ(ChooseMarkupForm(false, false), MarkupForm::Plain);
  EXPECT_EQ(ChooseMarkupForm(true, false), MarkupForm::Sized);
  EXPECT_EQ(ChooseMarkupForm(false, true), MarkupForm::Background);
  EXPECT_EQ(ChooseMarkupForm(true, true), MarkupForm::Background);
}

TEST(ImageMarkup, TrimmingRemovesBlanksAtBothEndsOnly) {
  EXPECT_EQ(TrimBlanks(QStringLiteral(" spaced.gif ")), QStringLiteral("spaced.gif"));
  EXPECT_EQ(TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
  // Tabs stay, which rules out QString::trimmed() as a replacement, since that removes all white
  // space.
  EXPECT_EQ(TrimBlanks(QStringLiteral("\tname\t")), QStringLiteral("\tname\t"));
  EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
  EXPECT_EQ(TrimBlanks(QString()), QString());
}

TEST(ImageMarkup, ALabelWithoutANumberGivesNoneAndNeverFails) {
  EXPECT_EQ(LabelNumber16(QStringLiteral("433")), 433);
  EXPECT_EQ(LabelNumber16(QStringLiteral(" 469 ")), 469);
  EXPECT_EQ(LabelNumber16(QStringLiteral("2.5")), 2);
  // Numbers beyond 16 bits stop at the nearest limit instead of wrapping round.
  EXPECT_EQ(LabelNumber16(QStringLiteral("99999")), 32767);
  EXPECT_EQ(LabelNumber16(QStringLiteral("-99999")), -32768);
  EXPECT_FALSE(LabelNumber16(QString()).has_value());
  EXPECT_FALSE(LabelNumber16(QStringLiteral("  ")).has_value());
  EXPECT_FALSE(LabelNumber16(QStringLiteral("abc")).has_value());
  EXPECT_FALSE(LabelNumber16(QStringLiteral("nan")).has_value());
}

// The root already ends in a slash; joining without a check would give //A.JPG.
TEST(ImageMarkup, TheFullPathHasOneSlashBetweenFolderAndName) {
  EXPECT_EQ(ListedFilePath(QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("A.JPG")), QStringLiteral("/A.JPG"));
  EXPECT_EQ(ListedFilePath(QStringLiteral("/home/u/pics"), QStringLiteral("/home/u/pics"), QStringLiteral("A.JPG")),
            QStringLiteral("/home/u/pics/A.JPG"));
}

}  // namespace
