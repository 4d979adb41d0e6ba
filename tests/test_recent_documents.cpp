// The desktop's list of recently used documents, read back the way the
// desktop reads it (GLib's bookmark file), in the test's own data folder.

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "platform/recent_documents.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_paths.h"

using platform::AddToRecentDocumentsList;
using platform::FinishRecentDocuments;
using platform::QueueRecentDocument;

namespace {

// The first test checks that GLib resolves its user data directory to this same folder; the other
// tests rely on that, since they delete, seed and read the list at the path built here.
QString DataFolder() { return TempRoot() + QStringLiteral("/data"); }
QString ListPath() { return DataFolder() + QStringLiteral("/recently-used.xbel"); }

// Lets BookmarkFile free the list on every way out of a test, including the early return of a
// failed ASSERT.
struct BookmarkFileFree {
  void operator()(GBookmarkFile* list) const { g_bookmark_file_free(list); }
};
using BookmarkFile = std::unique_ptr<GBookmarkFile, BookmarkFileFree>;

// A failed load is recorded as a test failure but still returns a list, an empty one and never
// null, so callers can query it without a check of their own.
BookmarkFile LoadList() {
  BookmarkFile list(g_bookmark_file_new());
  GError* error = nullptr;
  if (!g_bookmark_file_load_from_file(list.get(), QFile::encodeName(ListPath()).constData(), &error)) {
    ADD_FAILURE() << "cannot read the list: " << error->message;
    g_error_free(error);
  }
  return list;
}

// A relative path is resolved against the folder current at the time of this call, because
// g_filename_to_uri accepts absolute names only. The URI is the key under which the list holds an
// entry, so it has to match exactly.
QByteArray UriOf(const QString& path) {
  gchar* uri =
      g_filename_to_uri(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), nullptr, nullptr);
  const QByteArray result(uri);
  g_free(uri);
  return result;
}

// For a URI that is not in the list GLib returns null, which becomes an empty QByteArray here, so
// a comparison with an expected type fails instead of crashing.
QByteArray MimeTypeIn(GBookmarkFile* list, const QByteArray& uri) {
  gchar* mime = g_bookmark_file_get_mime_type(list, uri.constData(), nullptr);
  const QByteArray result(mime);
  g_free(mime);
  return result;
}

// The defaults stand for an application that is not registered for the entry: a count of 0 and an
// empty command.
struct Use {
  guint count = 0;
  gint64 stamp = 0;
  QByteArray exec;
};

// The command is a fresh string that is freed here, while the time is turned into Unix seconds at
// once, so the result stays valid after the list is gone.
Use UseBy(GBookmarkFile* list, const QByteArray& uri, const char* application) {
  Use use;
  gchar* exec = nullptr;
  GDateTime* stamp = nullptr;  // the list's own, not ours to unref
  if (g_bookmark_file_get_application_info(list, uri.constData(), application, &exec, &use.count, &stamp,
                                           nullptr)) {
    use.exec = exec;
    use.stamp = g_date_time_to_unix(stamp);
    g_free(exec);
  }
  return use;
}

class RecentDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing an earlier test queued may land in this test's list.
    FinishRecentDocuments();
    // Removed only after the queue has drained, as a write still pending could create the file
    // again.
    QFile::remove(ListPath());
    folder_ = MakeTempFolder(QStringLiteral("recent"));
  }
  // The contents are HTML whatever the extension, so the text/plain expected for notes.txt has to
  // come from the name.
  QString File(const char* name) {
    const QString path = folder_ + QLatin1Char('/') + QLatin1String(name);
    WriteBytes(path, "<HTML></HTML>\r\n");
    return path;
  }
  QString folder_;
};

}  // namespace

TEST_F(RecentDocuments, TheListIsTheOneInTheTestsOwnDataFolder) {
  EXPECT_EQ(QString::fromUtf8(g_get_user_data_dir()), DataFolder());
}

TEST_F(RecentDocuments, AFileIsAddedWithItsTypeThisProgramAndTheTime) {
  const QString path = File("page.htm");
  // Cut to whole seconds like the entry's stamp: an add at 100.9 s is stamped 100, which would
  // fall before a start kept in microseconds.
  const gint64 start = g_get_real_time() / G_USEC_PER_SEC;
  ASSERT_TRUE(AddToRecentDocumentsList(path));
  const gint64 end = g_get_real_time() / G_USEC_PER_SEC;

  const QByteArray uri = UriOf(path);
  BookmarkFile list = LoadList();
  ASSERT_TRUE(g_bookmark_file_has_item(list.get(), uri.constData()));
  EXPECT_EQ(g_bookmark_file_get_size(list.get()), 1);
  EXPECT_EQ(MimeTypeIn(list.get(), uri), QByteArray("text/html"));
  EXPECT_TRUE(g_bookmark_file_has_application(list.get(), uri.constData(), "Quillo", nullptr));
  const Use use = UseBy(list.get(), uri, "Quillo");
  EXPECT_EQ(use.count, 1u);
  EXPECT_EQ(use.exec, "quillo " + uri);  // GLib fills in %u when it hands the command out
  EXPECT_GE(use.stamp, start);
  EXPECT_LE(use.stamp, end);
}

// The URI identifies the entry, so a second add raises the use count from 1 to 2 and the list's
// size stays 1.
TEST_F(RecentDocuments, AddingTheSameFileAgainCountsOneMoreUse) {
  const QString path = File("page.htm");
  ASSERT_TRUE(AddToRecentDocumentsList(path));
  ASSERT_TRUE(AddToRecentDocumentsList(path));
  BookmarkFile list = LoadList();
  EXPECT_EQ(g_bookmark_file_get_size(list.get()), 1);
  EXPECT_EQ(UseBy(list.get(), UriOf(path), "Quillo").count, 2u);
}

TEST_F(RecentDocuments, EntriesOfOtherProgramsStay) {
  BookmarkFile other(g_bookmark_file_new());
  const QByteArray otherUri("file:///somewhere/else/report.txt");
  g_bookmark_file_set_mime_type(other.get(), otherUri.constData(), "text/plain");
  g_bookmark_file_add_application(other.get(), otherUri.constData(), "Other", "other %u");
  // Written before the add, so the add has to merge into an existing list; starting afresh would
  // leave 1 entry instead of 2.
  ASSERT_TRUE(g_bookmark_file_to_file(other.get(), QFile::encodeName(ListPath()).constData(), nullptr));

  const QString path = File("notes.txt");
  ASSERT_TRUE(AddToRecentDocumentsList(path));
  BookmarkFile list = LoadList();
  EXPECT_EQ(g_bookmark_file_get_size(list.get()), 2);
  EXPECT_TRUE(g_bookmark_file_has_application(list.get(), otherUri.constData(), "Other", nullptr));
  EXPECT_EQ(MimeTypeIn(list.get(), UriOf(path)), QByteArray("text/plain"));
}

TEST_F(RecentDocuments, AnEmptyListFileOrAMissingDataFolderStartsANewList) {
  ASSERT_TRUE(WriteBytes(ListPath(), QByteArray()));
  EXPECT_TRUE(AddToRecentDocumentsList(File("a.htm")));
  // The temporary list lives until the end of the full expression, long enough for the size to be
  // read.
  EXPECT_EQ(g_bookmark_file_get_size(LoadList().get()), 1);

  ASSERT_TRUE(QDir(DataFolder()).removeRecursively());
  EXPECT_TRUE(AddToRecentDocumentsList(File("b.htm")));
  // Again 1 and not 2, because the entry for a.htm went with the folder.
  EXPECT_EQ(g_bookmark_file_get_size(LoadList().get()), 1);
}

TEST_F(RecentDocuments, AListThatCannotBeReadIsNotOverwritten) {
  // Breaks off inside a tag, so parsing must fail. Unlike the empty file above, this one holds
  // data, so the add has to report failure and leave the bytes as they are.
  const QByteArray damaged("<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"><bookmark href=");
  ASSERT_TRUE(WriteBytes(ListPath(), damaged));
  EXPECT_FALSE(AddToRecentDocumentsList(File("page.htm")));
  EXPECT_EQ(ReadBytes(ListPath()), damaged);
}

TEST_F(RecentDocuments, ARelativeNameIsAddedAsTheFileInTheCurrentFolder) {
  ASSERT_TRUE(WriteBytes(QStringLiteral("relative.txt"), "text"));
  ASSERT_TRUE(AddToRecentDocumentsList(QStringLiteral("relative.txt")));
  const QByteArray uri = UriOf(QDir::currentPath() + QStringLiteral("/relative.txt"));
  EXPECT_TRUE(g_bookmark_file_has_item(LoadList().get(), uri.constData()));
}

TEST_F(RecentDocuments, QueuedEntriesAreAllWrittenBesideDirectWritesAndNoneIsLost) {
  // The program's writer takes entries while other writes of the same list
  // go on in this thread: each write must see the one before it.
  std::vector<QString> paths;
  for (int i = 0; i < 12; ++i) paths.push_back(File(QStringLiteral("page%1.htm").arg(i).toLatin1().constData()));
  for (const QString& path : paths) {
    QueueRecentDocument(path);
    QueueRecentDocument(path);
    // Direct write while the two queued ones may still be pending. Each path thus gets 2 + 1 = 3
    // uses, and a write based on an outdated list would show as a lower count or a missing entry.
    ASSERT_TRUE(AddToRecentDocumentsList(path));
  }
  // Waits for the queued writes; a list loaded earlier could lack some of them.
  FinishRecentDocuments();
  BookmarkFile list = LoadList();
  EXPECT_EQ(g_bookmark_file_get_size(list.get()), static_cast<int>(paths.size()));
  for (const QString& path : paths) EXPECT_EQ(UseBy(list.get(), UriOf(path), "Quillo").count, 3u) << path.toStdString();
}

TEST_F(RecentDocuments, AQueuedRelativeNameIsTheFileInTheFolderCurrentWhenItWasQueued) {
  const QString start = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder_));
  const QString path = File("here.htm");
  QueueRecentDocument(QStringLiteral("here.htm"));
  // Switched back before the queue is drained, so a name resolved only when written could come out
  // as a file in the starting folder. It also restores the folder for later tests.
  ASSERT_TRUE(QDir::setCurrent(start));
  FinishRecentDocuments();
  EXPECT_TRUE(g_bookmark_file_has_item(LoadList().get(), UriOf(path).constData()));
}
