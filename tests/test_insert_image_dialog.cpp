// The Insert Image dialog itself: its window and layout, the lists, the
// preview with its resize mode and sizing border, and the size labels.
#include "tests/test_insert_image_harness.h"

#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QStorageInfo>

#include "image_insert/insert_image_layout.h"
#include "platform/twips.h"

using namespace insert_image_testing;
using image_insert::InsertImageGeometry;
using image_insert::SizeLabelNumber;
using image_insert::TwipsPlace;
using platform::PreviewFrame;
using platform::TwipsRect;

namespace {

// Layout results are in twips, widget geometry in pixels. This turns a place into the pixel
// rectangle to compare with; a left of 3120 and a top of 480 become 208 and 32.
QRect InTwips(const TwipsPlace& p) { return TwipsRect(p.left, p.top, p.width, p.height); }

// Finds a control by its object name, which is case sensitive: frame1 but Frame2 and Frame3.
// findChild returns null when no child has that name and type, so T must be a class the control
// really has, such as QGroupBox where a title is read.
template <typename T = QWidget>
T* Control(InsertImageForm& dialog, const char* name) {
  return dialog.Window()->findChild<T*>(QString::fromLatin1(name));
}

class InsertImageDialogTest : public InsertImageTest {
 protected:
  // The document has a path, so the command opens the dialog without first asking to save. The
  // tests can therefore count message boxes from zero.
  void SetUp() override {
    InsertImageTest::SetUp();
    StartWithSavedDocument(QStringLiteral("<P></P>"));
  }
};

TEST_F(InsertImageDialogTest, OpensMaximisedWithEveryControlAtItsPlaceFontAndTabOrder) {
  OpenDialog([&](InsertImageForm& dialog) {
    QWidget* window = dialog.Window();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Insert Image"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->focusWidget(), dialog.Drive1());

    // The maximised size depends on the screen. The window is brought to a known size, 9480 by
    // 6795 twips, before any place that depends on it is compared.
    Resize(dialog, platform::TwipsToPixels(9480), platform::TwipsToPixels(6795));
    // The places the layout never touches.
    const struct {
      const char* name;
      QRect place;
    } fixed[] = {
        {"frame1", TwipsRect(0, 120, 3015, 735)},        {"Drive1", TwipsRect(120, 240, 2775, 315)},
        {"imgPreview", TwipsRect(0, 0, 6255, 5775)},     {"lblImgHeight", TwipsRect(4680, 120, 975, 255)},
        {"lblImgWidth", TwipsRect(7680, 120, 1095, 255)},
    };
    for (const auto& f : fixed) EXPECT_EQ(Control(dialog, f.name)->geometry(), f.place) << f.name;
    // Both captions share one object name, so they are told apart by their order among the
    // window's children: height first, then width. The text checks confirm that order before the
    // places are compared.
    const auto captions = window->findChildren<QLabel*>(QStringLiteral("Label1"));
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions[0]->text(), QStringLiteral("Image Height"));
    EXPECT_EQ(captions[0]->geometry(), TwipsRect(3240, 120, 1335, 255));
    EXPECT_EQ(captions[1]->text(), QStringLiteral("Image Width"));
    EXPECT_EQ(captions[1]->geometry(), TwipsRect(6240, 120, 1215, 255));
    for (QLabel* caption : captions) {
      EXPECT_TRUE(caption->font().bold());
      EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 9.75);
      EXPECT_EQ(caption->font().family(), QStringLiteral("Times New Roman"));
    }
    EXPECT_DOUBLE_EQ(dialog.cmdToggle()->font().pointSizeF(), 8.25);
    EXPECT_EQ(dialog.cmdToggle()->font().family(), QStringLiteral("Times New Roman"));

    // The places the layout sets, at the restored size.
    InsertImageGeometry g = image_insert::DesignGeometry(platform::PixelsToTwips(window->frameGeometry().width()));
    // Fills g in place. The lambda rounds each length to whole pixels and back, as the widgets do:
    // at 15 twips a pixel, 5690 twips become 379 pixels and then 5685 twips. Without it the
    // expected places could differ from the real ones by a pixel.
    image_insert::LayOutInsertImage(g, [](int t) { return platform::PixelsToTwips(platform::TwipsToPixels(t)); });
    const struct {
      const char* name;
      TwipsPlace place;
    } laidOut[] = {
        {"cmdInsert", g.cmdInsert}, {"cmdCancel", g.cmdCancel}, {"cmdToggle", g.cmdToggle},
        {"Picture1", g.Picture1},   {"Frame3", g.Frame3},       {"Frame2", g.Frame2},
        {"Dir1", g.Dir1},           {"File1", g.File1},         {"Option1", g.Option1},
        {"Option2", g.Option2},
    };
    for (const auto& l : laidOut) EXPECT_EQ(Control(dialog, l.name)->geometry(), InTwips(l.place)) << l.name;
    // Written out as numbers as well, because the loop takes its expectations from the layout
    // function itself and would not notice a wrong rule there. The width is 9480 less the left of
    // 3120 and a right margin of 150, which gives 6210.
    EXPECT_EQ(dialog.Picture1()->geometry(), TwipsRect(3120, 480, 6210, 5690));

    // Captions, and the state each opening starts in.
    EXPECT_EQ(Control<QGroupBox>(dialog, "frame1")->title(), QStringLiteral("Drive"));
    EXPECT_EQ(Control<QGroupBox>(dialog, "Frame2")->title(), QStringLiteral("Directory"));
    // The trailing blank belongs to the caption of a fresh opening. After a toggle on and off the
    // caption has no blank, so the two states can be told apart.
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("Resize Picture "));
    EXPECT_EQ(dialog.cmdInsert()->text(), QStringLiteral("Insert"));
    EXPECT_EQ(dialog.cmdCancel()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.Option1()->text(), QStringLiteral("Apply current image size"));
    EXPECT_EQ(dialog.Option2()->text(), QStringLiteral("Set image as background"));
    EXPECT_FALSE(dialog.Option1()->isChecked());
    EXPECT_FALSE(dialog.Option2()->isChecked());
    EXPECT_TRUE(dialog.Picture1()->Picture().isNull());
    EXPECT_FALSE(dialog.cmdInsert()->isDefault());

    // Tab order: frames and labels take no focus.
    QStringList order;
    QWidget* w = dialog.Drive1();
    // Walks the window's focus chain once round, from Drive1 back to Drive1. Widgets without a
    // name, without tab focus or belonging to another window are left out, and a name met twice
    // counts once, so the list holds the stops a user would recognise.
    do {
      if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && w->window() == window &&
          w->parentWidget() && !order.contains(w->objectName()))
        order << w->objectName();
      w = w->nextInFocusChain();
    } while (w != dialog.Drive1());
    EXPECT_EQ(order, (QStringList{"Drive1", "Dir1", "File1", "Picture1", "cmdToggle", "cmdInsert", "cmdCancel",
                                  "Option1", "Option2"}));
    // No default button: Enter in a list inserts nothing.
    dialog.File1()->setFocus();
    // Return goes to the file list itself. If Insert were the default button, the key could press
    // it, and the dialog would be gone or a box would have been shown.
    QTest::keyClick(dialog.File1(), Qt::Key_Return);
    EXPECT_TRUE(dialog.IsLoaded());
    EXPECT_TRUE(services.Boxes().empty());
    dialog.cmdCancel()->click();
  });
}

TEST_F(InsertImageDialogTest, AWindowTooSmallForTheLayoutStillLaysOutAndWorks) {
  OpenDialog([&](InsertImageForm& dialog) {
    Resize(dialog, 12, 10);
    QWidget* window = dialog.Window();
    InsertImageGeometry g = image_insert::DesignGeometry(platform::PixelsToTwips(window->frameGeometry().width()));
    // The expected layout is given the tiny inner size explicitly. Twelve pixels are 180 twips,
    // less than the picture's left of 3120, so its width would come out negative; the layout has
    // to stop at 0.
    g.innerWidth = platform::PixelsToTwips(12);
    g.innerHeight = platform::PixelsToTwips(10);
    image_insert::LayOutInsertImage(g, [](int t) { return platform::PixelsToTwips(platform::TwipsToPixels(t)); });
    EXPECT_EQ(g.Picture1.width, 0);
    EXPECT_EQ(g.File1.height, 0);
    EXPECT_EQ(dialog.Picture1()->size(), QSize(0, 0));
    EXPECT_EQ(dialog.File1()->geometry(), InTwips(g.File1));
    EXPECT_EQ(dialog.cmdInsert()->geometry(), InTwips(g.cmdInsert));
    // Back at a usable size, everything is where it belongs again.
    Resize(dialog, 700, 500);
    // The same rule in pixels: the frame starts at 208 and 32, ends 10 pixels before the right
    // edge, and is 74 pixels lower than the window. That makes 482 by 426 here. Squeezing the
    // window to almost nothing must not have left a trace in these values.
    EXPECT_EQ(dialog.Picture1()->geometry(), QRect(208, 32, 700 - 208 - 10, 500 - 74));
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("SKETCH.BMP"));
    EXPECT_EQ(dialog.imgFileName, QStringLiteral("sketch.bmp"));
  });
}

TEST_F(InsertImageDialogTest, SizeLabelsStayEmptyUntilTheFirstSizeUpdateThenShowTheFittedImage) {
  OpenDialog([&](InsertImageForm& dialog) {
    EXPECT_EQ(dialog.lblImgHeight()->text(), QString());
    EXPECT_EQ(dialog.lblImgWidth()->text(), QString());
    // Right after opening the image keeps its design size inside the larger,
    // maximised frame; choosing a file changes neither.
    EXPECT_EQ(dialog.imgPreview()->size(), QSize(417, 385));
    // Makes sure that the frame really is wider than the image. With equal widths the next checks
    // could not tell an image that kept its design size from one fitted to the frame.
    ASSERT_GT(dialog.Picture1()->width(), 417);
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("PHOTO.JPG"));
    EXPECT_EQ(dialog.imgPreview()->size(), QSize(417, 385));
    EXPECT_EQ(dialog.lblImgHeight()->text(), QString());

    // The pointer's move over the window background is the size update: it stretches the image
    // over the whole frame from its top-left corner and writes both labels.
    MoveOverBackground(dialog);
    const QSize frame = dialog.Picture1()->size();
    EXPECT_EQ(dialog.imgPreview()->geometry(), QRect(QPoint(0, 0), frame));
    EXPECT_EQ(dialog.lblImgHeight()->text(), QString::number(SizeLabelNumber(frame.height() * 15)));
    EXPECT_EQ(dialog.lblImgWidth()->text(), QString::number(SizeLabelNumber(frame.width() * 15)));

    // At the frame size of the design the labels read 433 and 469.
    Resize(dialog, 635, 459);
    // 635 less 208 and 10 is 417, and 459 less 74 is 385, which is the image's own design size.
    EXPECT_EQ(dialog.Picture1()->size(), QSize(417, 385));
    MoveOverBackground(dialog);
    EXPECT_EQ(dialog.lblImgHeight()->text(), QStringLiteral("433"));
    EXPECT_EQ(dialog.lblImgWidth()->text(), QStringLiteral("469"));
  });
}

TEST_F(InsertImageDialogTest, AMouseMoveOverTheImageOrAReleaseOverItShowsTheSizeToo) {
  OpenDialog([&](InsertImageForm& dialog) {
    QTest::mouseMove(dialog.imgPreview(), QPoint(10, 10));
    // A second position two pixels on, so that the pointer is sure to move over the image even if
    // it already stood at the first point.
    QTest::mouseMove(dialog.imgPreview(), QPoint(12, 10));
    EXPECT_FALSE(dialog.lblImgWidth()->text().isEmpty());
    // Emptied so that the text found after the click must come from the click and not from the
    // moves before it.
    dialog.lblImgWidth()->clear();
    QTest::mouseClick(dialog.imgPreview(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(dialog.lblImgWidth()->text().isEmpty());
    EXPECT_FALSE(dialog.ResizeMode());  // a click on the image is no click on the frame
  });
}

TEST_F(InsertImageDialogTest, TheToggleCaptionsAndTheFrameStyleAfterTwoToggles) {
  OpenDialog([&](InsertImageForm& dialog) {
    PreviewFrame* frame = dialog.Picture1();
    // The style the form remembers to go back to. It has the single border bit and not the sizing
    // bit, so resize mode can be added by setting that one bit and undone by restoring the whole
    // value.
    const int saved = dialog.SavedFrameStyle();
    EXPECT_EQ(saved, frame->Style());
    EXPECT_TRUE(saved & PreviewFrame::kSingleBorder);
    EXPECT_FALSE(saved & PreviewFrame::kSizingBorder);

    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("End Resize"));
    EXPECT_EQ(frame->Style(), saved | PreviewFrame::kSizingBorder);
    EXPECT_TRUE(frame->Sizable());
    EXPECT_TRUE(dialog.ResizeMode());
    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("Resize Picture"));
    EXPECT_EQ(frame->Style(), saved);
    EXPECT_FALSE(frame->Sizable());

    // A click on the background takes the border away and leaves the mode.
    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    QWidget* window = dialog.Window();
    // Border and mode part company here: the frame gets its saved style back, while ResizeMode and
    // the caption stay as they were. The next press of the button therefore ends the mode and does
    // not bring the border back.
    QTest::mouseClick(window, Qt::LeftButton, {}, BackgroundPoint(window));
    EXPECT_EQ(frame->Style(), saved);
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("End Resize"));
    EXPECT_TRUE(dialog.ResizeMode());
    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("Resize Picture"));
    // Closed in resize mode, the next opening starts plain, and its first
    // toggle turns the mode off.
    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    dialog.cmdCancel()->click();
  });
  // The mode is kept in the form and outlives the unload, whereas the caption and the border start
  // afresh. That is why the first press in the next opening switches off a mode that is not
  // visible.
  ASSERT_TRUE(Dialog().ResizeMode());
  OpenDialog([&](InsertImageForm& dialog) {
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("Resize Picture "));
    EXPECT_FALSE(dialog.Picture1()->Sizable());
    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("Resize Picture"));
    EXPECT_FALSE(dialog.ResizeMode());
  });
}

TEST_F(InsertImageDialogTest, AClickOnTheUncoveredFrameFitsTheImageAndThenTogglesResizeMode) {
  OpenDialog([&](InsertImageForm& dialog) {
    PreviewFrame* frame = dialog.Picture1();
    // Ten pixels inside the bottom-right corner. In the maximised window the image still has its
    // smaller design size, so this spot is bare frame.
    const QPoint uncovered(frame->width() - 10, frame->height() - 10);
    // Confirms that the click will reach the inner area of the frame. On the image it would update
    // the size but leave resize mode alone.
    ASSERT_EQ(frame->childAt(uncovered), frame->Inner());
    QTest::mouseClick(frame, Qt::LeftButton, {}, uncovered);
    EXPECT_TRUE(dialog.ResizeMode());
    EXPECT_EQ(dialog.cmdToggle()->text(), QStringLiteral("End Resize"));
    // The label matches the frame's width, so the click updated the size as well as switching the
    // mode.
    EXPECT_EQ(dialog.lblImgWidth()->text(), QString::number(SizeLabelNumber(frame->width() * 15)));
  });
}

TEST_F(InsertImageDialogTest, TheUserDragsTheSizingBorderAtItsEdgesAndCorners) {
  OpenDialog([&](InsertImageForm& dialog) {
    Resize(dialog, 700, 500);
    PreviewFrame* frame = dialog.Picture1();
    const QRect start = frame->geometry();
    // The pointer moves over the window; the frame holds it while dragged.
    QWidget* window = dialog.Window();
    // Takes the starting point in frame coordinates and maps it to the window, because the events
    // are sent there. The point is worked out anew at each call, so it follows a frame that an
    // earlier drag has moved or shrunk. The pointer passes through the halfway point, as a real
    // drag has places in between.
    const auto drag = [&](QPoint from, QPoint by) {
      const QPoint at = frame->mapTo(window, from);
      QTest::mousePress(window, Qt::LeftButton, {}, at);
      QTest::mouseMove(window, at + by / 2);
      QTest::mouseMove(window, at + by);
      QTest::mouseRelease(window, Qt::LeftButton, {}, at + by);
    };
    // Without resize mode the border is no handle.
    drag(QPoint(frame->width() - 1, 100), QPoint(-40, 0));
    EXPECT_EQ(frame->geometry(), start);

    QTest::mouseClick(dialog.cmdToggle(), Qt::LeftButton);
    drag(QPoint(frame->width() - 2, 100), QPoint(-40, 0));  // right edge
    EXPECT_EQ(frame->geometry(), start.adjusted(0, 0, -40, 0));
    drag(QPoint(100, frame->height() - 2), QPoint(0, -30));  // bottom edge
    EXPECT_EQ(frame->geometry(), start.adjusted(0, 0, -40, -30));
    drag(QPoint(frame->width() - 2, frame->height() - 2), QPoint(-10, -20));  // bottom-right corner
    // The corner moves both edges at once, and the drags add up: 40 and 10 make 50 at the right,
    // 30 and 20 make 50 at the bottom.
    EXPECT_EQ(frame->geometry(), start.adjusted(0, 0, -50, -50));
    drag(QPoint(1, 100), QPoint(25, 0));  // the left edge moves the frame
    EXPECT_EQ(frame->geometry(), start.adjusted(25, 0, -50, -50));
    drag(QPoint(1, 1), QPoint(5, 15));  // top-left corner
    // The left edge has now moved 25 and 5, the top edge 15. The right and bottom edges stay where
    // they were, so dragging from this side changes the size as well as the position.
    EXPECT_EQ(frame->geometry(), start.adjusted(30, 15, -50, -50));

    // The next size update brings the image and the labels to the new size.
    MoveOverBackground(dialog);
    EXPECT_EQ(dialog.imgPreview()->size(), frame->size());
    EXPECT_EQ(dialog.lblImgWidth()->text(), QString::number(SizeLabelNumber(frame->width() * 15)));
    // A new window size lays out again: the dragged left and top stay, the
    // width reaches to 150 twips before the right edge once more.
    Resize(dialog, 720, 520);
    EXPECT_EQ(frame->geometry().topLeft(), start.topLeft() + QPoint(30, 15));
    // QRect's right() is the last pixel inside the rectangle, hence the extra 1. With the left at
    // 238 the frame is now 472 pixels wide and ends at 709.
    EXPECT_EQ(frame->geometry().right(), 720 - 10 - 1);
  });
}

TEST_F(InsertImageDialogTest, TheListsStartAtTheCurrentFolderAtEachOpeningAndNeverMoveIt) {
  // The current directory belongs to the whole process, so it is remembered here and put back at
  // the end.
  const QString start = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(pictures));
  OpenDialog([&](InsertImageForm& dialog) {
    EXPECT_EQ(dialog.Dir1()->Path(), pictures);
    EXPECT_EQ(dialog.File1()->Path(), pictures);
    // The volume of the folder; inside a chroot the mount table may not show
    // it, and the root folder stands for it.
    const QStorageInfo volume(pictures);
    EXPECT_EQ(dialog.Drive1()->Drive(), volume.isValid() ? volume.rootPath() : QStringLiteral("/"));
    // A double click on a subfolder opens it, and the files follow.
    platform::FolderList* folders = dialog.Dir1();
    int album = -1;
    // The folder list may fill after the dialog has opened, so the search is repeated until the
    // subfolder turns up. List returns full paths here, unlike the file list, which returns bare
    // names.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (int row = 0; row < folders->ListCount(); ++row)
        if (folders->List(row) == pictures + QStringLiteral("/ALBUM")) album = row;
      return album >= 0;
    }));
    const QRect row = folders->visualRect(folders->model()->index(album, 0));
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(folders->Path(), pictures + QStringLiteral("/ALBUM"));
    EXPECT_EQ(dialog.File1()->Path(), pictures + QStringLiteral("/ALBUM"));
    Choose(dialog, QStringLiteral("INSIDE.JPG"));
    EXPECT_EQ(dialog.imgFullPath, pictures + QStringLiteral("/ALBUM/INSIDE.JPG"));
    // Browsing must leave the current directory alone, because that is where Insert puts its copy.
    // Following the lists would make the copy land beside the source.
    EXPECT_EQ(QDir::currentPath(), pictures);
  });
  const QString other = MakeTempFolder(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir::setCurrent(other));
  OpenDialog([&](InsertImageForm& dialog) {
    // The lists start from the new current directory and not from ALBUM, where the first opening
    // ended.
    EXPECT_EQ(dialog.Dir1()->Path(), other);
    EXPECT_EQ(dialog.File1()->Path(), other);
  });
  EXPECT_EQ(QDir::currentPath(), other);
  QDir::setCurrent(start);
}

TEST_F(InsertImageDialogTest, ChoosingAFileKeepsTheFullPathAsListedAndTheNameInLowerCase) {
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    platform::FileList* files = dialog.File1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(files); }));
    QStringList listed;
    for (int row = 0; row < files->ListCount(); ++row) listed << files->List(row);
    // Makes the comparison independent of the order in the list. The sort is case sensitive, so
    // the blank comes first, then the capitals, and damaged.jpg and sun.gif last.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{" spaced.gif ", "ANIM.GIF", "CHART.WMF", "ICON.ICO", "PHOTO.JPG", "SCAN.TIF",
                                   "SKETCH.BMP", "damaged.jpg", "sun.gif"}));
    Choose(dialog, QStringLiteral("PHOTO.JPG"));
    EXPECT_EQ(dialog.imgFileName, QStringLiteral("photo.jpg"));
    EXPECT_EQ(dialog.imgFullPath, pictures + QStringLiteral("/PHOTO.JPG"));
    EXPECT_EQ(dialog.Picture1()->Picture().size(), QSize(160, 120));
    // Equal cache keys mean that frame and image hold the same picture data, not two separately
    // loaded ones.
    EXPECT_EQ(dialog.imgPreview()->Picture().cacheKey(), dialog.Picture1()->Picture().cacheKey());
  });
}

TEST_F(InsertImageDialogTest, EveryKindOfPictureTheListOffersLoads) {
  // The sizes are those of the picture files, so the loaded picture is not scaled to the preview.
  // Two listed files are missing here on purpose: damaged.jpg and CHART.WMF cannot be loaded and
  // have a test of their own.
  const struct {
    const char* listed;
    QSize size;
  } cases[] = {
      {"PHOTO.JPG", {160, 120}}, {"SKETCH.BMP", {48, 36}}, {"ANIM.GIF", {40, 30}},
      {"ICON.ICO", {32, 32}},    {"SCAN.TIF", {64, 48}},   {" spaced.gif ", {30, 20}},
  };
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    for (const auto& c : cases) {
      const QString name = QString::fromLatin1(c.listed);
      Choose(dialog, name);
      EXPECT_EQ(dialog.imgFileName, name.toLower());
      EXPECT_EQ(dialog.imgFullPath, pictures + QLatin1Char('/') + name);
      EXPECT_EQ(dialog.Picture1()->Picture().size(), c.size) << c.listed;
    }
    EXPECT_TRUE(services.Boxes().empty());
  });
}

TEST_F(InsertImageDialogTest, AFileNoReaderCanLoadShowsOneBoxAndChangesNothing) {
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("PHOTO.JPG"));
    // The key identifies the picture on show. Comparing it after each failure proves that the very
    // same picture stayed, where an equal size could also belong to a reloaded one.
    const qint64 shown = dialog.Picture1()->Picture().cacheKey();
    for (const char* broken : {"damaged.jpg", "CHART.WMF"}) {
      // Counted anew in each round, so that each failure must bring exactly one box of its own.
      const size_t before = services.Boxes().size();
      Choose(dialog, QString::fromLatin1(broken));
      ASSERT_EQ(services.Boxes().size(), before + 1) << broken;
      const auto box = services.Boxes().back();
      // Only the beginning is compared, up to the full path after the carriage return. Whatever
      // follows the path is left open and printed if the check fails.
      EXPECT_TRUE(box.text.startsWith(QStringLiteral("This file cannot be shown as a picture:\r") + pictures +
                                      QLatin1Char('/') + QString::fromLatin1(broken)))
          << box.text.toStdString();
      EXPECT_EQ(box.style, 48);
      EXPECT_EQ(box.title, QStringLiteral("Dr. Vosk's Quillo"));
      EXPECT_EQ(dialog.imgFileName, QStringLiteral("photo.jpg"));
      EXPECT_EQ(dialog.imgFullPath, pictures + QStringLiteral("/PHOTO.JPG"));
      EXPECT_EQ(dialog.Picture1()->Picture().cacheKey(), shown);
      EXPECT_EQ(dialog.imgPreview()->Picture().cacheKey(), shown);
    }
    // The dialog goes on working.
    Choose(dialog, QStringLiteral("sun.gif"));
    EXPECT_EQ(dialog.imgFileName, QStringLiteral("sun.gif"));
  });
}

// The names the file list highlights.
QStringList Highlighted(platform::FileList* list) {
  QStringList names;
  for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
    names << index.data(Qt::DisplayRole).toString();
  return names;
}

TEST_F(InsertImageDialogTest, AfterAPictureFailsTheListHighlightsTheFileWhosePictureIsShownOrNone) {
  // Copied before the dialog opens, under a name of its own, so that the subfolder also offers a
  // file that fails.
  ASSERT_TRUE(QFile::copy(pictures + QStringLiteral("/damaged.jpg"), pictures + QStringLiteral("/ALBUM/broken.jpg")));
  OpenDialog([&](InsertImageForm& dialog) {
    platform::FileList* list = dialog.File1();
    GoTo(dialog, pictures);
    // No picture shown yet in this window: no entry stays highlighted.
    Choose(dialog, QStringLiteral("damaged.jpg"));
    EXPECT_EQ(Highlighted(list), QStringList());
    // Once one is shown, the highlight goes back to it, the file that
    // Insert puts in.
    Choose(dialog, QStringLiteral("PHOTO.JPG"));
    for (const char* broken : {"damaged.jpg", "CHART.WMF"}) {
      Choose(dialog, QString::fromLatin1(broken));
      EXPECT_EQ(Highlighted(list), QStringList{QStringLiteral("PHOTO.JPG")}) << broken;
      EXPECT_EQ(dialog.imgFullPath, pictures + QStringLiteral("/PHOTO.JPG")) << broken;
    }
    // The keyboard's place stays on the file that failed: a click on it
    // tries it again, and Down goes on to the entry after it.
    const size_t boxes = services.Boxes().size();
    Choose(dialog, QStringLiteral("damaged.jpg"));
    EXPECT_EQ(services.Boxes().size(), boxes + 1);
    EXPECT_EQ(Highlighted(list), QStringList{QStringLiteral("PHOTO.JPG")});
    // The list's own order ignores case, so damaged.jpg is followed by ICON.ICO and not by
    // sun.gif. This is what tells the two places apart: Down from the highlighted PHOTO.JPG would
    // lead to a different file.
    const QString next = list->List(RowOf(list, QStringLiteral("damaged.jpg")) + 1);
    ASSERT_EQ(next, QStringLiteral("ICON.ICO"));  // a picture that loads
    // The key is sent to the widget that has the focus, as a keyboard would do. The failed picture
    // and its box must not have taken the focus away from the list.
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The picture is read after the key press has returned, so name and highlight are checked once
    // the reading has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.PictureReading(); }));
    EXPECT_EQ(dialog.imgFileName, QStringLiteral("icon.ico"));
    EXPECT_EQ(Highlighted(list), QStringList{next});
    // In another folder the picture shown is not listed: none is highlighted.
    GoTo(dialog, pictures + QStringLiteral("/ALBUM"));
    Choose(dialog, QStringLiteral("broken.jpg"));
    EXPECT_EQ(Highlighted(list), QStringList());
  });
}

TEST_F(InsertImageDialogTest, TheChosenFileOutlivesTheUnloadWhileTheWindowStartsAfresh) {
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("ANIM.GIF"));
    MoveOverBackground(dialog);
    dialog.Option1()->click();
    // The key goes to the window and not to the button, so this also covers the way from Esc to
    // Cancel.
    QTest::keyClick(dialog.Window(), Qt::Key_Escape);  // Esc presses Cancel
    EXPECT_FALSE(dialog.IsLoaded());
  });
  EXPECT_EQ(Dialog().imgFileName, QStringLiteral("anim.gif"));
  EXPECT_EQ(Dialog().imgFullPath, pictures + QStringLiteral("/ANIM.GIF"));
  OpenDialog([&](InsertImageForm& dialog) {
    EXPECT_EQ(dialog.imgFileName, QStringLiteral("anim.gif"));
    // The name is still known but no picture is shown: the form's fields live on, while the
    // widgets of this opening start empty.
    EXPECT_TRUE(dialog.Picture1()->Picture().isNull());
    EXPECT_TRUE(dialog.imgPreview()->Picture().isNull());
    EXPECT_EQ(dialog.lblImgHeight()->text(), QString());
    EXPECT_FALSE(dialog.Option1()->isChecked());
    dialog.Window()->close();  // the close box unloads too
    EXPECT_FALSE(dialog.IsLoaded());
  });
}

// A volume of the test's own: a small file system mounted in its folder.
class MountedVolume {
 public:
  explicit MountedVolume(const QString& at) : path_(at) {
    mounted_ = ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, "size=1m") == 0;
  }
  ~MountedVolume() { Unmount(); }
  bool Mounted() const { return mounted_; }
  // Public because the test takes the volume away in the middle of its run. Clearing mounted_
  // keeps the destructor from unmounting a second time.
  void Unmount() {
    if (mounted_) ::umount(QFile::encodeName(path_).constData());
    mounted_ = false;
  }

 private:
  QString path_;
  bool mounted_ = false;
};

// The row of the drive whose text is exactly root, or -1 if it is not listed.
int DriveRow(platform::DriveList* drives, const QString& root) {
  for (int i = 0; i < drives->count(); ++i)
    if (drives->itemText(i) == root) return i;
  return -1;
}

// Chooses the drive with the keyboard, as a user does: from the entry above
// it, one step down.
void ChooseDrive(platform::DriveList* drives, int row) {
  drives->setFocus();
  drives->setCurrentIndex(row - 1);
  QTest::keyClick(drives, Qt::Key_Down);
}

TEST_F(InsertImageDialogTest, ADriveThatIsNotReadySaysSoAndTheListsStayWhereTheyWere) {
  // Both obstacles, missing rights and a system that refuses the mount, skip the test and do not
  // fail it.
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a volume of the test's own needs root";
  const QString root = MakeTempFolder(QStringLiteral("volume"));
  MountedVolume volume(root);
  if (!volume.Mounted()) GTEST_SKIP() << "this system does not let the test mount a volume";
  // Copied after mounting, so the file lies on the volume and not in the folder beneath it.
  ASSERT_TRUE(QFile::copy(pictures + QStringLiteral("/PHOTO.JPG"), root + QStringLiteral("/PHOTO.JPG")));
  ASSERT_TRUE(QDir::setCurrent(pictures));

  OpenDialog([&](InsertImageForm& dialog) {
    platform::DriveList* drives = dialog.Drive1();
    const int row = DriveRow(drives, root);
    // Covers both a missing entry, which gives -1, and row 0, which has no entry above it to step
    // down from.
    ASSERT_GT(row, 0);
    // A ready drive: the lists go to its root, and a file there has one "/"
    // between the root and its name.
    ChooseDrive(drives, row);
    EXPECT_EQ(dialog.Dir1()->Path(), root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.File1()->Listed(); }));
    Choose(dialog, QStringLiteral("PHOTO.JPG"));
    EXPECT_EQ(dialog.imgFullPath, root + QStringLiteral("/PHOTO.JPG"));

    GoTo(dialog, pictures);
    // Moves the drive list off the volume before it goes away, so that choosing it again is a real
    // change.
    drives->SetDrive(pictures);
    // The entry stays in the open drive list, so the same row can be chosen again. The folder it
    // was mounted on still exists, so the dialog has to notice the missing volume and cannot rely
    // on a missing path.
    volume.Unmount();
    ChooseDrive(drives, row);
    ASSERT_EQ(services.Boxes().size(), 1u);
    EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("The device requested is not ready."));
    EXPECT_EQ(services.Boxes()[0].style, 48);
    EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));
    // The drive list stays on the drive that failed, while the folder and file lists keep their
    // old place.
    EXPECT_EQ(drives->Drive(), root);
    EXPECT_EQ(dialog.Dir1()->Path(), pictures);
    EXPECT_EQ(dialog.File1()->Path(), pictures);
    // The lists go on working: the root drive, then a folder again.
    drives->setCurrentIndex(1);
    QTest::keyClick(drives, Qt::Key_Up);
    EXPECT_EQ(drives->Drive(), QStringLiteral("/"));
    EXPECT_EQ(dialog.Dir1()->Path(), QStringLiteral("/"));
    EXPECT_EQ(dialog.File1()->Path(), QStringLiteral("/"));
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("SKETCH.BMP"));
    EXPECT_EQ(dialog.imgFileName, QStringLiteral("sketch.bmp"));
    EXPECT_EQ(services.Boxes().size(), 1u);
  });
}

}  // namespace
