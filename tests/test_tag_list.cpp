// The tag list file and the sorted list it fills.
#include <QComboBox>
#include <QFile>

#include "editor/main_window.h"
#include "editor/tag_list.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

TEST(TagListLines, LinesEndAtCrCrLfOrLf) {
  // CR LF counts as one break, otherwise an empty entry would appear between "a" and "b".
  EXPECT_EQ(editor::TagListLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
  // A blank line in the middle is kept, but the final break only ends its line and adds no empty
  // entry.
  EXPECT_EQ(editor::TagListLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
  EXPECT_EQ(editor::TagListLines(QString()), QStringList());
  EXPECT_EQ(editor::TagListLines(QStringLiteral("x\n\n")), (QStringList{"x", ""}));
}

TEST(TagListLines, OnlyTheFirst167LinesAreRead) {
  QString text;
  // 33 lines more than the limit, numbered so that the last one kept can be recognised.
  for (int i = 1; i <= 200; ++i) text += QStringLiteral("<L%1>\r\n").arg(i);
  const QStringList lines = editor::TagListLines(text);
  ASSERT_EQ(lines.size(), 167);
  EXPECT_EQ(lines.back(), QStringLiteral("<L167>"));
}

TEST(TagListFile, AMissingFileGivesAnEmptyList) {
  EXPECT_TRUE(editor::ReadTagListFile(TempRoot() + QStringLiteral("/nothing-here.dat")).isEmpty());
}

class TagListTest : public AppTest {};

TEST_F(TagListTest, TheListShowsTheEntriesSortedWithAnEmptyFifthLineFirst) {
  const QString path = MakeTempFolder(QStringLiteral("taglist")) + QStringLiteral("/xxx.dat");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<TABLE>\r\n<b>\r\n<A HREF=\r\nALIGN=\r\n\r\n<B>\r\n<BODY>\r\n");
  file.close();
  // Set before StartWith, because the list is filled during start-up.
  Main().tagListPath = path;
  StartWith(2);
  QComboBox* list = Main().cboTagChoices();
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
  // Case is ignored first: by plain character codes "<BODY>" would come before "<b>". Between
  // "<B>" and "<b>" the capital wins, although the file has them the other way round.
  EXPECT_EQ(shown, (QStringList{"", "<A HREF=", "<B>", "<b>", "<BODY>", "<TABLE>", "ALIGN="}));
  EXPECT_FALSE(list->isEditable());
}

TEST_F(TagListTest, TheProgramStartsWithoutATagListFile) {
  Main().tagListPath = TempRoot() + QStringLiteral("/missing/xxx.dat");
  StartWith(1);
  EXPECT_EQ(Main().cboTagChoices()->count(), 0);
  EXPECT_EQ(Main().Documents().size(), 1u);
}

TEST(TagListFile, TheShippedFileHoldsAtLeast167UsefulLines) {
  const QStringList lines = editor::ReadTagListFile(QStringLiteral(QUILLO_BUILD_DIR "/xxx.dat"));
  // 167 is also the reading limit, so a longer file passes and a shorter one fails.
  ASSERT_EQ(lines.size(), 167);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.isEmpty());
    EXPECT_TRUE(line.contains(QLatin1Char('>')) || line.endsWith(QLatin1Char('='))) << line.toStdString();
  }
}

}  // namespace
