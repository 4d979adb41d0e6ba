#include "platform/changed_bytes.h"

#include <algorithm>

namespace platform {
namespace {

// Whether a change may begin or end just before the byte at `at`: not on a
// UTF-8 continuation byte, and not between CR and LF.
bool IsBoundary(QByteArrayView text, qsizetype at) {
  if (at <= 0 || at >= text.size()) return true;
  const auto byte = static_cast<unsigned char>(text[at]);
  if ((byte & 0xC0) == 0x80) return false;
  return !(text[at - 1] == '\r' && text[at] == '\n');
}

}  // namespace

std::optional<ByteChange> ChangedBytes(QByteArrayView before, QByteArrayView after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin();
  if (prefix == shorter && before.size() == after.size()) return std::nullopt;
  while (prefix > 0 && !(IsBoundary(before, prefix) && IsBoundary(after, prefix))) --prefix;

  // The common end may not reach back into the common start.
  const qsizetype most = shorter - prefix;
  qsizetype suffix = std::mismatch(before.rbegin(), before.rbegin() + most, after.rbegin()).first - before.rbegin();
  while (suffix > 0 &&
         !(IsBoundary(before, before.size() - suffix) && IsBoundary(after, after.size() - suffix)))
    --suffix;
  return ByteChange{prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

}  // namespace platform
