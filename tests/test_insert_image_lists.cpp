// The drive, folder and file lists and the preview frame of the platform
// layer, on their own.
#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <atomic>

#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_files.h"
#include "platform/folder_list.h"
#include "platform/preview_frame.h"
#include "tests/support/test_paths.h"

// Readable strings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using platform::FileList;
using platform::FolderList;
using platform::PreviewFrame;

// Makes an empty file, or empties one that is already there. A failed ASSERT returns from this
// helper but not from the test that called it, so the test goes on with the file missing.
void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Returns the rows sorted by character code, so a test can check which files are listed without
// depending on the locale's order. Code order puts a blank before capitals and capitals before
// small letters.
QStringList Listed(FileList& list) {
  QStringList names;
  for (int row = 0; row < list.ListCount(); ++row) names << list.List(row);
  names.sort();
  return names;
}

// Gives each test a folder of its own and a shown window to hold the widgets. The tests make their
// lists and frames as locals with this window as parent; they are destroyed when the test body
// ends, before the window, so the parent never deletes them a second time.
class ListsTest : public ::testing::Test {
 protected:
  // A failed ASSERT in here makes the test framework skip the test body, so no test runs against a
  // window that was never exposed.
  void SetUp() override {
    folder = MakeTempFolder(QStringLiteral("lists"));
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QString folder;
  QWidget window;
};

TEST_F(ListsTest, TheFileListMatchesThePatternWithoutCaseAndIgnoresBlanksAtTheEnd) {
  for (const char* name : {"A.JPG", "b.jpg", "c.Gif", "photo.jpg ", " lead.gif", "d.png", "e.jpgx", ".hidden.jpg"})
    Touch(folder + QLatin1Char('/') + QString::fromLatin1(name));
  // A folder whose name fits the pattern, to show that the kind of entry counts and not just its
  // name.
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.jpg")));
  FileList list(&window);
  list.SetPattern(QStringLiteral("*.jpg;*.gif"));
  list.SetPath(folder);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.Listed(); }));
  // Five of the eight files remain: d.png and e.jpgx do not match, and .hidden.jpg matches but is
  // hidden. The blank in "photo.jpg " is ignored for matching yet kept in the listed name.
  EXPECT_EQ(Listed(list), (QStringList{QStringLiteral(" lead.gif"), QStringLiteral("A.JPG"), QStringLiteral("b.jpg"),
                                       QStringLiteral("c.Gif"), QStringLiteral("photo.jpg ")}));
  EXPECT_EQ(list.Path(), QDir::cleanPath(folder));
  EXPECT_EQ(list.FileName(), QString());
}

TEST_F(ListsTest, TheFileListReportsAClickOnlyForTheUsersOwnChoice) {
  for (const char* name : {"1.gif", "2.gif", "3.gif"}) Touch(folder + QLatin1Char('/') + QString::fromLatin1(name));
  FileList list(&window);
  list.setGeometry(0, 0, 200, 200);
  list.show();
  list.SetPattern(QStringLiteral("*.gif"));
  // The spy is attached before the path is set, so a click reported while the folder loads would
  // be counted too.
  QSignalSpy clicks(&list, &FileList::Click);
  list.SetPath(folder);
  // The model sorts as the entries come in; the rows settle in name order.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // With three rows in the list and the first two in place, the third can only be 3.gif. Waiting
    // for this matters because a row taken earlier could still move before the mouse click reaches
    // it.
    return list.Listed() && list.ListCount() == 3 && list.List(0) == QStringLiteral("1.gif") &&
           list.List(1) == QStringLiteral("2.gif");
  }));
  EXPECT_EQ(clicks.count(), 0);

  const QModelIndex second = list.model()->index(1, 0, list.rootIndex());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(second).center());
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(list.FileName(), QStringLiteral("2.gif"));
  EXPECT_EQ(list.ListIndex(), 1);
  list.setFocus();
  // Moving the current row with the keyboard is the user's choice as well, so it reports a click
  // just as the mouse did.
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(list.FileName(), QStringLiteral("3.gif"));
  // A new file that appears is listed, and chooses nothing.
  Touch(folder + QStringLiteral("/0.gif"));
  // 0.gif sorts ahead of the others and pushes the chosen file down a row, yet the count of clicks
  // must stay at two.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.ListCount() == 4; }));
  EXPECT_EQ(clicks.count(), 2);
}

// Whether the names stand in the order of Qt's own file views: the
// locale's collation, without case, numbers by their value where the locale
// knows how.
bool InViewOrder(const QStringList& names) {
  QCollator natural;
  natural.setNumericMode(true);
  natural.setCaseSensitivity(Qt::CaseInsensitive);
  // Comparing neighbours is enough to prove the whole order. Equal neighbours pass, as do empty
  // and one-name lists. With numbers taken by value, 2.gif before 10.gif passes although character
  // order would reverse them.
  for (qsizetype i = 1; i < names.size(); ++i)
    if (natural.compare(names[i - 1], names[i]) > 0) return false;
  return true;
}

TEST_F(ListsTest, AFolderIsReadInTheOrderOfFileViewsWithoutFoldersOrHiddenFiles) {
  for (const char* name : {"10.gif", "2.gif", "b.JPG", "a.jpg", "A.jpg", "Zebra.bmp", ".hidden.gif", "1.gif"})
    Touch(folder + QLatin1Char('/') + QString::fromLatin1(name));
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("3.gif")));
  const std::atomic_bool cancelled(false);
  const QStringList names = platform::ReadFolderFileNames(folder, cancelled);
  EXPECT_TRUE(InViewOrder(names)) << names.join(QLatin1Char(' ')).toStdString();
  // The exact names are checked on a sorted copy, since the real order depends on the locale. In
  // character order 1.gif comes before 10.gif because the dot sorts before the digit 0.
  QStringList sorted = names;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{"1.gif", "10.gif", "2.gif", "A.jpg", "Zebra.bmp", "a.jpg", "b.JPG"}));
  // Names equal but for case stand in one fixed order, whatever the folder's.
  EXPECT_EQ(names.indexOf(QStringLiteral("A.jpg")) + 1, names.indexOf(QStringLiteral("a.jpg")));
  // With the flag set before the call, the reader gives back an empty list and not part of the
  // folder.
  const std::atomic_bool stopped(true);
  EXPECT_EQ(platform::ReadFolderFileNames(folder, stopped), QStringList());
}

TEST_F(ListsTest, AFolderOfManyFilesComesInBatchesInOrderAndFilesThatGoAreTakenOut) {
  // Two full batches and a remainder of five, so three insertions are expected whatever the batch
  // size is.
  constexpr int kFiles = 2 * platform::FolderFiles::kBatch + 5;
  // Numbered so that the order is the same in every locale.
  const auto name = [](int i) { return QStringLiteral("picture %1.gif").arg(i, 5, 10, QLatin1Char('0')); };
  for (int i = 0; i < kFiles; ++i) Touch(folder + QLatin1Char('/') + name(i));
  FileList list(&window);
  list.SetPattern(QStringLiteral("*.gif"));
  int largest = 0;
  int batches = 0;
  // Connected before SetPath so that the first batch is counted. Both row numbers are inclusive,
  // hence the + 1: rows 0 to 4 are five rows.
  QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
    largest = std::max(largest, last - first + 1);
    ++batches;
  });
  list.SetPath(folder);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.Listed(); }));
  EXPECT_EQ(list.ListCount(), kFiles);
  EXPECT_EQ(largest, platform::FolderFiles::kBatch);
  EXPECT_EQ(batches, 3);
  // ASSERT stops at the first wrong row; EXPECT would report every row after a single shift.
  for (int row = 0; row < kFiles; ++row) ASSERT_EQ(list.List(row), name(row));

  ASSERT_TRUE(QFile::remove(folder + QLatin1Char('/') + name(7)));
  ASSERT_TRUE(QFile::remove(folder + QLatin1Char('/') + name(8)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.ListCount() == kFiles - 2; }));
  // With 7 and 8 gone, row 6 is untouched and row 7 now holds number 9, so the right rows were
  // taken out and the rest closed up.
  EXPECT_EQ(list.List(6), name(6));
  EXPECT_EQ(list.List(7), name(9));
}

TEST_F(ListsTest, AFolderLeftWhileItIsReadListsNothingOfIt) {
  const QString other = MakeTempFolder(QStringLiteral("other"));
  // Three batches' worth of files, so that rows show up before the whole folder has been
  // delivered.
  for (int i = 0; i < 3 * platform::FolderFiles::kBatch; ++i) Touch(folder + QStringLiteral("/%1.gif").arg(i));
  Touch(other + QStringLiteral("/only.gif"));
  FileList list(&window);
  list.SetPattern(QStringLiteral("*.gif"));
  list.SetPath(folder);
  // Leaves as soon as some rows are in, without waiting for Listed. The rows already shown must
  // go, and batches of the old folder that are still on their way must not land in the new
  // listing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.ListCount() > 0; }));
  list.SetPath(other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.Listed(); }));
  EXPECT_EQ(Listed(list), QStringList{QStringLiteral("only.gif")});
}

TEST_F(ListsTest, TheFolderListShowsTheWayDownThenTheSubfolders) {
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("b")));
  // The nested folder must not show up: the list goes a single level below the current folder.
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("a/inner")));
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral(".hidden")));
  Touch(folder + QStringLiteral("/file.txt"));
  FolderList list(&window);
  QSignalSpy changes(&list, &FolderList::Change);
  ASSERT_EQ(list.SetPath(folder), FolderList::PathError::None);
  EXPECT_EQ(changes.count(), 1);

  // Builds the expected full paths from the root down. For a folder /tmp/x the rows are /, /tmp,
  // /tmp/x, /tmp/x/a and /tmp/x/b.
  QStringList expected{QStringLiteral("/")};
  QString walked;
  for (const QString& part : QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts))
    expected << (walked += QLatin1Char('/') + part);
  // Counts the rows from the root to the folder itself. Rows start at zero, so this is also the
  // row of the first subfolder, and the folder's own row is one less.
  const int above = static_cast<int>(expected.size());
  expected << walked + QStringLiteral("/a") << walked + QStringLiteral("/b");
  const auto rows = [&] {
    QStringList shown;
    for (int row = 0; row < list.ListCount(); ++row) shown << list.List(row);
    return shown;
  };
  // The rows may arrive after SetPath returns, so they are waited for; the check that follows
  // prints both lists if they differ.
  EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == expected; }));
  EXPECT_EQ(rows(), expected);
  // The current folder is the highlighted row, and its name is what it shows.
  EXPECT_EQ(list.ListIndex(), above - 1);
  EXPECT_EQ(list.model()->index(above, 0).data().toString(), QStringLiteral("a"));
  EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("/"));
  EXPECT_EQ(list.model()->index(above, 0).data(Qt::AccessibleTextRole).toString(), walked + QStringLiteral("/a"));

  // Setting the same path again changes nothing; a name that is no folder
  // leaves the list where it was.
  EXPECT_EQ(list.SetPath(folder + QStringLiteral("/")), FolderList::PathError::None);
  EXPECT_EQ(list.SetPath(folder + QStringLiteral("/missing")), FolderList::PathError::PathNotFound);
  EXPECT_EQ(list.SetPath(folder + QStringLiteral("/file.txt")), FolderList::PathError::PathNotFound);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(list.Path(), QDir::cleanPath(folder));

  // Enter on a highlighted subfolder opens it.
  list.setFocus();
  // Highlighting the subfolder and pressing Enter must add one Change between them, which takes
  // the count from one to two.
  list.setCurrentIndex(list.model()->index(above, 0));
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(list.Path(), walked + QStringLiteral("/a"));
  EXPECT_EQ(changes.count(), 2);
  ASSERT_EQ(list.SetPath(QStringLiteral("/")), FolderList::PathError::None);
  EXPECT_EQ(list.List(0), QStringLiteral("/"));
  EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListsTest, TheDriveListShowsTheReadyVolumesWithTheRootFirst) {
  const QStringList roots = platform::ReadyVolumeRoots();
  ASSERT_FALSE(roots.isEmpty());
  EXPECT_EQ(roots.first(), QStringLiteral("/"));
  // removeDuplicates returns how many entries it took out, so zero means that each root is listed
  // once. It works on a copy because it alters the list.
  EXPECT_EQ(QStringList(roots).removeDuplicates(), 0);
  platform::DriveList drives(&window);
  drives.Refill(folder);
  EXPECT_EQ(drives.count(), roots.size());
  // The volume that holds a folder is the deepest root above it.
  QString expected = QStringLiteral("/");
  // The added slash keeps /mnt/a from matching a folder under /mnt/ab. The root itself would
  // become "//" and match nothing, which is why it is the starting value.
  for (const QString& root : roots)
    if (folder.startsWith(root + QLatin1Char('/')) && root.size() > expected.size()) expected = root;
  EXPECT_EQ(drives.Drive(), expected);
  EXPECT_TRUE(platform::VolumeReady(QStringLiteral("/")));
  // A folder is no volume of its own, and a missing one is not ready.
  EXPECT_FALSE(platform::VolumeReady(folder));
  EXPECT_FALSE(platform::VolumeReady(folder + QStringLiteral("/missing")));
  FolderList list(&window);
  // A path that is not a ready volume is refused, and the new list still has no path afterwards.
  EXPECT_EQ(list.SetPathToDrive(folder), FolderList::PathError::DeviceNotReady);
  EXPECT_EQ(list.Path(), QString());
}

TEST_F(ListsTest, ThePreviewFramesBorderFollowsItsStyleOnceTheFrameIsChanged) {
  PreviewFrame frame(&window);
  frame.setGeometry(50, 50, 100, 80);
  frame.show();
  EXPECT_EQ(frame.Style(), PreviewFrame::kDefaultStyle);
  EXPECT_EQ(frame.BorderWidth(), 1);
  // One pixel is taken from each side: 100 by 80 becomes 98 by 78, starting at (1, 1).
  EXPECT_EQ(frame.Inner()->geometry(), QRect(1, 1, 98, 78));
  frame.SetStyle(frame.Style() | PreviewFrame::kSizingBorder);
  EXPECT_FALSE(frame.Sizable());  // not until the frame is changed
  frame.FrameChanged();
  EXPECT_TRUE(frame.Sizable());
  // The sizing border is four pixels on each side, so 100 - 8 = 92 and 80 - 8 = 72.
  EXPECT_EQ(frame.Inner()->geometry(), QRect(4, 4, 92, 72));
  // With this style the frame has no border at all, and the inner widget fills it.
  frame.SetStyle(0x50000000);
  frame.FrameChanged();
  EXPECT_EQ(frame.BorderWidth(), 0);
  EXPECT_EQ(frame.Inner()->geometry(), QRect(0, 0, 100, 80));
}

TEST_F(ListsTest, TheSizingBorderCanBeDraggedAndKeyedAndSaysSoToScreenReaders) {
  PreviewFrame frame(&window);
  frame.setObjectName(QStringLiteral("Picture1"));
  frame.setAccessibleName(QStringLiteral("Preview"));
  frame.setGeometry(50, 50, 100, 80);
  frame.show();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&frame);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Preview"));
  EXPECT_FALSE(accessible->state().sizeable);

  // Without the sizing border a drag at the edge does nothing.
  QTest::mousePress(&frame, Qt::LeftButton, {}, QPoint(99, 40));
  // The press was at x = 99, the last column of the 100-pixel frame, so this drag would widen the
  // frame if its edge could be held.
  QTest::mouseMove(&frame, QPoint(120, 40));
  QTest::mouseRelease(&frame, Qt::LeftButton, {}, QPoint(120, 40));
  EXPECT_EQ(frame.geometry(), QRect(50, 50, 100, 80));

  frame.SetStyle(frame.Style() | PreviewFrame::kSizingBorder);
  frame.FrameChanged();
  // The interface fetched before the style change reports the new state, so it reads the frame
  // afresh and keeps no copy.
  EXPECT_TRUE(accessible->state().sizeable);
  frame.setFocus();
  QTest::keyClick(&frame, Qt::Key_Right);
  QTest::keyClick(&frame, Qt::Key_Down, Qt::ControlModifier);
  // Right widens the frame by one pixel, from 100 to 101. Down with Control takes a step of ten,
  // from 80 to 90. The top left corner stays put.
  EXPECT_EQ(frame.geometry(), QRect(50, 50, 101, 90));
  QTest::keyClick(&frame, Qt::Key_Left, Qt::ShiftModifier);
  // With Shift the arrow moves the frame and leaves its size alone: x goes from 50 to 49.
  EXPECT_EQ(frame.geometry(), QRect(49, 50, 101, 90));
}

}  // namespace
