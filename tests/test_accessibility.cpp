// What a screen reader is told about the windows: the toolbar's buttons,
// the dialogs' boxes, bars and lists by name, and the Insert Image file list
// one item per file.
#define QTEST_QPA_MOUSE_HANDLING

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "editor/colour_form.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "editor/menu_table.h"
#include "image_insert/insert_image_form.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/keyed_toolbar.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

// QStrings as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace testing_support;

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(accessible, nullptr);
  return accessible;
}

QString Name(QObject* object) {
  QAccessibleInterface* accessible = Accessible(object);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The names of what labels the object: a reader on this desktop says them
// with it (a drop-down list's own name is its current entry).
QStringList Labels(QObject* object) {
  QStringList names;
  if (QAccessibleInterface* accessible = Accessible(object))
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
      names << label->text(QAccessible::Name);
  return names;
}

class AccessibilityTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
  }
};

TEST_F(AccessibilityTest, EveryToolbarButtonIsNamedByItsTooltip) {
  platform::KeyedToolbar* toolbar = Main().Toolbar1();
  int named = 0;
  for (const platform::ToolbarButtonDesign& design : editor::ToolbarTable()) {
    if (design.kind != platform::ToolbarButtonDesign::Button && design.kind != platform::ToolbarButtonDesign::Check)
      continue;
    SCOPED_TRACE(design.key.toStdString());
    auto* button = toolbar->findChild<QToolButton*>(QStringLiteral("Toolbar1_button_") + design.key);
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* accessible = Accessible(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), design.tooltip);
    EXPECT_TRUE(accessible->role() == QAccessible::Button || accessible->role() == QAccessible::CheckBox)
        << accessible->role();
    // Only the picture shows on the button.
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button->toolTip(), design.tooltip);
    ++named;
  }
  EXPECT_EQ(named, 20);
}

TEST_F(AccessibilityTest, TheHyperlinkDialogsBoxesAreNamedByTheirLabels) {
  Click(QStringLiteral("mnuInsertLink"));
  editor::LinkForm& link = Main().frmLink();
  EXPECT_EQ(Name(link.txtDescription()), QStringLiteral("Link Description"));
  EXPECT_EQ(Name(link.txtaddress()), QStringLiteral("Link Address"));
  EXPECT_EQ(Labels(link.txtDescription()), QStringList{QStringLiteral("Link Description")});
  EXPECT_EQ(Labels(link.txtaddress()), QStringList{QStringLiteral("Link Address")});
  EXPECT_EQ(Accessible(link.txtaddress())->role(), QAccessible::EditableText);
}

TEST_F(AccessibilityTest, TheColourDialogsBarsAreNamedByTheirColours) {
  QWidget* colour = Main().frmRGB().Window();
  EXPECT_EQ(Name(colour->findChild<QScrollBar*>(QStringLiteral("RedScroll"))), QStringLiteral("Red"));
  EXPECT_EQ(Name(colour->findChild<QScrollBar*>(QStringLiteral("GrnScroll"))), QStringLiteral("Green"));
  EXPECT_EQ(Name(colour->findChild<QScrollBar*>(QStringLiteral("BluScroll"))), QStringLiteral("Blue"));
}

TEST_F(AccessibilityTest, TheInsertImageListsAreNamedAndTheFileListHasOneItemPerFile) {
  // Real pictures: the one the test chooses is read once chosen (the click
  // lets the event loop run), and a file that is no picture would be
  // unhighlighted again as soon as its read ends.
  const QString folder = MakeTempFolder(QStringLiteral("pictures"));
  const std::pair<const char*, const char*> copies[] = {
      {"a.gif", "sun.gif"}, {"B.JPG", "PHOTO.JPG"}, {"c.bmp", "SKETCH.BMP"}, {"notes.txt", "notes.txt"}};
  for (const auto& [name, fixture] : copies)
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("images/") + QLatin1String(fixture)),
                            folder + QLatin1Char('/') + QLatin1String(name)));
  auto& dialog = *static_cast<image_insert::InsertImageForm*>(Main().frmInsertImg.data());
  bool ran = false;
  auto inside = [&] {
    ran = true;
    EXPECT_EQ(Labels(dialog.Drive1()), QStringList{QStringLiteral("Drive")});
    EXPECT_EQ(Name(dialog.Dir1()), QStringLiteral("Directory"));
    // The file list, with no label of its own, is a part of that frame.
    EXPECT_EQ(Labels(dialog.File1()), QStringList{QStringLiteral("Directory")});
    platform::FileList* files = dialog.File1();
    ASSERT_EQ(dialog.Dir1()->SetPath(folder), platform::FolderList::PathError::None);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->Listed() && files->ListCount() == 3; }));

    QAccessibleInterface* list = Accessible(files);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Files"));
    ASSERT_EQ(list->childCount(), 3);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* item = list->child(i);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->role(), QAccessible::ListItem);
      EXPECT_EQ(item->parent(), list);
      EXPECT_EQ(list->indexOfChild(item), i);
      EXPECT_EQ(item->text(QAccessible::Name), files->List(i));
      EXPECT_FALSE(item->state().selected);
      names << item->text(QAccessible::Name);
    }
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.gif"), QStringLiteral("B.JPG"), QStringLiteral("c.bmp")}));

    // The item under the pointer, and the one the user chose, are the
    // file's own.
    const QModelIndex second = files->model()->index(1, 0, files->rootIndex());
    const QRect place = files->visualRect(second);
    QAccessibleInterface* under = list->childAt(files->viewport()->mapToGlobal(place.center()).x(),
                                                files->viewport()->mapToGlobal(place.center()).y());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->text(QAccessible::Name), files->List(1));
    EXPECT_EQ(under->rect().center(), files->viewport()->mapToGlobal(place.center()));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);

    // Another folder: the items are that folder's.
    const QString other = MakeTempFolder(QStringLiteral("others"));
    QFile one(other + QStringLiteral("/only.ico"));
    ASSERT_TRUE(one.open(QIODevice::WriteOnly));
    one.close();
    ASSERT_EQ(dialog.Dir1()->SetPath(other), platform::FolderList::PathError::None);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->Listed() && files->ListCount() == 1; }));
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("only.ico"));
    EXPECT_EQ(list->child(1), nullptr);
  };
  // Whatever a failed check leaves, the dialog closes, so the test never
  // stays waiting in it.
  platform::Form::QueueModalAction([&](platform::Form&) {
    inside();
    if (dialog.IsLoaded()) dialog.Unload();
  });
  dialog.ShowModal();
  platform::Form::ClearModalActions();
  EXPECT_TRUE(ran);
}

}  // namespace
