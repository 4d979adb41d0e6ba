#pragma once

#include <QByteArray>

// Registry export files of about a given size that a naive reader takes in
// quadratic time, shared by the tests and the benchmarks. Both hold the
// system information tool's path, kToolPath, in its first registry place.
namespace registry_files {

inline constexpr char kToolPath[] = "/usr/bin/quillo-msinfo";

// One key nested name by name below the tool's key
// ("...\\MSINFO\\a\\a\\a..."), holding a value "Deep" = "bottom".
QByteArray Nested(qsizetype size);
// The path of the nested key of Nested(size).
QByteArray NestedKey(qsizetype size);

// Numbered keys "HKEY_LOCAL_MACHINE\\SOFTWARE\\Keys\\Key N", each with a
// value, and then a "[-...]" line for each of them but the kept ones (every
// 1000th). The tool's key comes last.
QByteArray Removals(qsizetype size);

}  // namespace registry_files
