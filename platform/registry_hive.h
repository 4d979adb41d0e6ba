#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

// The registry, read only. There is no registry on this desktop, so the
// machine's part of it (HKEY_LOCAL_MACHINE) is a text file in the format of
// registry export files, kept by the administrator at a fixed path. The calls
// below answer as the registry routines the program was written against do:
// the same result codes, the value's type and its raw bytes, so the program's
// own decoding of a value runs on real data. Nothing here ever writes the file.
namespace platform {

using HKEY = std::uint32_t;

// The predefined root keys.
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// Result codes.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_MORE_DATA = 234;

// Value types.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_MULTI_SZ = 7;

// Access rights. Asking for any right that changes the registry is refused
// with ERROR_ACCESS_DENIED: the hive is read only.
constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr std::uint32_t KEY_NOTIFY = 0x0010;
constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
constexpr std::uint32_t KEY_READ = 0x20019;

struct RegistryValue {
  std::uint32_t type = REG_NONE;
  QByteArray data;  // as stored: strings of a version 5 file are UTF-16LE
};

// The keys and values of one export file. Key paths start with the root's
// name ("HKEY_LOCAL_MACHINE\\SOFTWARE\\..."); paths and value names compare
// without regard to case; the empty name is a key's default value ("@").
class RegistryHive {
 public:
  // Parses an export file: "REGEDIT4" (text in the locale's encoding) or
  // "Windows Registry Editor Version 5.00" (UTF-16 with its byte order mark,
  // or UTF-8). Keys in brackets ("[-key]" removes one), values as
  // "name"="string", "name"=dword:0000001f, "name"=hex:.. or hex(N):.. bytes
  // with "\" line continuations, "name"=- removing a value; ";" comments.
  // Lines it cannot read are skipped; a text without either first line is no
  // export file and gives an empty hive. However deep its keys or many its
  // removals, the time taken grows with the size of the file.
  static RegistryHive Parse(const QByteArray& file);
  // The hive in a file; a missing or unreadable file, and anything but a
  // regular file (a pipe, a device, a folder), gives an empty hive.
  static RegistryHive FromFile(const QString& path);

  // True for a key named in the file and for every key above one.
  bool HasKey(const QString& path) const;
  const RegistryValue* Value(const QString& keyPath, const QString& name) const;
  // Strings are UTF-16LE in a version 5 file, in the locale's encoding in a
  // version 4 one.
  bool WideStrings() const { return wide_; }

 private:
  using Values = std::map<QString, RegistryValue>;  // by lower-cased name
  // The key's values, the key made when missing.
  Values& AddKey(QStringView path);
  void RemoveKey(QStringView path);

  // The keys named in the file, by lower-cased path, in order: the keys
  // below one follow it, so a key above others is there without an entry
  // of its own.
  std::map<QString, Values> keys_;
  bool wide_ = false;
};

// The hive file the program reads: /etc/quillo/registry.reg, unless a test
// has pointed it elsewhere. It is read again at each opening of a root key,
// so it is always the file as it stands.
QString RegistryHivePath();
void SetRegistryHivePath(const QString& path);

// Opens a key under a root key or an open key. Names are text in the locale's
// encoding. On failure *result is 0.
long RegOpenKeyEx(HKEY key, const QByteArray& subKey, std::uint32_t options, std::uint32_t samDesired, HKEY* result);
// Reads a value: its type into *type (when given) and its bytes into data,
// which holds *dataSize bytes; *dataSize becomes the value's size. Without
// data only the size is given. A buffer too small gives ERROR_MORE_DATA and
// leaves it untouched. Strings come in the locale's encoding.
long RegQueryValueEx(HKEY key, const QByteArray& valueName, std::uint32_t* reserved, std::uint32_t* type,
                     char* data, std::uint32_t* dataSize);
long RegCloseKey(HKEY key);

}  // namespace platform
