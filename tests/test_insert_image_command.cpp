// Image insertion: the Insert menu item's question for an untitled document,
// the copy into the current directory, the three markup forms with the
// clipboard and selection rule, and Cancel.
#include "tests/test_insert_image_harness.h"

#include <sys/stat.h>

#include <QAction>
#include <QFileInfo>

#include "image_insert/insert_image_layout.h"
#include "platform/keyed_toolbar.h"

using namespace insert_image_testing;

namespace {

// These literals are converted with fromLatin1 wherever they are compared, so they must stay
// within Latin-1. The comparison is exact: a single changed comma or blank in a message fails the
// test that expects it.
const char kSaveFirst[] =
    "You will have to save this document first. Would you like to save before inserting an image?";
const char kCopied[] = "File was copied successfully to your Dr. Vosk's Quillo directory";
const char kNotCopied[] = "Error. File not moved!";

// Keeps source and destination apart: pictures are taken from the folder of the base fixture,
// while copies land in target. A file found in target is therefore a copy, and an empty target
// shows that nothing was copied there.
class InsertImageCommandTest : public InsertImageTest {
 protected:
  // The current directory, where copies land: a folder of the test's own.
  void SetUp() override {
    InsertImageTest::SetUp();
    target = MakeTempFolder(QStringLiteral("site"));
    // A fatal failure in SetUp makes GoogleTest skip the test body. Without it, copies would land
    // in whatever folder the test program was started from.
    ASSERT_TRUE(QDir::setCurrent(target));
  }

  // Chooses a picture in the fixture folder, lets inside pick the options,
  // and presses Insert.
  void InsertPicture(const QString& name, const std::function<void(InsertImageForm&)>& options = {}) {
    // Everything in the lambda happens while the dialog is open. The options run after Choose, so
    // a callback finds the picture already chosen, and before the press, because Insert has
    // unloaded the dialog by the time the click returns. The default callback is empty, tests as
    // false and is skipped.
    OpenDialog([&](InsertImageForm& dialog) {
      GoTo(dialog, pictures);
      Choose(dialog, name);
      if (options) options(dialog);
      QTest::mouseClick(dialog.cmdInsert(), Qt::LeftButton);
      EXPECT_FALSE(dialog.IsLoaded());
    });
  }

  // Set once in SetUp and unaffected by later changes of the current directory, so a test that
  // moves elsewhere can still look back here and find no copy.
  QString target;
};

TEST_F(InsertImageCommandTest, AnUntitledDocumentAndNoOpensNothing) {
  StartWith(2);
  Box()->SetText(QStringLiteral("text"));
  services.QueueMsgBox(platform::vbNo);
  bool opened = false;
  // Stands ready in case a form does open: the action records that and unloads the form, so a
  // wrong opening shows up as a failed check and not as a modal window that keeps the test
  // waiting.
  platform::Form::QueueModalAction([&](platform::Form& form) {
    opened = true;
    form.Unload();
  });
  Click(QStringLiteral("mnuInsertPicture"));
  // When the test passes, the queued action is still unused here. The queue is reached through
  // static functions and does not belong to this fixture, so it is emptied before a form of a
  // later test could pick the action up.
  platform::Form::ClearModalActions();
  EXPECT_FALSE(opened);
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, QString::fromLatin1(kSaveFirst));
  EXPECT_EQ(services.Boxes()[0].style, 52);
  EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));
  EXPECT_TRUE(services.CallsOf(QStringLiteral("ShowSave")).empty());
  EXPECT_EQ(ActiveText(), QStringLiteral("text"));
}

TEST_F(InsertImageCommandTest, TheToolbarsImageButtonRunsTheSameCommand) {
  StartWith(2);
  services.QueueMsgBox(platform::vbNo);
  QAction* image = Main().Toolbar1()->Button(21);
  // The button is fetched by its number. The key check ties 21 to the image button, so a toolbar
  // whose buttons have shifted stops here instead of running another command.
  ASSERT_EQ(Main().Toolbar1()->Key(21), QStringLiteral("image"));
  // trigger() is called from code, so whether a user could press the button at all has to be
  // checked separately.
  ASSERT_TRUE(image->isEnabled());
  image->trigger();
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, QString::fromLatin1(kSaveFirst));
  EXPECT_FALSE(Dialog().IsLoaded());
}

TEST_F(InsertImageCommandTest, YesSavesAndTheCopyLandsInTheFolderOfThatSaveAs) {
  StartWith(2);
  Box()->SetText(QStringLiteral("<BODY></BODY>"));
  // The opening BODY tag is six characters long, so the caret stands between the two tags, and
  // that is where the picture has to appear.
  Box()->SetSelStart(6);
  // A second folder besides target. The save moves the current directory here before the dialog
  // copies anything, so PHOTO.JPG must arrive here as photo.jpg and target must stay without it.
  const QString site = MakeTempFolder(QStringLiteral("saved-site"));
  services.QueueMsgBox(platform::vbYes);
  services.QueueFile(site + QStringLiteral("/index.htm"));
  InsertPicture(QStringLiteral("PHOTO.JPG"));
  EXPECT_EQ(QDir::currentPath(), site);
  EXPECT_EQ(Active()->Caption(), site + QStringLiteral("/index.htm"));
  EXPECT_EQ(Bytes(site + QStringLiteral("/photo.jpg")), Bytes(pictures + QStringLiteral("/PHOTO.JPG")));
  EXPECT_FALSE(QFile::exists(target + QStringLiteral("/photo.jpg")));
  // Boxes are recorded in the order they were shown: entry 0 is the question answered with Yes,
  // entry 1 the report of the copy.
  ASSERT_EQ(services.Boxes().size(), 2u);
  EXPECT_EQ(services.Boxes()[1].text, QString::fromLatin1(kCopied));
  EXPECT_EQ(services.Boxes()[1].style, 64);
  EXPECT_EQ(services.Boxes()[1].title, QStringLiteral("Dr. Vosk's Quillo"));
  EXPECT_EQ(ActiveText(), QStringLiteral("<BODY><IMG SRC = \"photo.jpg\"></BODY>"));
}

TEST_F(InsertImageCommandTest, ADocumentWithAPathOpensTheDialogWithoutAQuestion) {
  StartWithSavedDocument(QStringLiteral("x"));
  // The same Tag value that an insert leaves on a document. It must not bring up the question
  // either, as long as the document has a path.
  Active()->Tag = QStringLiteral("1");
  bool opened = false;
  OpenDialog([&](InsertImageForm&) { opened = true; });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(services.Boxes().empty());
  EXPECT_EQ(ActiveText(), QStringLiteral("x"));
}

// Each form, with and without text on the clipboard and a selection: the
// selection goes only when the clipboard holds text.
TEST_F(InsertImageCommandTest, EachFormGoesInAtTheSelectionByTheClipboardRule) {
  const QString plain = QStringLiteral("<IMG SRC = \"photo.jpg\">");
  const QString sized = QStringLiteral("<IMG SRC = \"photo.jpg\" HEIGHT  = 433 WIDTH = 469>");
  // An attribute and not a whole tag. Its leading blank lets it go in directly behind a tag name,
  // for instance with the caret right after BODY.
  const QString background = QStringLiteral(" BACKGROUND=\"photo.jpg\"");
  // Each case starts from abcXYZdef with the caret at 3. A selection length of 3 covers XYZ: with
  // text on the clipboard the markup replaces it, giving abc, markup, def; without, the markup
  // goes in front of it, giving abc, markup, XYZdef.
  const struct {
    const char* what;
    int option;  // 0 none, 1 size, 2 background
    bool clipboardText;
    int selLength;
    QString expected;
  } cases[] = {
      {"plain, caret only", 0, true, 0, QStringLiteral("abc") + plain + QStringLiteral("XYZdef")},
      {"plain, selection, no text on clipboard", 0, false, 3, QStringLiteral("abc") + plain + QStringLiteral("XYZdef")},
      {"plain, selection, text on clipboard", 0, true, 3, QStringLiteral("abc") + plain + QStringLiteral("def")},
      {"sized, selection, no text on clipboard", 1, false, 3, QStringLiteral("abc") + sized + QStringLiteral("XYZdef")},
      {"sized, selection, text on clipboard", 1, true, 3, QStringLiteral("abc") + sized + QStringLiteral("def")},
      {"background, caret only", 2, false, 0, QStringLiteral("abc") + background + QStringLiteral("XYZdef")},
      {"background, selection, text on clipboard", 2, true, 3,
       QStringLiteral("abc") + background + QStringLiteral("def")},
  };
  // One document serves all the cases, so each round has to set the text, selection, Tag and
  // clipboard again. Otherwise it would start from what the previous insert left.
  StartWithSavedDocument(QString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Box()->SetText(QStringLiteral("abcXYZdef"));
    Box()->SetSelStart(3);
    Box()->SetSelLength(c.selLength);
    Active()->Tag = QStringLiteral("0");
    // The selection was made from code, so the menus are brought up to date by hand. In the rounds
    // with a selection, the later check of mnuEditCopy then shows that the insert itself refreshed
    // them.
    Main().SetContextSensitiveMenus();
    services.clipboard = c.clipboardText ? std::optional<QString>(QStringLiteral("clip")) : std::nullopt;
    InsertPicture(QStringLiteral("PHOTO.JPG"), [&](InsertImageForm& dialog) {
      // The design's frame size, shown in the labels as 433 and 469.
      Resize(dialog, 635, 459);
      // Resizing alone does not fill the labels; this move triggers the size update. The frame is
      // then 417 by 385 pixels, and at 15 twips a pixel the height of 5775 twips reads 433 and the
      // width of 6255 reads 469.
      MoveOverBackground(dialog);
      ASSERT_EQ(dialog.lblImgHeight()->text(), QStringLiteral("433"));
      ASSERT_EQ(dialog.lblImgWidth()->text(), QStringLiteral("469"));
      if (c.option == 1) QTest::mouseClick(dialog.Option1(), Qt::LeftButton);
      if (c.option == 2) QTest::mouseClick(dialog.Option2(), Qt::LeftButton);
    });
    EXPECT_EQ(ActiveText(), c.expected);
    // The caret ends up in front of the inserted markup, at the old start of the selection, and
    // not behind it.
    EXPECT_EQ(Box()->SelStart(), 3);
    EXPECT_EQ(Box()->SelLength(), 0);
    EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
    EXPECT_EQ(Dialog().imgHeight, 433);
    EXPECT_EQ(Dialog().imgWidth, 469);
    // The enabling follows: nothing is selected any more.
    EXPECT_FALSE(Enabled(QStringLiteral("mnuEditCopy")));
    EXPECT_TRUE(Main().Frame()->isVisible());
    EXPECT_EQ(services.clipboard.has_value(), c.clipboardText);
  }
}

TEST_F(InsertImageCommandTest, InsertBeforeAnySizeWasShownTakesThePreviewsSize) {
  StartWithSavedDocument(QString());
  // The -1 survives if the lambda stops at its ASSERT, which leaves only the lambda. The check for
  // a height above 0 then ends the test before the expected markup is built from a meaningless
  // number.
  int height = -1, width = -1;
  InsertPicture(QStringLiteral("PHOTO.JPG"), [&](InsertImageForm& dialog) {
    ASSERT_EQ(dialog.lblImgHeight()->text(), QString());
    QTest::mouseClick(dialog.Option1(), Qt::LeftButton);
    // Measured before the press, since the preview's size has to be read while the dialog is
    // loaded. The number goes through the same conversion as the labels: pixels times 15 to twips,
    // then SizeLabelNumber.
    height = image_insert::SizeLabelNumber(dialog.Picture1()->height() * 15);
    width = image_insert::SizeLabelNumber(dialog.Picture1()->width() * 15);
  });
  ASSERT_GT(height, 0);
  EXPECT_EQ(ActiveText(), QStringLiteral("<IMG SRC = \"photo.jpg\" HEIGHT  = %1 WIDTH = %2>").arg(height).arg(width));
  EXPECT_EQ(Dialog().imgHeight, height);
  EXPECT_EQ(Dialog().imgWidth, width);
}

TEST_F(InsertImageCommandTest, NothingChosenYetFailsTheCopyAndNamesAnEmptyFile) {
  StartWithSavedDocument(QStringLiteral("ab"));
  Box()->SetSelStart(1);
  // A failed copy does not stop the insert: the box reports the failure, and the markup still goes
  // in at the caret with an empty file name, between a and b.
  OpenDialog([&](InsertImageForm& dialog) { QTest::mouseClick(dialog.cmdInsert(), Qt::LeftButton); });
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, QString::fromLatin1(kNotCopied));
  EXPECT_EQ(services.Boxes()[0].style, 0);
  EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));
  EXPECT_EQ(ActiveText(), QStringLiteral("a<IMG SRC = \"\">b"));
  EXPECT_TRUE(QDir(target).isEmpty());
}

TEST_F(InsertImageCommandTest, AFileOfThatNameInTheFolderIsReplaced) {
  StartWithSavedDocument(QString());
  const QString copy = target + QStringLiteral("/anim.gif");
  {
    // The inner block closes the file, which flushes its text to disk before the insert replaces
    // it.
    QFile old(copy);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture of the same name");
  }
  InsertPicture(QStringLiteral("ANIM.GIF"));
  EXPECT_EQ(Bytes(copy), Bytes(pictures + QStringLiteral("/ANIM.GIF")));
  EXPECT_EQ(services.Boxes().back().text, QString::fromLatin1(kCopied));
  // Hidden files are listed too, so a temporary file with a leading dot left behind by the copy
  // would also be noticed.
  EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("anim.gif")});
}

TEST_F(InsertImageCommandTest, CopyingAFileOntoItselfTouchesNothingAndCountsAsCopied) {
  StartWithSavedDocument(QString());
  // With the pictures folder as current directory and a name already in lower case, source and
  // destination are the same path. A plain replacement that deletes the old file first would
  // destroy the picture.
  ASSERT_TRUE(QDir::setCurrent(pictures));
  const QString self = pictures + QStringLiteral("/sun.gif");
  const QByteArray before = Bytes(self);
  struct stat old {};
  // Asserted because both structs start zeroed: two failed calls would compare as equal and prove
  // nothing.
  ASSERT_EQ(::stat(QFile::encodeName(self).constData(), &old), 0);
  InsertPicture(QStringLiteral("sun.gif"));
  struct stat now {};
  ASSERT_EQ(::stat(QFile::encodeName(self).constData(), &now), 0);
  EXPECT_EQ(Bytes(self), before);
  // Equal bytes alone would not show a rewrite. A new inode would give away a replaced file, and a
  // changed modification time one written in place.
  EXPECT_EQ(now.st_ino, old.st_ino);
  EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
  EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
  EXPECT_EQ(services.Boxes().back().text, QString::fromLatin1(kCopied));
  EXPECT_EQ(ActiveText(), QStringLiteral("<IMG SRC = \"sun.gif\">"));
}

TEST_F(InsertImageCommandTest, ANameWithBlanksAtItsEndsIsCopiedWithoutThemAndWrittenWithThem) {
  StartWithSavedDocument(QString());
  InsertPicture(QStringLiteral(" spaced.gif "));
  // The copy is named spaced.gif, while the source and the markup keep the blank at both ends of
  // the name.
  EXPECT_EQ(Bytes(target + QStringLiteral("/spaced.gif")), Bytes(pictures + QStringLiteral("/ spaced.gif ")));
  EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("spaced.gif")});
  EXPECT_EQ(ActiveText(), QStringLiteral("<IMG SRC = \" spaced.gif \">"));
}

TEST_F(InsertImageCommandTest, CancelChangesNothing) {
  StartWithSavedDocument(QStringLiteral("abcdef"));
  Box()->SetSelStart(2);
  Box()->SetSelLength(2);
  Active()->Tag = QStringLiteral("0");
  // With text on the clipboard an insert would have replaced the selected cd, so unchanged text
  // shows that Cancel inserted nothing.
  services.clipboard = QStringLiteral("clip");
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("PHOTO.JPG"));
    MoveOverBackground(dialog);
    QTest::mouseClick(dialog.Option1(), Qt::LeftButton);
    QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(dialog.IsLoaded());
  });
  EXPECT_EQ(ActiveText(), QStringLiteral("abcdef"));
  EXPECT_EQ(Box()->SelStart(), 2);
  EXPECT_EQ(Box()->SelLength(), 2);
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_TRUE(QDir(target).isEmpty());
  EXPECT_TRUE(services.Boxes().empty());
  // The size labels had been filled before the press, yet these fields stay 0.
  EXPECT_EQ(Dialog().imgHeight, 0);
  EXPECT_EQ(Dialog().imgWidth, 0);
  // The choice itself stays for the next opening.
  EXPECT_EQ(Dialog().imgFileName, QStringLiteral("photo.jpg"));
}

TEST_F(InsertImageCommandTest, AFileChosenInAnEarlierOpeningIsTheOneALaterInsertCopies) {
  StartWithSavedDocument(QString());
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    Choose(dialog, QStringLiteral("ICON.ICO"));
    dialog.cmdCancel()->click();
  });
  // Nothing is chosen in this second opening. Path and name come from the form's own fields, which
  // outlive the unload.
  OpenDialog([&](InsertImageForm& dialog) { QTest::mouseClick(dialog.cmdInsert(), Qt::LeftButton); });
  EXPECT_EQ(Bytes(target + QStringLiteral("/icon.ico")), Bytes(pictures + QStringLiteral("/ICON.ICO")));
  EXPECT_EQ(ActiveText(), QStringLiteral("<IMG SRC = \"icon.ico\">"));
}

TEST_F(InsertImageCommandTest, ThePicturesStillBeingReadIsTheOneInserted) {
  StartWithSavedDocument(QString());
  OpenDialog([&](InsertImageForm& dialog) {
    GoTo(dialog, pictures);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(dialog.File1()); }));
    platform::FileList* list = dialog.File1();
    const QModelIndex entry = list->model()->index(RowOf(list, QStringLiteral("SCAN.TIF")), 0, list->rootIndex());
    // The entry is clicked directly, without Choose, so that the test itself decides what follows.
    // The rectangle of the entry is in viewport coordinates, hence the click on the viewport.
    // Insert must then use scan.tif, not an empty name.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    dialog.cmdInsert_Click();  // at once, without waiting for the picture
  });
  EXPECT_EQ(ActiveText(), QStringLiteral("<IMG SRC = \"scan.tif\">"));
  EXPECT_TRUE(QFile::exists(target + QStringLiteral("/scan.tif")));
}

TEST_F(InsertImageCommandTest, TheMainWindowsUnloadUnloadsTheDialog) {
  StartWithSavedDocument(QString());
  Active()->Tag = QStringLiteral("0");
  OpenDialog([&](InsertImageForm& dialog) {
    EXPECT_EQ(Main().frmInsertImg.data(), &dialog);
    EXPECT_TRUE(dialog.IsLoaded());
    // Unloads the main window while the dialog is still open on top of it. The form object stays
    // valid after its unload, so it can still be asked whether it is loaded.
    Main().Unload();
    EXPECT_FALSE(dialog.IsLoaded());
  });
  EXPECT_FALSE(Main().IsLoaded());
}

}  // namespace
