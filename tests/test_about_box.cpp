// The about box, and the read-only registry hive it finds the system
// information tool through.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <stdexcept>

#include "editor/about_form.h"
#include "editor/main_window.h"
#include "platform/qt_services.h"
#include "platform/registry_hive.h"
#include "platform/twips.h"
#include "tests/support/app_test.h"
#include "tests/support/registry_files.h"
#include "tests/support/test_paths.h"

// QStrings as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace testing_support;
using namespace platform;

namespace {

QString Hive(const char* name) { return FixturePath(QStringLiteral("registry/") + QLatin1String(name)); }

// Points the program's hive at a file for one test.
class HivePath {
 public:
  // The old path is read in the initialiser, before the body replaces it. Two of these in one
  // scope unwind in reverse order, so the path from before the first is back at the end.
  explicit HivePath(const QString& path) : old_(RegistryHivePath()) { SetRegistryHivePath(path); }
  ~HivePath() { SetRegistryHivePath(old_); }

 private:
  QString old_;
};

// A hive file written by the test, for places that name its own folders.
QString WriteHive(const QString& name, const QString& body) {
  // Each call gets a folder of its own, so hives of the same name in one test do not overwrite
  // each other. The body holds keys and values only, as the header is put before it here. The file
  // is closed when this function returns, before a caller can read it.
  const QString path = MakeTempFolder(QStringLiteral("hive")) + QLatin1Char('/') + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArrayLiteral("REGEDIT4\r\n\r\n") + body.toUtf8());
  return path;
}

// Quoted strings in an export file write a backslash as two, so a\b must go in as a\\b to be read
// back unchanged.
QString Escaped(QString text) { return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")); }

// The tool is an empty file: the scripted services only record what would be started, so its being
// there is enough.
QString FolderWithTool(const QString& name) {
  const QString folder = MakeTempFolder(name);
  QFile tool(folder + QStringLiteral("/MSINFO32.EXE"));
  EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
  return folder;
}

// The two places the tool is looked for. Under this key the value PATH holds the tool's whole
// path; under the next one MSINFO holds only the folder it lies in.
constexpr const char* kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

TEST(RegistryHive, OpenAndQueryAnswerWithTheRegistrysCodesTypesAndRawBytes) {
  HivePath hive(Hive("string_with_nul.reg"));
  // Starts as a value other than 0, so that the check after the failed open proves the handle was
  // cleared and not just left alone.
  HKEY key = 0xDEAD;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, 0u);
  // The hive is read only: a request for write rights is refused.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPathKey, 0, 0x2003F, &key), ERROR_ACCESS_DENIED);
  // Written in another case than kPathKey on purpose: key names compare without case, and so do
  // value names, as "path" below shows.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\MICROSOFT\\shared tools\\msinfo", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  ASSERT_NE(key, 0u);

  std::uint32_t type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // Without a buffer the query only reports the type and the size needed.
  ASSERT_EQ(RegQueryValueEx(key, "path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 19u);  // the text and its NUL

  // Four bytes cannot hold the 19 of the value: the call must leave them untouched and report the
  // size needed, so that a caller can try again with a larger buffer.
  char small[4] = {'k', 'e', 'e', 'p'};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "PATH", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 19u);
  EXPECT_EQ(QByteArray(small, 4), QByteArray("keep"));

  QByteArray buffer(32, 'x');
  size = 32;
  ASSERT_EQ(RegQueryValueEx(key, "PATH", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
  // The length is given because the text ends in a NUL that counts: 18 characters and the NUL make
  // 19. The x's that fill the buffer beforehand would show a NUL that was never written.
  EXPECT_EQ(buffer.left(size), QByteArray("/opt/tools/sysinfo\0", 19));

  std::uint32_t reserved = 0;
  EXPECT_EQ(RegQueryValueEx(key, "PATH", &reserved, &type, buffer.data(), &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is no longer valid, neither for a second close nor for the query that follows.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueEx(key, "PATH", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(0), ERROR_INVALID_HANDLE);

  // A double word comes as its four bytes, lowest first.
  HivePath dwords(Hive("dword_values.reg"));
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPathKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  // The size goes both ways: it holds the buffer's room on entry and the bytes used on return, so
  // it is set anew before a query.
  size = 32;
  ASSERT_EQ(RegQueryValueEx(key, "PATH", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  // The number is 0x0012AB34, stored as 34 AB 12 00. The length 4 is given because the last byte
  // is zero and would otherwise end the literal early.
  EXPECT_EQ(buffer.left(size), QByteArray("\x34\xab\x12\x00", 4));
  RegCloseKey(key);
}

TEST(RegistryHive, AMissingFileOrOneThatIsNoExportFileHoldsNoKeys) {
  // A pipe in the hive's place counts as no file, without waiting for a
  // writer.
  const QString pipe = MakeTempFolder(QStringLiteral("pipe")) + QStringLiteral("/registry.reg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  // Four ways to have no usable hive: no file, a file without the export header's form, a folder
  // and a pipe. Each must look like an empty registry and not like a failure of its own.
  for (const QString& path : {Hive("no_such_file.reg"), Hive("not_a_hive.reg"), QDir::currentPath(), pipe}) {
    HivePath hive(path);
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPathKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << path.toStdString();
    // The root key itself is always there.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
  }
}

TEST(RegistryHive, ReadsTheExportFormatWithItsEscapesRemovalsAndContinuations) {
  const RegistryHive hive = RegistryHive::FromFile(Hive("syntax.reg"));
  const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillo Tests");
  // Gives a null pointer for a value that is not there, so the tests for "Gone" and "Broken"
  // compare with nullptr.
  auto value = [&](const char* name) { return hive.Value(key, QString::fromLatin1(name)); };
  // The empty name is the key's default value. This is an ASSERT because the next line reads
  // through the pointer.
  ASSERT_NE(value(""), nullptr);
  EXPECT_EQ(value("")->data, QByteArray("default text\0", 13));
  EXPECT_EQ(value("Quoted")->data, QByteArray("say \"hi\" C:\\dir\0", 16));
  EXPECT_EQ(value("Bytes")->type, REG_BINARY);
  EXPECT_EQ(value("Bytes")->data, QByteArray("\x01\x02\x03\x04", 4));
  EXPECT_EQ(value("Gone"), nullptr);
  EXPECT_EQ(value("KEPT")->data, QByteArray("second\0", 7));  // names compare without case
  EXPECT_EQ(value("Broken"), nullptr);
  EXPECT_EQ(value("Binary")->type, 11u);
  EXPECT_EQ(value("Binary")->data.size(), 8);
  EXPECT_TRUE(hive.HasKey(QStringLiteral("hkey_local_machine\\software")));
  EXPECT_FALSE(hive.HasKey(key + QStringLiteral("\\Removed")));
  // Removing a key takes the keys below it as well.
  EXPECT_FALSE(hive.HasKey(key + QStringLiteral("\\Removed\\Deep")));
  EXPECT_FALSE(hive.HasKey(QStringLiteral("NOT_A_ROOT\\Key")));

  // Another root's keys are reached only through that root.
  HivePath path(Hive("syntax.reg"));
  HKEY handle = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Elsewhere", 0, KEY_READ, &handle), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Elsewhere", 0, KEY_READ, &handle), ERROR_SUCCESS);
  RegCloseKey(handle);
  // A key opens below an open key as well.
  HKEY software = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyEx(software, "Quillo Tests", 0, KEY_READ, &handle), ERROR_SUCCESS);
  std::uint32_t size = 0;
  EXPECT_EQ(RegQueryValueEx(handle, "Bytes", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  RegCloseKey(handle);
  RegCloseKey(software);
}

TEST(RegistryHive, AMegabyteOfNestedKeysOrOfRemovalsReadsRight) {
  // The time these take is measured in bench_readers.
  constexpr qsizetype kMegabyte = 1024 * 1024;
  const QString tool = QStringLiteral("HKEY_LOCAL_MACHINE\\") + QLatin1String(kPathKey);
  // A string value's bytes include the closing NUL, so it is added to the path before comparing.
  const QByteArray toolPath = QByteArray(registry_files::kToolPath) + '\0';

  const RegistryHive nested = RegistryHive::Parse(registry_files::Nested(kMegabyte));
  const QString deep = QString::fromLatin1(registry_files::NestedKey(kMegabyte));
  // Makes sure the file really is as deep as meant: 57 characters of the tool's key and 524188
  // levels of two make 1048433, well above the bound of 1047576.
  EXPECT_GT(deep.size(), kMegabyte - 1000);
  EXPECT_TRUE(nested.HasKey(deep));
  // Without its last "\a" the path names the parent, which has no line of its own in the file and
  // exists only because a deeper key does. One level more than the file holds must not be found.
  EXPECT_TRUE(nested.HasKey(deep.chopped(2)));
  EXPECT_FALSE(nested.HasKey(deep + QStringLiteral("\\a")));
  ASSERT_NE(nested.Value(deep, QStringLiteral("Deep")), nullptr);
  EXPECT_EQ(nested.Value(deep, QStringLiteral("Deep"))->data, QByteArray("bottom\0", 7));
  ASSERT_NE(nested.Value(tool, QStringLiteral("PATH")), nullptr);
  EXPECT_EQ(nested.Value(tool, QStringLiteral("PATH"))->data, toolPath);

  const RegistryHive removals = RegistryHive::Parse(registry_files::Removals(kMegabyte));
  const auto key = [](int n) { return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Keys\\Key %1").arg(n); };
  // Multiples of 1000 are the kept ones, and 9000 is the last of them in a megabyte: a key with
  // its value and removal line takes about 107 bytes, so the numbers end before 10000.
  for (int kept : {0, 1000, 9000}) {
    EXPECT_TRUE(removals.HasKey(key(kept))) << kept;
    ASSERT_NE(removals.Value(key(kept), QStringLiteral("Value")), nullptr) << kept;
    EXPECT_EQ(removals.Value(key(kept), QStringLiteral("Value"))->data, QByteArray::number(kept) + '\0');
  }
  for (int gone : {1, 999, 1001, 12345}) EXPECT_FALSE(removals.HasKey(key(gone))) << gone;
  // No line names this key itself; it exists as the parent of the numbered keys and must outlive
  // the removal of nearly all of them.
  EXPECT_TRUE(removals.HasKey(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Keys")));
  // The tool's key stands last in this file, so finding it shows that the reader got through all
  // the removals before it.
  EXPECT_EQ(removals.Value(tool, QStringLiteral("PATH"))->data, toolPath);
}

TEST(RegistryHive, AVersionFiveFileKeepsItsStringsWideAndGivesThemNarrow) {
  const RegistryHive hive = RegistryHive::FromFile(Hive("version5.reg"));
  EXPECT_TRUE(hive.WideStrings());
  const RegistryValue* wide = hive.Value(QStringLiteral("HKEY_LOCAL_MACHINE\\") + QLatin1String(kPathKey),
                                         QStringLiteral("Wide"));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->type, REG_EXPAND_SZ);
  // "/opt" and its NUL are five characters of two bytes each in the hive. The query further down
  // gives the same text in one byte per character, so five bytes.
  EXPECT_EQ(wide->data.size(), 10);

  HivePath path(Hive("version5.reg"));
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPathKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  QByteArray buffer(64, '\0');
  std::uint32_t type = 0, size = 64;
  ASSERT_EQ(RegQueryValueEx(key, "Wide", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(buffer.left(size), QByteArray("/opt\0", 5));
  RegCloseKey(key);
}

// GetKeyValue over each case the about box meets.
TEST(GetKeyValue, DecodesEachKindOfValueTheToolsPlacesCanHold) {
  // Each row names a hive, a value and the text the caller's string holds on entry. "junk" shows
  // that a failed lookup empties that string, while "kept" shows that an expandable string counts
  // as found and leaves it alone. Double words are expected as hex byte by byte from the top,
  // without padding and without a zero top byte: 34 AB 12 00 gives &h12AB34. The longest value
  // allowed is 1024 bytes: a slash, 1022 letters and the NUL.
  struct Case {
    const char* name;
    const char* hive;
    const char* key;
    const char* value;
    const char* entry;  // KeyVal on entry
    bool found;
    QString expected;
  } cases[] = {
      {"no value", "no_value.reg", kPathKey, "PATH", "junk", false, QString()},
      {"a missing file", "no_such_file.reg", kPathKey, "PATH", "junk", false, QString()},
      {"only the second place: the first", "second_place.reg", kPathKey, "PATH", "", false, QString()},
      {"only the second place: the second", "second_place.reg", kFolderKey, "MSINFO", "", true,
       QStringLiteral("/opt/tools")},
      {"an expandable string", "expand_string.reg", kPathKey, "PATH", "", true, QString()},
      {"an expandable string keeps the entry", "expand_string.reg", kPathKey, "PATH", "kept", true,
       QStringLiteral("kept")},
      {"a string with its final NUL", "string_with_nul.reg", kPathKey, "PATH", "", true,
       QStringLiteral("/opt/tools/sysinfo")},
      {"a string without a final NUL", "string_without_nul.reg", kPathKey, "PATH", "", true,
       QStringLiteral("/opt/sys")},
      {"a double word whose top byte is zero", "dword_values.reg", kPathKey, "PATH", "", true,
       QStringLiteral("&h12AB34")},
      {"a double word with all four bytes", "dword_values.reg", kPathKey, "Full", "", true,
       QStringLiteral("&h12345678")},
      {"a double word's zero bytes", "dword_values.reg", kPathKey, "Small", "", true, QStringLiteral("&h001F")},
      {"a double word of zero", "dword_values.reg", kPathKey, "Zero", "", true, QStringLiteral("&h000")},
      {"a double word after the entry's text", "dword_values.reg", kPathKey, "PATH", "x", true,
       QStringLiteral("&hx12AB34")},
      {"a value over 1024 bytes", "long_value.reg", kPathKey, "PATH", "junk", false, QString()},
      {"a value of exactly 1024 bytes", "long_value.reg", kPathKey, "Exactly1024", "", true,
       QLatin1Char('/') + QString(1022, QLatin1Char('b'))},
      {"a wide string", "version5.reg", kPathKey, "PATH", "", true, QStringLiteral("/opt/caf\u00e9/sysinfo")},
      {"a wide file's double word", "version5.reg", kPathKey, "Count", "", true, QStringLiteral("&h012")},
  };
  for (const Case& c : cases) {
    // Puts the row's name into each failure message, since the checks below are the same lines for
    // every row.
    SCOPED_TRACE(c.name);
    HivePath hive(Hive(c.hive));
    QString keyVal = QString::fromLatin1(c.entry);
    EXPECT_EQ(editor::GetKeyValue(HKEY_LOCAL_MACHINE, QString::fromLatin1(c.key), QString::fromLatin1(c.value), keyVal),
              c.found);
    EXPECT_EQ(keyVal, c.expected);
  }

  // A value with no data at all is an error, not a result.
  HivePath hive(Hive("empty_data.reg"));
  QString keyVal;
  EXPECT_THROW(editor::GetKeyValue(HKEY_LOCAL_MACHINE, QString::fromLatin1(kPathKey), QStringLiteral("PATH"), keyVal),
               std::out_of_range);
  // The key it opened was closed all the same: that handle answers no more.
  HKEY first = 0, second = 0;
  // Counts on handles being given out in order. If first is 5, the handle GetKeyValue() opens is 6
  // and second is 7, so second - 1 names the one that was open when the exception was thrown.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPathKey, 0, KEY_READ, &first), ERROR_SUCCESS);
  RegCloseKey(first);
  try {
    editor::GetKeyValue(HKEY_LOCAL_MACHINE, QString::fromLatin1(kPathKey), QStringLiteral("PATH"), keyVal);
  } catch (const std::out_of_range&) {
  }
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPathKey, 0, KEY_READ, &second), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(second - 1, "PATH", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  RegCloseKey(second);
}

class AboutBoxTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWith(2);
  }
  editor::AboutForm& About() { return Main().frmAboutBox(); }
  QWidget* Box() { return About().Window(); }
  // Controls are found by object name, the same names the form gives them, such as "cmdOK".
  QPushButton* Button(const char* name) { return Box()->findChild<QPushButton*>(QString::fromLatin1(name)); }
  QString Label(const char* name) { return Box()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

  // Help > About, with act() run inside the modal box; the box is closed
  // with OK afterwards unless act() closed it.
  void OpenAbout(const std::function<void()>& act) {
    bool acted = false;
    // Queued before the menu click, because the click runs the modal box and returns only once it
    // is closed. For the same reason the action may refer to this function's variables.
    platform::Form::QueueModalAction([&](platform::Form& form) {
      EXPECT_EQ(&form, static_cast<platform::Form*>(&About()));
      act();
      acted = true;
      // When act() has closed the box there is no OK button to press, so the click depends on the
      // box still being loaded.
      if (About().IsLoaded()) QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    });
    Click(QStringLiteral("mnuHelpAbout"));
    // The checks of most callers stand inside act(); without this one a box that never opened
    // would let them pass without running.
    EXPECT_TRUE(acted);
    EXPECT_FALSE(About().IsLoaded());
  }

  // System Info inside the box: the box stays open whatever happens.
  void SystemInfo() {
    OpenAbout([this] {
      QTest::mouseClick(Button("cmdSysInfo"), Qt::LeftButton);
      EXPECT_TRUE(About().IsVisible());
    });
  }
  // The paths handed to StartProgram(), in call order. An empty path is listed too, which tells a
  // start with nothing to start from no start at all.
  std::vector<QString> Started() {
    std::vector<QString> paths;
    for (const auto& call : services.CallsOf(QStringLiteral("StartProgram"))) paths.push_back(call.text);
    return paths;
  }
  void ExpectUnavailableMessage() {
    // Exactly one box: a second message for the same click would fail here. ASSERT also keeps the
    // lines below from reading an empty list.
    ASSERT_EQ(services.Boxes().size(), 1u);
    EXPECT_EQ(services.Boxes()[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(services.Boxes()[0].style, 0);
    EXPECT_EQ(services.Boxes()[0].title, QStringLiteral("Dr. Vosk's Quillo"));
  }
};

TEST_F(AboutBoxTest, ShowsTitleAndVersionInItsDesignedLayoutEveryTime) {
  // Shown twice because the box is unloaded when it closes; the second showing must bring back the
  // same texts and places.
  for (int showing = 0; showing < 2; ++showing) {
    OpenAbout([this] {
      QWidget* box = Box();
      EXPECT_EQ(box->windowTitle(), QStringLiteral("About Dr. Vosk's Quillo"));
      EXPECT_EQ(Label("lblTitle"), QStringLiteral("Dr. Vosk's Quillo"));
      EXPECT_EQ(Label("lblVersion"), QStringLiteral("Version 2.0.33"));
      EXPECT_FALSE(Label("lblDescription").isEmpty());
      // At 15 twips to the pixel, 5730 / 15 = 382 and 3555 / 15 = 237. Equal minimum and maximum
      // sizes mean that the user cannot resize it.
      EXPECT_EQ(box->size(), QSize(382, 237));  // 5730 x 3555 twips
      EXPECT_EQ(box->minimumSize(), box->maximumSize());
      EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
      EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      EXPECT_TRUE(box->windowFlags() & Qt::WindowCloseButtonHint);
      const QRect screen = box->screen()->geometry();
      // Two pixels of play, since halving odd sizes rounds.
      EXPECT_NEAR(box->frameGeometry().center().x(), screen.center().x(), 2);
      EXPECT_NEAR(box->frameGeometry().center().y(), screen.center().y(), 2);
      struct Place {
        const char* name;
        QRect rect;
      } places[] = {
          {"picIcon", TwipsRect(4920, 120, 480, 480)},      {"lblTitle", TwipsRect(240, 120, 3885, 480)},
          {"lblVersion", TwipsRect(240, 720, 3885, 225)},   {"lblDescription", TwipsRect(240, 1200, 4965, 810)},
          {"cmdOK", TwipsRect(4245, 2625, 1260, 345)},      {"cmdSysInfo", TwipsRect(4260, 3075, 1245, 345)},
      };
      for (const Place& place : places) {
        QWidget* control = box->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.rect) << place.name;
      }
      EXPECT_EQ(Button("cmdOK")->text(), QStringLiteral("OK"));
      EXPECT_TRUE(Button("cmdOK")->isDefault());
      EXPECT_EQ(Button("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
      // Waits, because the focus arrives only with the events that make the box active.
      EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == Button("cmdOK"); }));
    });
  }
}

TEST_F(AboutBoxTest, EnterEscapeAndTheCloseBoxCloseIt) {
  // Each of these actions closes the box by itself, so OpenAbout() presses no OK, and its last
  // check proves that the action did close it.
  OpenAbout([this] { QTest::keyClick(Button("cmdOK"), Qt::Key_Return); });
  OpenAbout([this] { QTest::keyClick(Box(), Qt::Key_Escape); });
  OpenAbout([this] { Box()->close(); });
  EXPECT_TRUE(services.Boxes().empty());
}

TEST_F(AboutBoxTest, NeitherPlaceInTheRegistryGivesTheMessage) {
  HivePath hive(Hive("no_value.reg"));
  SystemInfo();
  ExpectUnavailableMessage();
  EXPECT_TRUE(Started().empty());
}

TEST_F(AboutBoxTest, TheToolsPathIsStartedAsItStands) {
  HivePath hive(Hive("string_with_nul.reg"));
  SystemInfo();
  EXPECT_EQ(Started(), std::vector<QString>{QStringLiteral("/opt/tools/sysinfo")});
  EXPECT_TRUE(services.Boxes().empty());
}

TEST_F(AboutBoxTest, AMegabyteOfNestedKeysStillGivesTheToolsPath) {
  const QString path = MakeTempFolder(QStringLiteral("large hive")) + QStringLiteral("/registry.reg");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(registry_files::Nested(1024 * 1024));
  // Closed before the program looks at it, so that no part of the megabyte is still in the file
  // object's buffer.
  file.close();
  HivePath hive(path);
  SystemInfo();
  EXPECT_EQ(Started(), std::vector<QString>{QString::fromLatin1(registry_files::kToolPath)});
  EXPECT_TRUE(services.Boxes().empty());
}

TEST_F(AboutBoxTest, AFirstPathThatFailsToStartIsNotFollowedByTheSecondPlace) {
  const QString folder = FolderWithTool(QStringLiteral("tools"));
  // Both places are filled: the first names a program that cannot be started, the second a folder
  // where the tool does lie. The single entry in Started() shows that a failed start ends the
  // search.
  HivePath hive(WriteHive(QStringLiteral("both.reg"),
                          QStringLiteral("[HKEY_LOCAL_MACHINE\\%1]\r\n\"PATH\"=\"/nowhere/sysinfo\"\r\n"
                                         "[HKEY_LOCAL_MACHINE\\%2]\r\n\"MSINFO\"=\"%3\"\r\n")
                              .arg(QString::fromLatin1(kPathKey), QString::fromLatin1(kFolderKey),
                                   Escaped(folder))));
  services.startProgramResult = false;
  SystemInfo();
  EXPECT_EQ(Started(), std::vector<QString>{QStringLiteral("/nowhere/sysinfo")});
  ExpectUnavailableMessage();
}

TEST_F(AboutBoxTest, OnlyTheFolderPlaceStartsTheToolThatLiesThere) {
  const QString withTool = FolderWithTool(QStringLiteral("with tool"));
  const QString without = MakeTempFolder(QStringLiteral("without tool"));
  const QString folderNamedLikeTool = MakeTempFolder(QStringLiteral("folder tool"));
  // A folder with the tool's name: something of that name exists, but it is not a file to start,
  // so it must count as no tool.
  QDir(folderNamedLikeTool).mkdir(QStringLiteral("MSINFO32.EXE"));
  // Writes only the second place, so the lookup of PATH fails and the search goes on to the
  // folder.
  auto folderHive = [](const QString& folder) {
    return WriteHive(QStringLiteral("folder.reg"), QStringLiteral("[HKEY_LOCAL_MACHINE\\%1]\r\n\"MSINFO\"=\"%2\"\r\n")
                                                       .arg(QString::fromLatin1(kFolderKey), Escaped(folder)));
  };
  {
    HivePath hive(folderHive(withTool));
    SystemInfo();
    EXPECT_EQ(Started(), std::vector<QString>{withTool + QStringLiteral("/MSINFO32.EXE")});
    EXPECT_TRUE(services.Boxes().empty());
  }
  for (const QString& folder : {without, folderNamedLikeTool}) {
    // Forgets the calls of the round before, as ExpectUnavailableMessage() wants exactly one box
    // for each folder.
    services.calls.clear();
    HivePath hive(folderHive(folder));
    SystemInfo();
    EXPECT_TRUE(Started().empty()) << folder.toStdString();
    ExpectUnavailableMessage();
  }
}

TEST_F(AboutBoxTest, AnExpandableStringCountsAsFoundButStartsNothing) {
  HivePath hive(Hive("expand_string.reg"));
  services.startProgramResult = false;  // as an empty command line fails to start
  SystemInfo();
  // One start with an empty path, not none: the value counts as found but its text is never filled
  // in, so the empty string is what gets started. The second place is not tried.
  EXPECT_EQ(Started(), std::vector<QString>{QString()});
  ExpectUnavailableMessage();
}

TEST_F(AboutBoxTest, AValueWithoutDataEndsInTheMessageWithoutTryingFurther) {
  const QString folder = FolderWithTool(QStringLiteral("tools"));
  // "hex(1):" with nothing after it is a string value of no bytes, for which GetKeyValue() throws
  // std::out_of_range. The second place holds a real tool, so an empty Started() shows that the
  // exception ends the whole search.
  HivePath hive(WriteHive(QStringLiteral("empty.reg"),
                          QStringLiteral("[HKEY_LOCAL_MACHINE\\%1]\r\n\"PATH\"=hex(1):\r\n"
                                         "[HKEY_LOCAL_MACHINE\\%2]\r\n\"MSINFO\"=\"%3\"\r\n")
                              .arg(QString::fromLatin1(kPathKey), QString::fromLatin1(kFolderKey),
                                   Escaped(folder))));
  SystemInfo();
  EXPECT_TRUE(Started().empty());
  ExpectUnavailableMessage();
}

TEST(StartProgram, StartsTheFileItselfWithoutAShellAndFailsForNoProgram) {
  // The real services and not the scripted ones: this test starts processes.
  QtServices real;
  EXPECT_FALSE(real.StartProgram(QString()));
  EXPECT_FALSE(real.StartProgram(QStringLiteral("/nowhere/at/all/sysinfo")));

  // A name a shell would split and run twice over: it is one program here.
  const QString folder = MakeTempFolder(QStringLiteral("start"));
  // A shell would take this as the program "sys" with an argument, followed by a second command,
  // "touch hacked". Both the space and the semicolon are ordinary characters in a file name.
  const QString tool = folder + QStringLiteral("/sys info; touch hacked");
  const QString marker = folder + QStringLiteral("/started");
  {
    // In a block of its own so that the script is closed before it is started: Linux refuses to
    // run a file that is still open for writing.
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$0\" > '" + QFile::encodeName(marker) + "'\n");
  }
  // A newly written file has no execute permission, and without it the start would fail.
  ASSERT_EQ(::chmod(QFile::encodeName(tool).constData(), 0755), 0);
  EXPECT_TRUE(real.StartProgram(tool));
  // The script runs as a process of its own, so its marker may appear some time after
  // StartProgram() has returned.
  EXPECT_TRUE(QTest::qWaitFor([&marker] { return QFile::exists(marker); }));
  // Checked only after the marker is there, when the script has run; "touch hacked" carried out by
  // a shell would have left its file in the current directory.
  EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/hacked")));
}

}  // namespace
