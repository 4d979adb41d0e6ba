#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/form.h"
#include "platform/registry_hive.h"

namespace editor {

class MainWindow;

// frmAbout: title, version and a button that starts the system information
// tool, whose place the registry holds. Modal from Help > About; unloaded
// when it closes, so each showing loads it anew.
class AboutForm : public platform::Form {
  Q_OBJECT

 public:
  static constexpr const char* kName = "frmAbout";

  explicit AboutForm(MainWindow& main);
  ~AboutForm() override { DiscardWindow(); }

  void cmdOK_Click();
  void cmdSysInfo_Click();
  // Finds the system information tool and starts it without waiting for it,
  // or says that it cannot; every error ends in that one message.
  void StartSysInfo();

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  void ShowWindow(QWidget* window) override;

 private:
  MainWindow& main_;
};

// The two places of the tool in HKEY_LOCAL_MACHINE, tried in this order: the
// tool's full path, then the folder that holds it.
inline constexpr const char* kSysInfoPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* kSysInfoPathValue = "PATH";
inline constexpr const char* kSysInfoFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* kSysInfoFolderValue = "MSINFO";
inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

// Reads one registry value as text into KeyVal; true when the key and the
// value are there (then KeyVal is the value's text, or as it was for a type
// other than a string and a double word). False, with KeyVal empty, when
// either is missing or the value is longer than 1024 bytes. A value with no
// data at all is an error: it throws std::out_of_range, which StartSysInfo
// answers with its message.
bool GetKeyValue(platform::HKEY KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// How GetKeyValue turns the bytes read into text: one final NUL dropped (only
// the last position is looked at); a string is taken whole; a double word's
// bytes, from the last to the first, as upper-case hexadecimal digits without
// leading zeros appended to what KeyVal held, behind "&h"; any other type
// leaves KeyVal alone. Throws std::out_of_range for no bytes.
void DecodeKeyValue(std::uint32_t type, const QByteArray& data, QString& KeyVal);

}  // namespace editor
