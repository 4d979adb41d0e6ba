// Open, Save and Save As as the user meets them in the main window.
#include <glib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/recent_documents.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

// An unreadable file gives a marker text rather than an empty array, so a missing file can't pass
// for an empty one in a comparison.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The assertion sits in a helper, so a failed open ends only this function and the test carries
// on. Opening with WriteOnly replaces what the file held, and the bytes are flushed when the QFile
// goes out of scope, before the program reads the path.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Whether the recent documents list holds the file, as GLib reads it back,
// once the program's writer has written what it was given.
bool RecentListHolds(const QString& path) {
  platform::FinishRecentDocuments();
  const QByteArray xbel = qgetenv("XDG_DATA_HOME") + "/recently-used.xbel";
  GBookmarkFile* bookmarks = g_bookmark_file_new();
  bool holds = false;
  // A list that is missing or can't be parsed counts as not holding the file. Entries are keyed by
  // URI, so the path is converted first; the string GLib returns belongs to the caller and is
  // released here.
  if (g_bookmark_file_load_from_file(bookmarks, xbel.constData(), nullptr)) {
    gchar* uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
    holds = g_bookmark_file_has_item(bookmarks, uri);
    g_free(uri);
  }
  g_bookmark_file_free(bookmarks);
  return holds;
}

// Each test begins with one new document in the main window and a folder of its own. A successful
// Open therefore brings the document count to 2, and a refused one leaves it at 1.
class DocumentFilesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
    folder = MakeTempFolder(QStringLiteral("docs"));
  }
  // The path is queued before the click because the scripted services answer the file dialog from
  // that queue while the menu command runs.
  void Open(const QString& path) {
    services.QueueFile(path);
    Click(QStringLiteral("mnuFileOpen"));
  }
  QString folder;
};

// The limit is inclusive: 65000 bytes open and one more is refused. The text is plain ASCII, so
// the character count checked below equals the byte count.
TEST_F(DocumentFilesTest, AFileOf65000BytesOpensAndOneOf65001IsRefused) {
  const QString fits = folder + QStringLiteral("/fits.htm");
  const QString tooLong = folder + QStringLiteral("/toolong.htm");
  WriteBytes(fits, QByteArray(65000, 'a'));
  WriteBytes(tooLong, QByteArray(65001, 'a'));
  Open(fits);
  ASSERT_EQ(Main().Documents().size(), 2u);
  EXPECT_EQ(ActiveText().size(), 65000);
  EXPECT_EQ(Active()->Caption(), fits);
  // A Tag of "0" marks a document without unsaved changes and "1" one that has them.
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  Open(tooLong);
  // The count stays at 2, the start-up document and the one that fitted, so the refused file
  // leaves no empty window behind.
  EXPECT_EQ(Main().Documents().size(), 2u);
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("Unexpected Error"));
  EXPECT_EQ(services.Boxes()[0].style, 0);
  EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));
}

TEST_F(DocumentFilesTest, AFileHoldingMoreThanItsLengthSaysIsRefusedAsTooLong) {
  // The process's memory map gives its length as 0 and holds several hundred
  // kilobytes.
  const QString smaps = QStringLiteral("/proc/self/smaps");
  // The case depends on a file whose stated length is 0 although reading it gives more. Where the
  // system has no such file the test is skipped, since a length check alone would then be enough
  // to refuse it.
  if (!QFileInfo(smaps).isFile() || QFileInfo(smaps).size() != 0) GTEST_SKIP() << "no /proc/self/smaps here";
  Open(smaps);
  EXPECT_EQ(Main().Documents().size(), 1u);
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("Unexpected Error"));
  EXPECT_EQ(services.Boxes()[0].style, 0);
  // A file that failed to open must not be offered among the recent documents.
  EXPECT_TRUE(services.CallsOf(QStringLiteral("AddToRecentDocuments")).empty());
}

TEST_F(DocumentFilesTest, ANameOfNoExistingFileGivesUnexpectedError) {
  Open(folder + QStringLiteral("/missing.htm"));
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("Unexpected Error"));
  EXPECT_TRUE(services.CallsOf(QStringLiteral("AddToRecentDocuments")).empty());
}

TEST_F(DocumentFilesTest, OpenUsesTheFilterAndTitleAndMovesTheCurrentDirectory) {
  const QString path = folder + QStringLiteral("/page.htm");
  WriteBytes(path, "<P>");
  Open(path);
  const auto open = services.CallsOf(QStringLiteral("ShowOpen"));
  ASSERT_EQ(open.size(), 1u);
  // The open dialog starts without a file name, whereas Save As offers the document's caption.
  EXPECT_EQ(open[0].text, QString());
  EXPECT_EQ(open[0].title, QStringLiteral("Dr. Vosk's Quillo"));
  EXPECT_EQ(Main().cmDialog().Filter,
            QStringLiteral("HTML Files (*.htm)|*.htm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"));
  // The current directory belongs to the whole process, so choosing a file moves it for everything
  // that resolves relative paths afterwards.
  EXPECT_EQ(QDir::currentPath(), folder);
  // Opening the same file twice gives two windows with the same caption.
  Open(path);
  // One document from start-up plus two opens make three; indexes 1 and 2 are the two windows on
  // the same file.
  EXPECT_EQ(Main().Documents().size(), 3u);
  EXPECT_EQ(Main().Documents()[1]->Caption(), Main().Documents()[2]->Caption());
}

TEST_F(DocumentFilesTest, AfterOpenTheRecentDocumentsListHoldsThePath) {
  const QString path = folder + QStringLiteral("/recent.htm");
  WriteBytes(path, "<P>");
  Open(path);
  ASSERT_EQ(Main().Documents().size(), 2u);
  EXPECT_TRUE(RecentListHolds(path));
}

TEST_F(DocumentFilesTest, AnEmptyFileOpensAsAnEmptyUnchangedDocument) {
  const QString path = folder + QStringLiteral("/empty.txt");
  WriteBytes(path, QByteArray());
  Open(path);
  EXPECT_EQ(ActiveText(), QString());
  EXPECT_EQ(Active()->Caption(), path);
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
}

TEST_F(DocumentFilesTest, OpenThenSaveGivesTheFileBackByteForByte) {
  // The length is passed explicitly because the text holds a NUL, at which a plain C string would
  // end. The 55 also takes in the literal's own terminator, so the file ends with a zero byte too.
  // Mixed line ends and invalid UTF-8 are there because a conversion to text and back could alter
  // them.
  const QByteArray bytes("line one\r\nline two\nline three\rNUL\0here \xff\xfe bad \xc3 utf8\r\n", 55);
  const QString path = folder + QStringLiteral("/mixed.htm");
  WriteBytes(path, bytes);
  Open(path);
  // Save writes nothing for an unchanged document that has a path, so without this the comparison
  // would pass on the untouched file.
  Active()->Tag = QStringLiteral("1");
  Click(QStringLiteral("mnuFileSave"));
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_TRUE(services.Boxes().empty());

  // An edit goes in and everything else stays.
  platform::TextBox* box = Active()->txtDocument();
  box->SetSelStart(0);
  box->SetSelLength(4);
  Main().SpliceIntoActiveDocument(QStringLiteral("LINE"), editor::SpliceForm::Replace);
  // The Tag is not set by hand this time: the splice itself has to mark the document as changed
  // for the edit to reach the file.
  Click(QStringLiteral("mnuFileSave"));
  QByteArray edited = bytes;
  edited.replace(0, 4, "LINE");
  EXPECT_EQ(ReadBytes(path), edited);
}

// Characters that a UTF-8 conversion can lose or miscount: a byte-order mark
// (dropped by QString::fromUtf8 when it starts the bytes) and the two
// non-characters U+FFFE and U+FFFF (three invalid bytes to Scintilla).
struct SpecialCharacterCase {
  const char* name;
  QByteArray file;
  // A byte-order mark counts as one character here though it takes three bytes in the file. In the
  // first case the mark, "<P>" and "first" make 1 + 3 + 5 = 9, the caret position after "first",
  // which is byte 11.
  int selStart;        // in characters
  int selLength;
  QByteArray selected;  // what SelText holds, as UTF-8
  QByteArray saved;     // the file after Bold and Save
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const SpecialCharacterCase& c, std::ostream* os) { *os << c.name; }

class SpecialCharacterFiles : public DocumentFilesTest,
                              public ::testing::WithParamInterface<SpecialCharacterCase> {};

TEST_P(SpecialCharacterFiles, BoldLandsWhereTheCaretStandsAndSaveKeepsEveryByte) {
  const SpecialCharacterCase& c = GetParam();
  const QString path = folder + QStringLiteral("/special.htm");
  WriteBytes(path, c.file);
  Open(path);
  platform::TextBox* box = Active()->txtDocument();
  // ConvertInitialBom keeps a leading byte-order mark as a character. Without it the expected text
  // would be one character short and every position after it would be off by one.
  const QString text =
      QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom).decode(c.file);
  EXPECT_EQ(box->Text(), text);
  box->SetSelStart(c.selStart);
  box->SetSelLength(c.selLength);
  EXPECT_EQ(box->SelStart(), c.selStart);
  EXPECT_EQ(box->SelLength(), c.selLength);
  EXPECT_EQ(box->SelText().toUtf8(), c.selected);
  // Every position agrees with the text: the caret after n characters has
  // the first n characters before it.
  for (int pos = 0; pos <= text.size(); ++pos) {
    // Selecting from 0 checks how a length maps to the text, and the bare caret below checks how a
    // start position does. A miscounted character shows up at the first position behind it.
    box->SetSelStart(0);
    box->SetSelLength(pos);
    ASSERT_EQ(box->SelText(), text.left(pos)) << "at " << pos;
    box->SetSelStart(pos);
    ASSERT_EQ(box->SelStart(), pos);
  }
  // The loop has moved the caret, so the case's own selection is put back before the command. With
  // an empty selection Bold inserts "<B></B>" at the caret; otherwise it wraps the selected
  // characters.
  box->SetSelStart(c.selStart);
  box->SetSelLength(c.selLength);
  Click(QStringLiteral("mnuFormatFontBold"));
  Click(QStringLiteral("mnuFileSave"));
  EXPECT_TRUE(services.Boxes().empty());
  EXPECT_EQ(ReadBytes(path), c.saved);
}

// Some literals are split after an escape, as in "\xBF" "ab", because a hexadecimal escape takes
// in every hex digit that follows and would swallow the letters a and b. A following "<", "t" or
// "y" needs no split. The case names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SpecialCharacterFiles,
    ::testing::Values(
        SpecialCharacterCase{"ByteOrderMarkAtTheStart", "\xEF\xBB\xBF<P>first\r\nsecond\r\n", 9, 0, "",
                             "\xEF\xBB\xBF<P>first<B></B>\r\nsecond\r\n"},
        SpecialCharacterCase{"ByteOrderMarkInTheMiddle", "one\r\n\xEF\xBB\xBFtwo\r\n", 9, 0, "",
                             "one\r\n\xEF\xBB\xBFtwo<B></B>\r\n"},
        SpecialCharacterCase{"ByteOrderMarkSelected", "\xEF\xBB\xBF" "ab\r\n", 0, 3, "\xEF\xBB\xBF" "ab",
                             "<B>\xEF\xBB\xBF" "ab</B>\r\n"},
        SpecialCharacterCase{"ByteOrderMarkSelectedInTheMiddle", "x\xEF\xBB\xBFy", 1, 2, "\xEF\xBB\xBFy",
                             "x<B>\xEF\xBB\xBFy</B>"},
        SpecialCharacterCase{"NonCharacterFffe", "a\xEF\xBF\xBE" "b\r\nc\xEF\xBF\xBE", 2, 1, "b",
                             "a\xEF\xBF\xBE<B>b</B>\r\nc\xEF\xBF\xBE"},
        SpecialCharacterCase{"NonCharacterFfff", "\xEF\xBF\xBF\xEF\xBF\xBF" "ab\r\n", 1, 2, "\xEF\xBF\xBF" "a",
                             "\xEF\xBF\xBF<B>\xEF\xBF\xBF" "a</B>b\r\n"}),
    [](const ::testing::TestParamInfo<SpecialCharacterCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(DocumentFilesTest, SaveOfANewDocumentGoesThroughSaveAsUnderExactlyTheTypedName) {
  Active()->txtDocument()->SetText(QStringLiteral("<B>hi</B>"));
  const QString path = folder + QStringLiteral("/noextension");
  services.QueueFile(path);
  Click(QStringLiteral("mnuFileSave"));
  const auto save = services.CallsOf(QStringLiteral("ShowSave"));
  ASSERT_EQ(save.size(), 1u);
  EXPECT_EQ(save[0].text, QStringLiteral("[Untitled]"));
  EXPECT_EQ(save[0].style, 82);
  // The dialog was shown with 82, yet Flags reads 0 once the save is over. Open uses the same
  // dialog object, so the value must not linger there; the cancelled Save As below checks the
  // same.
  EXPECT_EQ(Main().cmDialog().Flags, 0);
  // No extension is added to the typed name.
  EXPECT_EQ(ReadBytes(path), QByteArray("<B>hi</B>"));
  EXPECT_EQ(Active()->Caption(), path);
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_EQ(QDir::currentPath(), folder);

  EXPECT_TRUE(RecentListHolds(path));

  // Save As of a document with a path starts with that path.
  services.QueueFileCancel();
  Click(QStringLiteral("mnuFileSaveAs"));
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowSave")).back().text, path);
  EXPECT_EQ(Main().cmDialog().Flags, 0);
}

TEST_F(DocumentFilesTest, ACancelledSaveAsChangesNothing) {
  Active()->txtDocument()->SetText(QStringLiteral("x"));
  services.QueueFileCancel();
  Click(QStringLiteral("mnuFileSave"));
  EXPECT_EQ(Active()->Caption(), QStringLiteral("[Untitled]"));
  // Setting the text marked the document as changed, and cancelling must not clear that mark.
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
  EXPECT_TRUE(services.CallsOf(QStringLiteral("AddToRecentDocuments")).empty());
}

TEST_F(DocumentFilesTest, SaveOfAnUnchangedDocumentWithAPathWritesNothing) {
  const QString path = folder + QStringLiteral("/page.htm");
  WriteBytes(path, "on disk");
  Open(path);
  // The file now differs from the document's text, so a needless write by Save would show as "on
  // disk" coming back.
  WriteBytes(path, "changed elsewhere");
  Click(QStringLiteral("mnuFileSave"));
  EXPECT_EQ(ReadBytes(path), QByteArray("changed elsewhere"));
}

TEST_F(DocumentFilesTest, AFailedWriteShowsTheSystemsErrorAndTheDocumentStaysChanged) {
  Active()->txtDocument()->SetText(QStringLiteral("precious"));
  const QString path = folder + QStringLiteral("/no/such/folder/page.htm");
  services.QueueFile(path);
  Click(QStringLiteral("mnuFileSaveAs"));
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_FALSE(services.Boxes()[0].text.isEmpty());
  // The expected words are the English system message, so the test relies on messages in that
  // language.
  EXPECT_TRUE(services.Boxes()[0].text.contains(QStringLiteral("No such file or directory")))
      << services.Boxes()[0].text.toStdString();
  EXPECT_EQ(services.Boxes()[0].style, 48);
  EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));
  // The caption is the chosen name, the document is still changed, and so
  // closing it asks.
  EXPECT_EQ(Active()->Caption(), path);
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
  // The answer is queued before the close asks its question. Cancel keeps the document open, which
  // gives a second box and a count still at 1.
  services.QueueMsgBox(platform::vbCancel);
  Click(QStringLiteral("mnuFileClose"));
  EXPECT_EQ(services.Boxes().size(), 2u);
  EXPECT_EQ(Main().Documents().size(), 1u);
}

TEST_F(DocumentFilesTest, AFolderInPlaceOfTheFileIsLeftAsItWas) {
  const QString path = folder + QStringLiteral("/a-folder");
  // The folder is given a subfolder so that the checks below also notice a loss of its contents.
  ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
  Active()->txtDocument()->SetText(QStringLiteral("text"));
  services.QueueFile(path);
  Click(QStringLiteral("mnuFileSaveAs"));
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
  EXPECT_EQ(Active()->Tag, QStringLiteral("1"));
}

TEST_F(DocumentFilesTest, SaveAsIntoAnotherFolderMovesTheCurrentDirectoryAndALaterOpenMovesItAgain) {
  const QString other = MakeTempFolder(QStringLiteral("other"));
  services.QueueFile(folder + QStringLiteral("/saved.htm"));
  Click(QStringLiteral("mnuFileSaveAs"));
  EXPECT_EQ(QDir::currentPath(), folder);
  const QString elsewhere = other + QStringLiteral("/opened.htm");
  WriteBytes(elsewhere, "x");
  Open(elsewhere);
  EXPECT_EQ(QDir::currentPath(), other);
  // Save without a dialog does not move it.
  Main().Documents()[0]->txtDocument()->SetText(QStringLiteral("again"));
  // This document's path lies in the first folder while the current directory is the other one, so
  // a Save that moved the directory would be seen. The new text makes it a changed document, and
  // it is saved directly because the file opened last is the active one.
  Main().SaveDocument(*Main().Documents()[0]);
  EXPECT_EQ(QDir::currentPath(), other);
}

}  // namespace
