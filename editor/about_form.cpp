#include "editor/about_form.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <stdexcept>

#include "editor/form_dialog.h"
#include "editor/form_widgets.h"
#include "editor/main_window.h"
#include "platform/app_info.h"
#include "platform/file_io.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace editor {

using platform::PlaceTwips;
using platform::TwipsToPixels;

// Makes text of a registry value's raw bytes. Types other than REG_SZ and REG_DWORD leave KeyVal
// as it was, and empty data throws, so callers must be ready for an exception.
void DecodeKeyValue(std::uint32_t type, const QByteArray& data, QString& KeyVal) {
  if (data.isEmpty()) throw std::out_of_range("a registry value without data has no last character");
  QByteArray text = data;
  // Only one trailing zero byte is dropped, whatever the type: the string "abc" stored with its
  // terminator comes in as four bytes and leaves as three.
  if (text.back() == '\0') text.chop(1);
  if (type == platform::REG_SZ) {
    KeyVal = QString::fromLocal8Bit(text);
  } else if (type == platform::REG_DWORD) {
    // The digits are added after whatever KeyVal already held. The bytes are then taken from last
    // to first: with KeyVal empty, 34 12 00 00 has lost its last zero byte above and gives
    // &h01234.
    QString digits = KeyVal;
    for (qsizetype i = text.size() - 1; i >= 0; --i)
      digits += QString::number(static_cast<uchar>(text[i]), 16).toUpper();
    KeyVal = QStringLiteral("&h") + digits;
  }
}

// Reads one value below KeyRoot into KeyVal. When the key cannot be opened or the value cannot be
// queried, KeyVal is emptied and the result is false; an exception from decoding passes through to
// the caller.
bool GetKeyValue(platform::HKEY KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal) {
  platform::HKEY key = 0;
  // The key is closed on every way out, an error included (0 when the open
  // failed; the result does not matter).
  struct Closer {
    // A reference, because the guard is made before the key is opened and must close the handle
    // that RegOpenKeyEx stores later.
    platform::HKEY& key;
    ~Closer() { platform::RegCloseKey(key); }
  } closer{key};
  // Read rights only: the value is only read, and the hive refuses a request
  // for more.
  if (platform::RegOpenKeyEx(KeyRoot, KeyName.toLocal8Bit(), 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
    KeyVal.clear();
    return false;
  }
  QByteArray buffer(1024, '\0');
  // Goes in as the room in the buffer and comes back as the length of the data, so the left(size)
  // below keeps the buffer's unused zeros out of the decoding.
  std::uint32_t size = 1024;
  std::uint32_t type = 0;
  if (platform::RegQueryValueEx(key, SubKeyRef.toLocal8Bit(), nullptr, &type, buffer.data(), &size) !=
      platform::ERROR_SUCCESS) {
    KeyVal.clear();
    return false;
  }
  DecodeKeyValue(type, buffer.left(size), KeyVal);
  return true;
}

AboutForm::AboutForm(MainWindow& main) : Form(QString::fromLatin1(kName)), main_(main) {}

QWidget* AboutForm::CreateWindow() {
  // Owned by the main window, whose Help menu opens it: a dialog of its own,
  // not a window of the task bar.
  auto* window = new FormDialog(main_.Frame(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setObjectName(QString::fromLatin1(kName));
  window->setFixedSize(TwipsToPixels(5730), TwipsToPixels(3555));
  window->setWindowIcon(QIcon(QStringLiteral(":/icons/quillo-32.png")));
  window->setAutoFillBackground(true);
  connect(window, &FormDialog::CancelPressed, this, &AboutForm::cmdOK_Click);

  auto* icon = new QLabel(window);
  icon->setObjectName(QStringLiteral("picIcon"));
  icon->setPixmap(QPixmap(QStringLiteral(":/icons/quillo-32.png")));
  icon->move(TwipsToPixels(4920), TwipsToPixels(120));
  icon->adjustSize();

  auto label = [window](const char* name, int left, int top, int width, int height, bool black) {
    auto* text = new QLabel(window);
    text->setObjectName(QString::fromLatin1(name));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    if (black) {
      QPalette palette = text->palette();
      palette.setColor(QPalette::WindowText, Qt::black);
      text->setPalette(palette);
    }
    PlaceTwips(text, left, top, width, height);
    return text;
  };
  label("lblTitle", 240, 120, 3885, 480, true);
  label("lblVersion", 240, 720, 3885, 225, false);
  label("lblDescription", 240, 1200, 4965, 810, true)
      ->setText(QStringLiteral("Write web pages by hand with the markup a click away: tags, links, colours and "
                               "pictures, and a look at the page in a browser."));

  // The etched rule: a grey line with a white one, two pixels wide, just
  // below it.
  auto line = [window](int index, int left, int top, int right, int height, const QColor& color) {
    auto* rule = new QWidget(window);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setProperty("index", index);
    SetBackColor(rule, color);
    rule->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(right) - TwipsToPixels(left) + 1, height);
  };
  line(1, 90, 2445, 5654, 1, QColor(128, 128, 128));
  line(0, 105, 2460, 5654, 2, Qt::white);

  auto button = [window](const char* name, const QString& caption, int left, int top, int width, int height) {
    auto* made = new QPushButton(caption, window);
    made->setObjectName(QString::fromLatin1(name));
    SetBackColor(made, window->palette().color(QPalette::Window));
    PlaceTwips(made, left, top, width, height);
    return made;
  };
  QPushButton* ok = button("cmdOK", QStringLiteral("OK"), 4245, 2625, 1260, 345);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &AboutForm::cmdOK_Click);
  QPushButton* sysInfo = button("cmdSysInfo", QStringLiteral("&System Info..."), 4260, 3075, 1245, 345);
  connect(sysInfo, &QPushButton::clicked, this, &AboutForm::cmdSysInfo_Click);
  QWidget::setTabOrder(ok, sysInfo);
  ok->setFocus();
  return window;
}

void AboutForm::Form_Load() {
  QWidget* window = Window();
  window->setWindowTitle(QStringLiteral("About ") + platform::AppTitle());
  // The results of findChild are used unchecked, so these names must stay the same as the ones
  // given in CreateWindow.
  window->findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(platform::VersionText());
  window->findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(platform::AppTitle());
}

void AboutForm::ShowWindow(QWidget* window) {
  CenterOnScreen(window);
  window->show();
}

void AboutForm::cmdOK_Click() { Unload(); }

void AboutForm::cmdSysInfo_Click() { StartSysInfo(); }

// Tries two places in turn: a value holding the program's whole path, then, only if that cannot be
// read, a value holding the folder it lies in.
void AboutForm::StartSysInfo() {
  auto unavailable = [] {
    platform::services().MsgBox(QString::fromLatin1(kSysInfoUnavailable), platform::vbOKOnly, QString());
  };
  try {
    QString path;
    if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, QString::fromLatin1(kSysInfoPathKey),
                     QString::fromLatin1(kSysInfoPathValue), path)) {
      if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, QString::fromLatin1(kSysInfoFolderKey),
                       QString::fromLatin1(kSysInfoFolderValue), path))
        return unavailable();
      // The second value names only a folder, so the program's file name is added and the file
      // checked before it replaces path.
      const QString tool = path + QStringLiteral("/MSINFO32.EXE");
      if (!platform::IsPlainFile(tool)) return unavailable();
      path = tool;
    }
    // A path that names no program fails to start, and says so the same way;
    // the second place is not tried then.
    if (!platform::services().StartProgram(path)) unavailable();
  } catch (...) {
    // An empty registry value lands here through the exception from DecodeKeyValue. If it was the
    // first value, the folder is not tried any more.
    unavailable();
  }
}

}  // namespace editor
