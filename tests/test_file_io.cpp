// Reading and writing document files, and the copy of image files: exact
// bytes, and failures (a missing folder, a folder in place of the file, a full
// disk, a device, a pipe) that leave every file as it was.

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/ansi_text.h"
#include "platform/file_io.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_paths.h"

using namespace platform;

namespace {

// GLib's messages in GLib's own translation, filled in as GLib fills them.
QString GlibMessage(const char* msgid, const char* a = nullptr, const char* b = nullptr) {
  // g_dgettext hands back the msgid itself where no translation is installed, so the expected text
  // follows the language the test runs in. Surplus arguments are ignored by printf-style
  // formatting: a message with one %s uses only a, and one without any uses neither. The formatted
  // string is newly allocated and has to go back through g_free once QString has copied it.
  gchar* text = g_strdup_printf(g_dgettext("glib20", msgid), a, b);
  const QString message = QString::fromUtf8(text);
  g_free(text);
  return message;
}

// The message expected when the target could be opened but a later write failed with errsv. It
// names no path, unlike OpenError.
QString WriteError(int errsv) { return GlibMessage("Error writing to file: %s", g_strerror(errsv)); }

// The message expected when the save fails before anything is written. The path goes in as the
// bytes the file system sees; the encoded temporary lives until the end of the whole expression,
// so its constData pointer stays valid during the call.
QString OpenError(const QString& path, int errsv) {
  return GlibMessage("Error opening file \u201c%s\u201d: %s", QFile::encodeName(path).constData(),
                     g_strerror(errsv));
}

// Looks at the name itself and does not follow a symbolic link, which is how the tests tell a link
// that survived from a regular file put in its place.
struct stat Lstat(const QString& path) {
  // Zeroed first, so that a failed lstat yields a mode of 0. S_ISLNK, S_ISDIR and the like are
  // then false, and a check on a vanished file fails rather than reading leftover memory.
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// Contents are compared as std::string, which keeps NUL bytes and which gtest can print when a
// comparison fails.
std::string FileBytes(const QString& path) { return ReadBytes(path).toStdString(); }
std::string Std(const QByteArray& bytes) { return bytes.toStdString(); }

// Joins the two parts without tidying them, so name may itself hold a slash, as in
// "missing/doc.htm".
QString In(const QString& folder, const char* name) {
  return folder + QLatin1Char('/') + QLatin1String(name);
}

// Has CR LF line ends, so a conversion of line breaks anywhere on the way would show as a
// difference. At 27 bytes it fits under both the 50-byte and the 8192-byte limit used below.
const QByteArray kOld("Old contents\r\nof the file\r\n");

}  // namespace

TEST(FileLength, IsTheLengthInBytesOrMinusOneWithoutAFile) {
  const QString dir = MakeTempFolder(QStringLiteral("length"));
  ASSERT_TRUE(WriteBytes(In(dir, "empty"), QByteArray()));
  ASSERT_TRUE(WriteBytes(In(dir, "65000"), DocumentBytes(65000)));
  ASSERT_TRUE(WriteBytes(In(dir, "65001"), DocumentBytes(65001)));
  // QFile::link takes the target first and the new name second. A relative target is resolved from
  // the folder holding the link, so the current directory does not matter.
  ASSERT_TRUE(QFile::link(QStringLiteral("65000"), In(dir, "link")));
  ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), In(dir, "dangling")));
  ASSERT_EQ(::mkdir(QFile::encodeName(In(dir, "folder")).constData(), 0755), 0);
  // The two functions are checked side by side: a link counts as the file it leads to, while a
  // folder, a missing name and a link to nothing share the answer -1 and false.
  const struct {
    const char* name;
    qint64 length;
    bool plain;
  } cases[] = {
      {"empty", 0, true},      {"65000", 65000, true}, {"65001", 65001, true}, {"link", 65000, true},
      {"dangling", -1, false}, {"folder", -1, false},  {"missing", -1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileLengthOrMinusOne(In(dir, c.name)), c.length) << c.name;
    EXPECT_EQ(IsPlainFile(In(dir, c.name)), c.plain) << c.name;
  }
  // The pipe stands outside the table because its answers differ from both groups: its length is
  // 0, not -1, yet it is no plain file. A length of 0 or more therefore does not prove that a name
  // can be read as a document.
  ASSERT_EQ(::mkfifo(QFile::encodeName(In(dir, "pipe")).constData(), 0644), 0);
  EXPECT_EQ(FileLengthOrMinusOne(In(dir, "pipe")), 0);
  EXPECT_FALSE(IsPlainFile(In(dir, "pipe")));
}

TEST(ReadWholeFile, ReadsEveryByteOfTheFile) {
  for (const char* name : {"mixed_line_breaks.txt", "invalid_utf8.txt"}) {
    const auto result = ReadWholeFile(FixturePath(QLatin1String(name)));
    // opened and ok are separate answers: the first says the file could be opened, the second that
    // the reading then succeeded.
    EXPECT_TRUE(result.opened && result.ok) << name;
    EXPECT_EQ(result.bytes, ReadBytes(FixturePath(QLatin1String(name)))) << name;
  }
  const QString dir = MakeTempFolder(QStringLiteral("read"));
  ASSERT_TRUE(WriteBytes(In(dir, "empty"), QByteArray()));
  // An empty file is a success with no bytes. Callers have to look at ok, since a failed read
  // gives empty bytes as well.
  const auto empty = ReadWholeFile(In(dir, "empty"));
  EXPECT_TRUE(empty.opened && empty.ok);
  EXPECT_TRUE(empty.bytes.isEmpty());
}

TEST(ReadWholeFile, WithALimitNoMoreThanOneBytePastItIsRead) {
  const QString dir = MakeTempFolder(QStringLiteral("limit"));
  ASSERT_TRUE(WriteBytes(In(dir, "100"), DocumentBytes(100)));
  ASSERT_TRUE(WriteBytes(In(dir, "101"), DocumentBytes(101)));
  // Files of /proc give their length as 0 and hold far more.
  const QString smaps = QStringLiteral("/proc/self/smaps");
  // The last case needs a file whose stated length is 0 although it has contents. If the system
  // reports another length, the case would prove nothing about a wrong length, so the test is
  // skipped.
  if (!IsPlainFile(smaps) || FileLengthOrMinusOne(smaps) != 0) GTEST_SKIP() << "no /proc/self/smaps here";
  // The limit is inclusive: with 100, a file of 100 bytes comes back whole, while one of 101 is
  // refused and gives 0 bytes, not the first 100. The third row shows that the limit holds for the
  // bytes really read, not for the length stated beforehand.
  const struct {
    const char* name;
    QString path;
    bool ok;
    qsizetype size;
  } cases[] = {
      {"exactly the limit", In(dir, "100"), true, 100},
      {"one byte past it", In(dir, "101"), false, 0},
      {"a file whose length says 0", smaps, false, 0},
  };
  for (const auto& c : cases) {
    const auto result = ReadWholeFile(c.path, 100);
    EXPECT_TRUE(result.opened) << c.name;
    EXPECT_EQ(result.ok, c.ok) << c.name;
    // Length is the only reason for failure in this table, so tooLong has to be the exact opposite
    // of ok.
    EXPECT_EQ(result.tooLong, !c.ok) << c.name;
    EXPECT_EQ(result.bytes.size(), c.size) << c.name;
  }
  // Read without a limit, this one would grow for hundreds of gigabytes.
  const QString pagemap = QStringLiteral("/proc/self/pagemap");
  // Only ok and the bytes are checked here, so the test holds whether the system refuses to open
  // this file or the limit ends the reading.
  if (IsPlainFile(pagemap)) {
    const auto result = ReadWholeFile(pagemap, 65000);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.bytes.isEmpty());
  }
}

TEST(ReadWholeFile, AMissingNameAFolderAndAPipeCannotBeOpened) {
  const QString dir = MakeTempFolder(QStringLiteral("unreadable"));
  ASSERT_EQ(::mkdir(QFile::encodeName(In(dir, "folder")).constData(), 0755), 0);
  // Opening a pipe for reading would wait for a writer that never comes.
  ASSERT_EQ(::mkfifo(QFile::encodeName(In(dir, "pipe")).constData(), 0644), 0);
  // Each of these fails before reading, so opened is false too, and error holds a text that can be
  // shown.
  for (const char* name : {"missing", "folder", "pipe"}) {
    const auto result = ReadWholeFile(In(dir, name));
    EXPECT_FALSE(result.opened) << name;
    EXPECT_FALSE(result.ok) << name;
    EXPECT_FALSE(result.error.isEmpty()) << name;
  }
  // The error of a read is the system's bare wording, without the path or the sentence that
  // OpenError puts around it.
  EXPECT_EQ(ReadWholeFile(In(dir, "missing")).error, QString::fromUtf8(g_strerror(ENOENT)));
  EXPECT_EQ(ReadWholeFile(In(dir, "folder")).error, QString::fromUtf8(g_strerror(EISDIR)));
  EXPECT_TRUE(S_ISFIFO(Lstat(In(dir, "pipe")).st_mode));
}

TEST(ReadWholeFile, AReadThatFailsAfterOpeningIsReported) {
  // A regular file that opens but cannot be read: the process's own memory
  // file, whose first page is never mapped.
  const QString mem = QStringLiteral("/proc/self/mem");
  if (!IsPlainFile(mem)) GTEST_SKIP() << "no /proc/self/mem on this system";
  // Reading starts at offset 0, an address that is not mapped, so the open succeeds and the first
  // read fails with EIO. That separates this case from those above, where opened is false.
  const auto result = ReadWholeFile(mem);
  EXPECT_TRUE(result.opened);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.bytes.isEmpty());
  EXPECT_EQ(result.error, QString::fromUtf8(g_strerror(EIO)));
}

TEST(ReplaceFileContents, WritesExactlyTheBytesOverAnyPreviousFile) {
  const QString dir = MakeTempFolder(QStringLiteral("replace"));
  // Old contents both longer and shorter than the new ones are covered: after 20 bytes replace
  // 5000, a file that was overwritten but not cut would still end in 4980 old bytes.
  const struct {
    const char* name;
    QByteArray old;  // null: no file before
    QByteArray bytes;
  } cases[] = {
      {"new file", QByteArray(), DocumentBytes(300)},
      {"longer old file", DocumentBytes(5000), DocumentBytes(20)},
      {"shorter old file", QByteArray("x"), DocumentBytes(4000)},
      {"empty document", kOld, QByteArray()},
      {"65000 bytes", kOld, DocumentBytes(65000)},
      {"65001 bytes", kOld, DocumentBytes(65001)},
      {"NUL, CR, LF and invalid bytes", kOld, ReadBytes(FixturePath(QStringLiteral("invalid_utf8.txt")))},
  };
  for (const auto& c : cases) {
    const QString path = In(dir, "doc.htm");
    // The rows share one path, so the file left by the row before must go first; otherwise "new
    // file" would not be new if the rows were reordered.
    QFile::remove(path);
    // Null and empty differ here: a null array means that no file is made, while an empty but
    // non-null one would make a file of 0 bytes.
    if (!c.old.isNull()) {
      ASSERT_TRUE(WriteBytes(path, c.old));
    }
    // An empty string means success; a failure returns the message to show.
    EXPECT_EQ(ReplaceFileContents(path, c.bytes), QString()) << c.name;
    EXPECT_EQ(FileBytes(path), Std(c.bytes)) << c.name;
    // The folder must hold the document alone, so a temporary or kept copy left behind fails the
    // test even when the contents are right.
    EXPECT_EQ(FolderNames(dir), "doc.htm") << c.name;
  }
}

TEST(ReplaceFileContents, AFileReadAndSavedAgainKeepsItsBytes) {
  const QString dir = MakeTempFolder(QStringLiteral("round-trip"));
  for (const char* name : {"mixed_line_breaks.txt", "invalid_utf8.txt"}) {
    const QString path = In(dir, name);
    // Works on a copy, because the save below writes to the path it has just read.
    ASSERT_TRUE(QFile::copy(FixturePath(QLatin1String(name)), path));
    const auto read = ReadWholeFile(path);
    ASSERT_TRUE(read.ok) << name;
    const auto text = DecodeAnsiText(read.bytes);
    // The bytewise value found while decoding is handed back to the encoder. The pair has to
    // travel together for the text to turn into the same bytes again, including those that are not
    // valid UTF-8.
    EXPECT_EQ(ReplaceFileContents(path, EncodeAnsiText(text.text, text.bytewise)), QString()) << name;
    EXPECT_EQ(FileBytes(path), Std(ReadBytes(FixturePath(QLatin1String(name))))) << name;
  }
}

TEST(ReplaceFileContents, AMissingFolderIsReportedInTheSystemsWords) {
  // The temporary folder exists but "missing" inside it does not. Saving must report that and not
  // create the folder.
  const QString path = In(MakeTempFolder(QStringLiteral("no-folder")), "missing/doc.htm");
  EXPECT_EQ(ReplaceFileContents(path, kOld), OpenError(path, ENOENT));
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ReplaceFileContents, AFolderInPlaceOfTheFileIsLeftAsItWas) {
  const QString dir = MakeTempFolder(QStringLiteral("folder-target"));
  const QString folder = In(dir, "doc.htm");
  ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
  // A file inside lets the test see that the folder was neither emptied nor swapped for a new one.
  ASSERT_TRUE(WriteBytes(In(folder, "inside.txt"), kOld));
  EXPECT_EQ(ReplaceFileContents(folder, DocumentBytes(100)), OpenError(folder, EISDIR));
  EXPECT_TRUE(S_ISDIR(Lstat(folder).st_mode));
  EXPECT_EQ(FolderNames(folder), "inside.txt");
  EXPECT_EQ(FileBytes(In(folder, "inside.txt")), Std(kOld));
  EXPECT_EQ(FolderNames(dir), "doc.htm");
}

TEST(ReplaceFileContents, AControlCharacterInTheNameDoesNotBreakTheMessage) {
  // The line break is in the name of a folder that does not exist, so the save fails with ENOENT
  // and has a path with a control character to report. The message must stay on one line and still
  // end with the system's reason.
  const QString path = In(MakeTempFolder(QStringLiteral("odd-name")), "two\nlines/doc.htm");
  const QString message = ReplaceFileContents(path, kOld);
  EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QString::fromUtf8(g_strerror(ENOENT)))) << message.toStdString();
}

// How the file to be replaced is reached.
enum class Target { kExisting, kNew, kSymlink, kDanglingLink, kHardLink };

// One row shared by the size-limit and the full-disk tests. Both compare size with exactly 100 to
// pick the small-document set-up, so a row with another small size would be run as a large one.
struct FullDiskCase {
  const char* name;
  Target target;
  qsizetype size;
};

// Sets up doc.htm in dir as the case says (a symbolic link to real.htm, which
// may not exist, or a second name other.htm for the same file) and returns its
// path.
QString PrepareTarget(const QString& dir, Target target) {
  const QString path = In(dir, "doc.htm");
  switch (target) {
    case Target::kNew:
      // Nothing is created: the returned path names no file yet.
      break;
    case Target::kExisting:
      WriteBytes(path, kOld);
      break;
    case Target::kSymlink:
      WriteBytes(In(dir, "real.htm"), kOld);
      QFile::link(QStringLiteral("real.htm"), path);
      break;
    case Target::kDanglingLink:
      // The link is made without its target, so the path exists as a link but leads to no file.
      QFile::link(QStringLiteral("real.htm"), path);
      break;
    case Target::kHardLink:
      WriteBytes(path, kOld);
      ::link(QFile::encodeName(path).constData(), QFile::encodeName(In(dir, "other.htm")).constData());
      break;
  }
  return path;
}

// After a failed save: the folder holds exactly what it held, the old
// contents are there under every name, links are still links.
void ExpectUntouched(const QString& dir, const std::string& before, Target target, const char* name) {
  // before has to be taken after PrepareTarget, and after any filler file is made, or the set-up
  // itself would count as a change.
  EXPECT_EQ(FolderNames(dir), before) << name;
  const QString path = In(dir, "doc.htm");
  switch (target) {
    case Target::kNew:
      EXPECT_FALSE(QFileInfo::exists(path)) << name;
      break;
    case Target::kExisting:
      EXPECT_EQ(FileBytes(path), Std(kOld)) << name;
      break;
    case Target::kSymlink:
      // The link is checked by its own mode and the contents under real.htm. Reading through path
      // alone would not notice a link replaced by a regular file.
      EXPECT_TRUE(S_ISLNK(Lstat(path).st_mode)) << name;
      EXPECT_EQ(FileBytes(In(dir, "real.htm")), Std(kOld)) << name;
      break;
    case Target::kDanglingLink:
      EXPECT_TRUE(S_ISLNK(Lstat(path).st_mode)) << name;
      EXPECT_FALSE(QFileInfo::exists(In(dir, "real.htm"))) << name;
      break;
    case Target::kHardLink:
      EXPECT_EQ(FileBytes(path), Std(kOld)) << name;
      // Two names and one inode number together show that neither name was moved to a new file.
      // Equal contents would not prove that, as two separate files can hold the same bytes.
      EXPECT_EQ(Lstat(path).st_nlink, 2u) << name;
      EXPECT_EQ(Lstat(path).st_ino, Lstat(In(dir, "other.htm")).st_ino) << name;
      break;
  }
}

const FullDiskCase kFullDiskCases[] = {
    {"small document over a file", Target::kExisting, 100},
    {"60000-byte document over a file", Target::kExisting, 60000},
    {"small new file", Target::kNew, 100},
    {"60000-byte new file", Target::kNew, 60000},
    {"60000 bytes through a symbolic link", Target::kSymlink, 60000},
    {"60000 bytes through a link to no file", Target::kDanglingLink, 60000},
    {"60000 bytes into a hard-linked file", Target::kHardLink, 60000},
};

TEST(ReplaceFileContents, AFileSizeLimitLeavesTheOldFileAsItWas) {
  for (const auto& c : kFullDiskCases) {
    const QString dir = MakeTempFolder(QStringLiteral("size-limit"));
    const QString path = PrepareTarget(dir, c.target);
    const std::string before = FolderNames(dir);
    // The small document is cut after half of it, the large one after 8 KiB.
    const rlim_t limit = c.size == 100 ? 50 : 8192;
    QString message;
    {
      // The inner block bounds the life of the limit, so the checks and the set-up of the next row
      // run after it has ended.
      FileSizeLimit full(limit);
      message = ReplaceFileContents(path, DocumentBytes(c.size));
    }
    // EFBIG is the system's error for growing a file past the process's size limit; a full disk
    // gives ENOSPC instead.
    EXPECT_EQ(message, WriteError(EFBIG)) << c.name;
    ExpectUntouched(dir, before, c.target, c.name);
  }
}

TEST(ReplaceFileContents, AnInPlaceSaveWhoseOldContentsCannotBeKeptIsRefused) {
  // A hard-linked file is written in place, after its old contents are
  // kept; a copy of them cannot be written past the limit either, so the
  // file is not cut at all.
  const QString dir = MakeTempFolder(QStringLiteral("cannot-keep"));
  const QString path = In(dir, "doc.htm");
  // The old contents must be larger than the limit and the new ones smaller: 20000 bytes cannot be
  // copied under 8192, but the 100 new bytes would fit. The failure can then come only from
  // keeping the old contents.
  const QByteArray old = DocumentBytes(20000);
  ASSERT_TRUE(WriteBytes(path, old));
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(In(dir, "other.htm")).constData()), 0);
  const std::string before = FolderNames(dir);
  // The folder searched below for a leftover of the copy that could not be completed.
  const QString data = TempRoot() + QStringLiteral("/data/quillo");
  QString message;
  {
    FileSizeLimit full(8192);
    message = ReplaceFileContents(path, DocumentBytes(100));
  }
  EXPECT_EQ(message, WriteError(EFBIG));
  EXPECT_EQ(FileBytes(path), Std(old));
  EXPECT_EQ(Lstat(path).st_nlink, 2u);
  EXPECT_EQ(FolderNames(dir), before);
  // A partly written copy must not remain. FolderNames gives the names as one string, so a search
  // for part of a name is enough.
  EXPECT_EQ(FolderNames(data).find("quillo-kept"), std::string::npos) << FolderNames(data);
}

TEST(ReplaceFileContents, AFullFileSystemLeavesTheOldFileAsItWas) {
  for (const auto& c : kFullDiskCases) {
    // A small document fails only on a file system with no room at all; the
    // large one fills a 40 KiB one partway and then fails.
    SmallTmpfs disk(QStringLiteral("tmpfs"), "40k");
    // Where the small file system cannot be mounted, the whole test is skipped, not just this row.
    if (!disk.mounted()) GTEST_SKIP() << disk.error().toStdString();
    const QString path = PrepareTarget(disk.path(), c.target);
    // Filling comes after PrepareTarget, which needs room for the old file, and before the names
    // are listed, so that the filler counts as part of the folder's earlier state. The 60000-byte
    // rows need no filler, as 40 KiB is only 40960 bytes.
    if (c.size == 100) disk.FillUp(QStringLiteral("filler"));
    const std::string before = FolderNames(disk.path());
    EXPECT_EQ(ReplaceFileContents(path, DocumentBytes(c.size)), WriteError(ENOSPC)) << c.name;
    ExpectUntouched(disk.path(), before, c.target, c.name);
  }
}

TEST(ReplaceFileContents, ADeviceNodeIsRefusedAndStaysADevice) {
  if (!RunningAsRoot()) GTEST_SKIP() << "making a device node needs root";
  const QString dir = MakeTempFolder(QStringLiteral("device"));
  // Our own node of the device that /dev/full is; /dev/full itself is never
  // the target, since a careless save as root would replace it.
  const QString device = In(dir, "full");
  // Even root may be refused a device node, in a container for example, so a failure here skips
  // the test.
  if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node here: " << g_strerror(errno);
  }
  // Saving through a link has to meet the same refusal, so the kind of file is judged by what the
  // link leads to.
  ASSERT_TRUE(QFile::link(QStringLiteral("full"), In(dir, "link")));
  for (const char* name : {"full", "link"}) {
    EXPECT_EQ(ReplaceFileContents(In(dir, name), DocumentBytes(100)),
              GlibMessage("Target file is not a regular file"))
        << name;
  }
  // The type and the device number are both compared, which rules out a regular file, or another
  // device, under the same name.
  const struct stat st = Lstat(device);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, makedev(1, 7));
  EXPECT_EQ(FolderNames(dir), "full, link");
}

TEST(ReplaceFileContents, APipeIsRefusedWithoutWaitingForAReader) {
  const QString dir = MakeTempFolder(QStringLiteral("pipe"));
  const QString pipe = In(dir, "doc.htm");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  // Opening a pipe for writing normally blocks until someone reads from it. Nobody does here, so a
  // save that opened it that way would hang the test instead of failing it.
  EXPECT_EQ(ReplaceFileContents(pipe, DocumentBytes(100)), GlibMessage("Target file is not a regular file"));
  EXPECT_TRUE(S_ISFIFO(Lstat(pipe).st_mode));
  EXPECT_EQ(FolderNames(dir), "doc.htm");
}

TEST(ReplaceFileContents, ASymbolicLinkStaysAndItsFileGetsTheContents) {
  const QString dir = MakeTempFolder(QStringLiteral("symlink"));
  const QString path = PrepareTarget(dir, Target::kSymlink);
  ::chmod(QFile::encodeName(In(dir, "real.htm")).constData(), 0640);
  const QByteArray bytes = DocumentBytes(1000);
  EXPECT_EQ(ReplaceFileContents(path, bytes), QString());
  EXPECT_TRUE(S_ISLNK(Lstat(path).st_mode));
  // symLinkTarget returns an absolute path even though the link stores the relative "real.htm",
  // hence the comparison with the full path.
  EXPECT_EQ(QFile::symLinkTarget(path), In(dir, "real.htm"));
  EXPECT_EQ(FileBytes(In(dir, "real.htm")), Std(bytes));
  // The mask 07777 drops the file type from st_mode and leaves the permission and special bits.
  // 0640 differs from the 0644 a new file commonly gets, so a file created afresh without copying
  // the mode would be noticed.
  EXPECT_EQ(Lstat(In(dir, "real.htm")).st_mode & 07777, 0640u);
  EXPECT_EQ(FolderNames(dir), "doc.htm, real.htm");
}

TEST(ReplaceFileContents, ALinkToNoFileCreatesTheFileItNames) {
  const QString dir = MakeTempFolder(QStringLiteral("dangling"));
  const QString path = PrepareTarget(dir, Target::kDanglingLink);
  // The save follows the link although nothing is there yet: real.htm is created beside it and the
  // link stays a link.
  EXPECT_EQ(ReplaceFileContents(path, kOld), QString());
  EXPECT_TRUE(S_ISLNK(Lstat(path).st_mode));
  EXPECT_EQ(FileBytes(In(dir, "real.htm")), Std(kOld));
}

TEST(ReplaceFileContents, AHardLinkedFileStaysOneFile) {
  const QString dir = MakeTempFolder(QStringLiteral("hardlink"));
  const QString path = PrepareTarget(dir, Target::kHardLink);
  const QByteArray bytes = DocumentBytes(1000);
  EXPECT_EQ(ReplaceFileContents(path, bytes), QString());
  // Written under one name and read under the other. Had a new file been renamed over doc.htm,
  // other.htm would still hold the old contents and the link count of doc.htm would be 1.
  EXPECT_EQ(FileBytes(In(dir, "other.htm")), Std(bytes));
  EXPECT_EQ(Lstat(path).st_nlink, 2u);
}

TEST(ReplaceFileContents, TheModeIsKept) {
  const QString dir = MakeTempFolder(QStringLiteral("mode"));
  const QString path = In(dir, "doc.htm");
  ASSERT_TRUE(WriteBytes(path, kOld));
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  EXPECT_EQ(ReplaceFileContents(path, DocumentBytes(200)), QString());
  EXPECT_EQ(Lstat(path).st_mode & 07777, 0640u);
}

TEST(ReplaceFileContents, OwnerGroupAndSetgidBitAreKept) {
  if (!RunningAsRoot()) GTEST_SKIP() << "giving a file to another owner needs root";
  const QString dir = MakeTempFolder(QStringLiteral("owner"));
  const QString path = In(dir, "doc.htm");
  ASSERT_TRUE(WriteBytes(path, kOld));
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 1234, 4321), 0);
  // The mode is set after the owner because a change of owner can clear the setgid bit. 02640 is
  // that bit, 02000, plus the permissions 0640.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 02640), 0);
  EXPECT_EQ(ReplaceFileContents(path, DocumentBytes(300)), QString());
  const struct stat st = Lstat(path);
  // Writing to a file or giving it to another owner may drop the setgid bit, so a save has to keep
  // it as well as the plain permissions.
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 4321u);
  EXPECT_EQ(FileBytes(path), Std(DocumentBytes(300)));
}

TEST(CopyFileReplacing, CopiesAndReplacesAnExistingTarget) {
  const QString dir = MakeTempFolder(QStringLiteral("copy"));
  const QByteArray picture = ReadBytes(FixturePath(QStringLiteral("invalid_utf8.txt")));
  ASSERT_TRUE(WriteBytes(In(dir, "picture.gif"), picture));
  EXPECT_TRUE(CopyFileReplacing(In(dir, "picture.gif"), In(dir, "copy.gif")));
  EXPECT_EQ(FileBytes(In(dir, "copy.gif")), Std(picture));
  ASSERT_TRUE(WriteBytes(In(dir, "old.gif"), DocumentBytes(5000)));
  // A mode unlike the usual one shows below that a replaced target keeps its own permissions and
  // does not take those of the source.
  ASSERT_EQ(::chmod(QFile::encodeName(In(dir, "old.gif")).constData(), 0640), 0);
  EXPECT_TRUE(CopyFileReplacing(In(dir, "picture.gif"), In(dir, "old.gif")));
  EXPECT_EQ(FileBytes(In(dir, "old.gif")), Std(picture));
  EXPECT_EQ(Lstat(In(dir, "old.gif")).st_mode & 07777, 0640u);
  // The source is read only, so its bytes must be the same after both copies.
  EXPECT_EQ(FileBytes(In(dir, "picture.gif")), Std(picture));
  EXPECT_EQ(FolderNames(dir), "copy.gif, old.gif, picture.gif");
}

TEST(CopyFileReplacing, ACopyOntoTheSameFileTouchesNothing) {
  const QString dir = MakeTempFolder(QStringLiteral("copy-self"));
  const QString source = In(dir, "picture.gif");
  const QByteArray picture = DocumentBytes(3000);
  ASSERT_TRUE(WriteBytes(source, picture));
  ASSERT_TRUE(QFile::link(QStringLiteral("picture.gif"), In(dir, "link.gif")));
  ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(In(dir, "hard.gif")).constData()),
            0);
  // Access and modification times are set far in the past, so that even a rewrite with identical
  // bytes shows in the modification time.
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), past, 0), 0);
  const struct stat before = Lstat(source);
  // Four ways to name one file: the same path, a symbolic link, a hard link and a path with "/./"
  // in it. Comparing path strings would catch only the first. Each pair is tried in both
  // directions, and a copy with nothing to do counts as success.
  for (const QString& target :
       {source, In(dir, "link.gif"), In(dir, "hard.gif"), dir + QStringLiteral("/./picture.gif")}) {
    EXPECT_TRUE(CopyFileReplacing(source, target)) << target.toStdString();
    EXPECT_TRUE(CopyFileReplacing(target, source)) << target.toStdString();
  }
  const struct stat after = Lstat(source);
  // An unchanged inode number means the file was not replaced by a new one; an unchanged time
  // means it was not written in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(FileBytes(source), Std(picture));
  EXPECT_TRUE(S_ISLNK(Lstat(In(dir, "link.gif")).st_mode));
  EXPECT_EQ(FolderNames(dir), "hard.gif, link.gif, picture.gif");
}

TEST(CopyFileReplacing, AFailedCopyLeavesAnExistingTargetIntact) {
  const QString dir = MakeTempFolder(QStringLiteral("copy-fail"));
  ASSERT_TRUE(WriteBytes(In(dir, "big.gif"), DocumentBytes(60000)));
  ASSERT_TRUE(WriteBytes(In(dir, "target.gif"), kOld));
  const std::string before = FolderNames(dir);
  // Starts as true so that the check below passes only if the call really returned false.
  bool copied = true;
  {
    FileSizeLimit full(8192);
    // The source of 60000 bytes is well past the limit of 8192, so the copy fails partway, and the
    // old target has to survive that.
    copied = CopyFileReplacing(In(dir, "big.gif"), In(dir, "target.gif"));
  }
  EXPECT_FALSE(copied);
  // A missing source must be noticed before the target is touched: target.gif still has to hold
  // kOld afterwards.
  EXPECT_FALSE(CopyFileReplacing(In(dir, "missing.gif"), In(dir, "target.gif")));
  EXPECT_EQ(FileBytes(In(dir, "target.gif")), Std(kOld));
  EXPECT_EQ(FileBytes(In(dir, "big.gif")), Std(DocumentBytes(60000)));
  EXPECT_EQ(FolderNames(dir), before);
}

TEST(CopyFileReplacing, FoldersAndPipesAreRefusedWithoutWaiting) {
  const QString dir = MakeTempFolder(QStringLiteral("copy-odd"));
  ASSERT_TRUE(WriteBytes(In(dir, "picture.gif"), kOld));
  ASSERT_EQ(::mkdir(QFile::encodeName(In(dir, "folder.gif")).constData(), 0755), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(In(dir, "pipe.gif")).constData(), 0644), 0);
  // The odd file is first the target and then the source. A pipe can block in either role, waiting
  // for a reader or for a writer, so both have to be refused without such an open.
  EXPECT_FALSE(CopyFileReplacing(In(dir, "picture.gif"), In(dir, "folder.gif")));
  EXPECT_FALSE(CopyFileReplacing(In(dir, "picture.gif"), In(dir, "pipe.gif")));
  EXPECT_FALSE(CopyFileReplacing(In(dir, "pipe.gif"), In(dir, "new.gif")));
  EXPECT_FALSE(CopyFileReplacing(In(dir, "folder.gif"), In(dir, "new.gif")));
  EXPECT_TRUE(S_ISDIR(Lstat(In(dir, "folder.gif")).st_mode));
  EXPECT_TRUE(S_ISFIFO(Lstat(In(dir, "pipe.gif")).st_mode));
  // new.gif is absent from the list: a refused source leaves no empty target behind.
  EXPECT_EQ(FolderNames(dir), "folder.gif, picture.gif, pipe.gif");
}
