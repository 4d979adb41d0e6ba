/*
 * Turns the text of a registry export into a sorted map of case-folded key paths and their values,
 * and answers read-only registry calls from it. Parse decodes the file and feeds its lines to
 * AddKey, RemoveKey and ParseData; a line it cannot make sense of is skipped, so the rest still
 * loads. RegOpenKeyEx gives out a numbered handle that shares one parsed hive, and RegQueryValueEx
 * looks values up through that handle. A root key has no stored hive: using one directly reads and
 * parses the file again. Stored paths and names are folded, so each look-up folds its argument
 * too.
 */
#include "platform/registry_hive.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/file_io.h"

namespace platform {
namespace {

// One of these bits in the requested access is enough for RegOpenKeyEx to refuse, since the calls
// here have no way to write to the file.
constexpr std::uint32_t kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK |
                                       0x00010000u /* DELETE */ | 0x00040000u /* WRITE_DAC */ |
                                       0x00080000u /* WRITE_OWNER */ | 0x10000000u /* GENERIC_ALL */ |
                                       0x40000000u /* GENERIC_WRITE */;

// Null also serves as the test for "not a root key" in Resolve, RegOpenKeyEx and RegCloseKey.
const char* RootName(HKEY key) {
  switch (key) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    default: return nullptr;
  }
}

bool KnownRoot(QStringView path) {
  const qsizetype separator = path.indexOf(QLatin1Char('\\'));
  // The whole first part of the path must match: "HKEY_USERS\a" passes, "HKEY_USERSX\a" does not,
  // nor do short forms such as "HKCU".
  const QStringView root = path.first(separator < 0 ? path.size() : separator);
  for (HKEY key : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG}) {
    const QLatin1String name(RootName(key));
    if (root.size() == name.size() && root.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Names compare without case. Most are plain ASCII, which is lowered here
// without a look-up of each character in the Unicode tables.
QString Folded(QStringView text) {
  QString folded = text.toString();
  for (QChar& c : folded) {
    const char16_t u = c.unicode();
    // One character beyond ASCII hands the whole text to Qt; the letters already lowered are not
    // changed by that.
    if (u >= 0x80) return folded.toLower();
    if (u >= 'A' && u <= 'Z') c = QChar(u + ('a' - 'A'));
  }
  return folded;
}

// The result is a view into the caller's text, which must outlive it. A path of nothing but
// separators comes back empty.
QStringView WithoutTrailingSeparators(QStringView path) {
  while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
  return path;
}

QString DecodeFile(const QByteArray& file) {
  auto decode = [](QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return QString(decoder(bytes));
  };
  // The byte order mark picks the encoding and is cut off, so that it cannot end up in front of
  // the header line, which Parse compares exactly.
  if (file.startsWith("\xFF\xFE")) return decode(QStringConverter::Utf16LE, QByteArrayView(file).sliced(2));
  if (file.startsWith("\xFE\xFF")) return decode(QStringConverter::Utf16BE, QByteArrayView(file).sliced(2));
  if (file.startsWith("\xEF\xBB\xBF")) return decode(QStringConverter::Utf8, QByteArrayView(file).sliced(3));
  return QString::fromLocal8Bit(file);
}

// A quoted text starting at text[at] == '"'; "\\" and "\"" stand for the
// character after the backslash. Moves at past the closing quote.
std::optional<QString> Quoted(QStringView text, qsizetype& at) {
  QString result;
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash takes the next character as it is, whichever it is. For "a\"b"=... the result is
    // a"b and at moves from 0 to 6, the index of the equals sign.
    if (c == QLatin1Char('\\') && i + 1 < text.size()) {
      result += text[++i];
    } else if (c == QLatin1Char('"')) {
      at = i + 1;
      return result;
    } else {
      result += c;
    }
  }
  // No closing quote was found; at still has its old value.
  return std::nullopt;
}

// "01,ab, 7f" as bytes; an empty list is no bytes.
std::optional<QByteArray> HexBytes(QStringView list) {
  QByteArray bytes;
  const QList<QStringView> items = list.split(QLatin1Char(','));
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QStringView item = items[i].trimmed();
    // An empty item is accepted in last place only: "01," gives one byte, while "01,,02" fails at
    // the conversion below.
    if (item.isEmpty() && i == items.size() - 1) break;  // nothing, or a trailing comma
    bool ok = false;
    const uint byte = item.toUInt(&ok, 16);
    if (!ok || item.size() > 2 || byte > 0xFF) return std::nullopt;
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

// The terminating zero is part of the data and counts in its size. As wide text "Ab" becomes 41 00
// 62 00 00 00, low byte first; otherwise it is the local 8-bit text and one zero byte.
QByteArray StringBytes(const QString& text, bool wide) {
  if (!wide) return text.toLocal8Bit() + QByteArray(1, '\0');
  QByteArray bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes + QByteArray(2, '\0');
}

// The data of a value line after its "=": a value, or the mark that removes
// the value.
struct ParsedData {
  // When set, value stays empty and Parse erases the named value instead of storing one.
  bool remove = false;
  RegistryValue value;
};

std::optional<ParsedData> ParseData(QStringView data, bool wide) {
  ParsedData parsed;
  if (data == QLatin1String("-")) {
    parsed.remove = true;
    return parsed;
  }
  if (data.startsWith(QLatin1Char('"'))) {
    qsizetype at = 0;
    // The position after the closing quote is not looked at, so text following the string is
    // ignored.
    const auto text = Quoted(data, at);
    if (!text) return std::nullopt;
    parsed.value = {REG_SZ, StringBytes(*text, wide)};
    return parsed;
  }
  if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
    const QStringView digits = data.mid(6).trimmed();
    bool ok = false;
    const uint number = digits.toUInt(&ok, 16);
    if (!ok || digits.size() > 8 || digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
      return std::nullopt;
    QByteArray bytes(4, '\0');
    // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    parsed.value = {REG_DWORD, bytes};
    return parsed;
  }
  if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
    const auto bytes = HexBytes(data.mid(4));
    if (!bytes) return std::nullopt;
    parsed.value = {REG_BINARY, *bytes};
    return parsed;
  }
  if (data.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
    // In "hex(7):61,00" close is 5, so the type is the one character at 4 and the bytes start at
    // 7. The type is itself hexadecimal, and a number without a name here is kept as it stands.
    const qsizetype close = data.indexOf(QLatin1String("):"));
    if (close < 0) return std::nullopt;
    bool ok = false;
    const uint type = data.mid(4, close - 4).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    const auto bytes = HexBytes(data.mid(close + 2));
    if (!bytes) return std::nullopt;
    parsed.value = {type, *bytes};
    return parsed;
  }
  return std::nullopt;
}

// Callers take 8-bit strings, but a wide hive holds its string types as UTF-16. The zeros at the
// end are converted like other characters, so 41 00 00 00 becomes 41 00. An odd last byte is
// dropped.
QByteArray NarrowData(const RegistryValue& value, bool wide) {
  if (!wide || (value.type != REG_SZ && value.type != REG_EXPAND_SZ && value.type != REG_MULTI_SZ))
    return value.data;
  QString text;
  for (qsizetype i = 0; i + 1 < value.data.size(); i += 2)
    text += QChar(static_cast<char16_t>(static_cast<uchar>(value.data[i]) |
                                        (static_cast<uchar>(value.data[i + 1]) << 8)));
  return text.toLocal8Bit();
}

QString& HivePath() {
  static QString path = QStringLiteral("/etc/quillo/registry.reg");
  return path;
}

// Handles opened from one another share the hive, which lives until the last of them is closed.
// The path keeps the caller's spelling; look-ups fold it.
struct OpenKey {
  std::shared_ptr<const RegistryHive> hive;
  QString path;
};

std::map<HKEY, OpenKey>& OpenKeys() {
  static std::map<HKEY, OpenKey> keys;
  return keys;
}

// The hive and key path a handle stands for: a root key reads the file anew.
std::optional<OpenKey> Resolve(HKEY key) {
  // A changed file is therefore seen at the next use of a root key, while handles already open go
  // on with the hive they have.
  if (const char* root = RootName(key))
    return OpenKey{std::make_shared<const RegistryHive>(RegistryHive::FromFile(HivePath())), QLatin1String(root)};
  const auto found = OpenKeys().find(key);
  if (found == OpenKeys().end()) return std::nullopt;
  return found->second;
}

}  // namespace

RegistryHive RegistryHive::Parse(const QByteArray& file) {
  RegistryHive hive;
  QString text = DecodeFile(file);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Views of the text: nothing is copied but what the hive keeps.
  const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));

  qsizetype i = 0;
  while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
  if (i == lines.size()) return hive;
  const QStringView header = lines[i++].trimmed();
  // This flag settles both how quoted strings are stored and whether RegQueryValueEx narrows
  // string data. With another header the hive stays empty.
  if (header == QLatin1String("Windows Registry Editor Version 5.00"))
    hive.wide_ = true;
  else if (header != QLatin1String("REGEDIT4"))
    return hive;

  Values* key = nullptr;  // the key that value lines belong to; none before the first
  for (; i < lines.size(); ++i) {
    const QStringView line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      // The last bracket ends the name, so a key name may itself contain "]".
      const qsizetype end = line.lastIndexOf(QLatin1Char(']'));
      QStringView name = end > 0 ? line.sliced(1, end - 1) : QStringView();
      const bool remove = name.startsWith(QLatin1Char('-'));
      name = WithoutTrailingSeparators(remove ? name.sliced(1) : name);
      // Cleared first because RemoveKey may erase the very entry this points to. Value lines after
      // a removed or unknown key then have no key and are skipped.
      key = nullptr;
      if (name.isEmpty() || !KnownRoot(name)) continue;
      if (remove)
        hive.RemoveKey(name);
      else
        key = &hive.AddKey(name);
      continue;
    }
    if (!key) continue;

    QString name;
    qsizetype at = 0;
    // "@" is the key's default value, stored under the empty name.
    if (line.startsWith(QLatin1Char('@'))) {
      at = 1;
    } else if (line.startsWith(QLatin1Char('"'))) {
      const auto quoted = Quoted(line, at);
      if (!quoted) continue;
      name = *quoted;
    } else {
      continue;
    }
    QStringView data = line.sliced(at).trimmed();
    if (!data.startsWith(QLatin1Char('='))) continue;
    data = data.sliced(1).trimmed();
    // Long byte lists go on over several lines, each but the last ending in "\".
    QString continued;
    if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive) && data.endsWith(QLatin1Char('\\'))) {
      continued = data.toString();
      // Moving i here keeps the continuation lines from being read as lines of their own.
      // "hex:01,\" followed by "  02" becomes "hex:01,02".
      while (continued.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
        continued.chop(1);
        continued += lines[++i].trimmed();
      }
      data = continued;
    }
    const auto parsed = ParseData(data, hive.wide_);
    if (!parsed) continue;
    // Lines apply in file order: a later one replaces or removes an earlier value whose name
    // differs at most in case.
    if (parsed->remove)
      key->erase(Folded(name));
    else
      (*key)[Folded(name)] = parsed->value;
  }
  return hive;
}

RegistryHive RegistryHive::FromFile(const QString& path) {
  // Only a regular file is read: opening a pipe would wait for a writer.
  const ReadResult file = ReadWholeFile(path);
  // A file that cannot be read acts like an empty one: root keys still open, and keys below them
  // are not found.
  if (!file.ok) return RegistryHive();
  return Parse(file.bytes);
}

// A key listed twice gets its values merged. Keys above it are not added; HasKey infers them.
RegistryHive::Values& RegistryHive::AddKey(QStringView path) { return keys_[Folded(path)]; }

void RegistryHive::RemoveKey(QStringView path) {
  const QString folded = Folded(path);
  // The separator keeps siblings out: removing "a\b" must not touch "a\bc".
  const QString below = folded + QLatin1Char('\\');
  bool existed = keys_.erase(folded) > 0;
  // Keys below lie side by side in the sorted map, but not always right after the key itself: "a
  // b" sorts between "a" and "a\b". Hence the search for the prefix.
  auto it = keys_.lower_bound(below);
  while (it != keys_.end() && it->first.startsWith(below)) {
    it = keys_.erase(it);
    existed = true;
  }
  // The key above stays, also where it was there only through this one.
  const qsizetype parent = folded.lastIndexOf(QLatin1Char('\\'));
  // After "HKEY_USERS\a\b" is removed, "HKEY_USERS\a" must still be found although no line named
  // it. An entry already there keeps its values, and a root has no parent to add.
  if (existed && parent > 0) keys_.try_emplace(folded.left(parent));
}

bool RegistryHive::HasKey(const QString& path) const {
  const QString folded = Folded(WithoutTrailingSeparators(path));
  if (keys_.count(folded) > 0) return true;
  // A key below it: the first key after the path and a separator.
  const QString below = folded + QLatin1Char('\\');
  const auto after = keys_.lower_bound(below);
  return after != keys_.end() && after->first.startsWith(below);
}

// The pointer leads into the hive and is good only while the hive lives unchanged. A key known
// just through its subkeys has no entry, so it gives null.
const RegistryValue* RegistryHive::Value(const QString& keyPath, const QString& name) const {
  const auto key = keys_.find(Folded(WithoutTrailingSeparators(keyPath)));
  if (key == keys_.end()) return nullptr;
  const auto value = key->second.find(Folded(name));
  return value == key->second.end() ? nullptr : &value->second;
}

QString RegistryHivePath() { return HivePath(); }

void SetRegistryHivePath(const QString& path) { HivePath() = path; }

long RegOpenKeyEx(HKEY key, const QByteArray& subKey, std::uint32_t options, std::uint32_t samDesired, HKEY* result) {
  (void)options;
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  // Tested before the handle, so asking for write access is refused as such even with an invalid
  // key.
  if (samDesired & kWriteRights) return ERROR_ACCESS_DENIED;
  const auto base = Resolve(key);
  if (!base) return ERROR_INVALID_HANDLE;
  const QString sub = QString::fromLocal8Bit(subKey);
  const QString path = sub.isEmpty() ? base->path : base->path + QLatin1Char('\\') + sub;
  // A root key is there even when the file names nothing under it.
  if (!(RootName(key) && sub.isEmpty()) && !base->hive->HasKey(path)) return ERROR_FILE_NOT_FOUND;
  // Numbers run from 1 to just below the root keys, then start over, passing those still open; a
  // handle can thus never be taken for a root. Opening a root with an empty subkey also yields
  // such a number, which pins one reading of the file.
  static HKEY next = 0;
  do {
    next = next + 1 >= HKEY_CLASSES_ROOT ? 1 : next + 1;
  } while (OpenKeys().count(next) > 0);
  OpenKeys()[next] = OpenKey{base->hive, path};
  *result = next;
  return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY key, const QByteArray& valueName, std::uint32_t* reserved, std::uint32_t* type,
                     char* data, std::uint32_t* dataSize) {
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  // Asking for the size and then the data through a root key parses the file twice, and it may
  // change in between; an opened handle answers both from one hive.
  const auto open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  const RegistryValue* value = open->hive->Value(open->path, QString::fromLocal8Bit(valueName));
  if (!value) return ERROR_FILE_NOT_FOUND;
  // Narrowed before measuring, so the size reported is that of the bytes copied: wide "Ab" takes 6
  // bytes in the hive and 3 here.
  const QByteArray bytes = NarrowData(*value, open->hive->WideStrings());
  const auto size = static_cast<std::uint32_t>(bytes.size());
  if (type) *type = value->type;
  if (!data) {
    if (dataSize) *dataSize = size;
    return ERROR_SUCCESS;
  }
  // The buffer is left untouched, but the type and the size needed are already given, so the
  // caller can retry with a larger one.
  if (*dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (size > 0) std::memcpy(data, bytes.constData(), size);
  *dataSize = size;
  return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
  // Root keys are not in the table, so closing one does nothing and can be repeated; a second
  // close of another handle fails unless its number has been given out again.
  if (RootName(key)) return ERROR_SUCCESS;
  return OpenKeys().erase(key) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace platform
