#pragma once

#include <QByteArrayView>
#include <optional>

namespace platform {

// What a rewrite of a UTF-8 text changed: the `removed` bytes of the old text
// from `start` gave way to the `inserted` bytes of the new text from `start`;
// everything before and after is the same in both.
struct ByteChange {
  qsizetype start = 0;
  qsizetype removed = 0;
  qsizetype inserted = 0;

  friend bool operator==(const ByteChange&, const ByteChange&) = default;
};

// The smallest such change from before to after, whose two ends fall on
// character boundaries of both texts (never inside a multi-byte character)
// and never between the CR and the LF of a line break. None when the texts
// are the same.
std::optional<ByteChange> ChangedBytes(QByteArrayView before, QByteArrayView after);

}  // namespace platform
