#pragma once
// Shared by the Insert Image dialog's tests: a copy of the picture fixtures
// per test, and the steps a user takes inside the dialog, driven through the
// window system's own mouse and key events.

// Mouse events go in as the window system delivers them, to whatever widget
// lies under the pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <functional>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "image_insert/insert_image_form.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/preview_frame.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

// Readable strings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace insert_image_testing {

using image_insert::InsertImageForm;

// Copies a folder and everything in it.
inline bool CopyFolder(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
    if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target)) return false;
  }
  return true;
}

inline QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A point on the window's own background, not on any control.
inline QPoint BackgroundPoint(QWidget* window) {
  for (int y = 2; y < window->height(); y += 3)
    for (int x = window->width() / 2; x < window->width(); x += 3)
      if (!window->childAt(x, y)) return {x, y};
  return {-1, -1};
}

class InsertImageTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    pictures = MakeTempFolder(QStringLiteral("pictures"));
    ASSERT_TRUE(CopyFolder(FixturePath(QStringLiteral("images")), pictures));
  }

  InsertImageForm& Dialog() { return *static_cast<InsertImageForm*>(Main().frmInsertImg.data()); }

  // Runs the Insert menu item; inside runs once the dialog is up. Whatever
  // inside leaves open is closed afterwards, so a failed check never leaves
  // the test waiting in the modal dialog.
  void OpenDialog(const std::function<void(InsertImageForm&)>& inside) {
    platform::Form::QueueModalAction([this, inside](platform::Form&) {
      QWidget* window = Dialog().Window();
      // The window system maximises the window in its own time.
      const bool settled = QTest::qWaitForWindowExposed(window) && QTest::qWaitFor([window] {
        return window->isMaximized() && window->frameGeometry().size() == window->screen()->availableSize();
      });
      EXPECT_TRUE(settled) << window->frameGeometry().width() << "x" << window->frameGeometry().height();
      inside(Dialog());
      if (Dialog().IsLoaded()) Dialog().Unload();
    });
    Click(QStringLiteral("mnuInsertPicture"));
    platform::Form::ClearModalActions();
  }

  // Makes folder the folder list's current one and waits for the file list.
  static void GoTo(InsertImageForm& dialog, const QString& folder) {
    ASSERT_EQ(dialog.Dir1()->SetPath(folder), platform::FolderList::PathError::None);
    ASSERT_EQ(dialog.File1()->Path(), QDir::cleanPath(folder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.File1()->Listed(); }));
  }

  static int RowOf(platform::FileList* list, const QString& name) {
    for (int row = 0; row < list->ListCount(); ++row)
      if (list->List(row) == name) return row;
    return -1;
  }

  // True once the file list has read its folder and its rows stand in the
  // order the file system model sorts them into (it sorts as entries come in).
  static bool Settled(platform::FileList* list) {
    if (!list->Listed()) return false;
    QCollator natural;
    natural.setNumericMode(true);
    natural.setCaseSensitivity(Qt::CaseInsensitive);
    for (int row = 1; row < list->ListCount(); ++row)
      if (natural.compare(list->List(row - 1), list->List(row)) > 0) return false;
    return true;
  }

  // Clicks the file's entry in the file list and waits until its picture
  // has been read.
  static void Choose(InsertImageForm& dialog, const QString& name) {
    platform::FileList* list = dialog.File1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(list) && RowOf(list, name) >= 0; })) << name.toStdString();
    const QModelIndex index = list->model()->index(RowOf(list, name), 0, list->rootIndex());
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // The clicked entry is the list's current one; a picture that cannot be
    // read, and may be read already, puts the highlight elsewhere.
    ASSERT_EQ(list->List(list->currentIndex().row()), name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.PictureReading(); }));
  }

  // Moves the mouse over the window's background, which shows the size.
  static void MoveOverBackground(InsertImageForm& dialog) {
    QWidget* window = dialog.Window();
    const QPoint point = BackgroundPoint(window);
    ASSERT_GE(point.x(), 0);
    QTest::mouseMove(window, point + QPoint(1, 0));
    QTest::mouseMove(window, point);
  }

  // Restores the maximised window and gives it an inner size in pixels.
  static void Resize(InsertImageForm& dialog, int width, int height) {
    QWidget* window = dialog.Window();
    if (window->isMaximized()) {
      const QSize maximised = window->size();
      window->showNormal();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized() && window->size() != maximised; }));
    }
    window->resize(width, height);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(width, height); }));
  }

  platform::TextBox* Box() { return Active()->txtDocument(); }

  // A document with a path, so that the dialog opens without a question.
  void StartWithSavedDocument(const QString& text) {
    StartWith(2);
    Box()->SetText(text);
    Active()->SetCaption(QDir(TempRoot()).filePath(QStringLiteral("page.htm")));
  }

  QString pictures;
};

}  // namespace insert_image_testing
