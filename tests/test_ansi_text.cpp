// Document text in the locale's encoding: whatever a file holds comes back
// byte for byte when it is saved, and text typed later is never lost.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/ansi_text.h"
#include "tests/support/test_paths.h"

using platform::DecodeAnsiText;
using platform::EncodeAnsiText;

namespace {

QByteArray Fixture(const char* name) {
  QFile file(FixturePath(QString::fromLatin1(name)));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

QByteArray AllByteValues() {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  return bytes;
}

}  // namespace

// The fixtures were made with
//   printf 'First line, CR LF\r\nSecond, bare LF\nThird, bare CR\rA NUL here:\0 and caf\xc3\xa9,
//           \xe2\x82\xac 5\r\n<P>last line without a break</P>' > mixed_line_breaks.txt
//   printf '\xff\xfeLatin-1 caf\xe9\r\ncut sequence \xe2\x82 then LF\nlone continuation \x80
//           then CR\rNUL:\0 overlong \xc0\xaf end\r\n' > invalid_utf8.txt
TEST(AnsiText, ValidTextDecodesInTheLocaleEncodingWithLineBreaksAndNulKept) {
  const QByteArray bytes = Fixture("mixed_line_breaks.txt");
  const auto decoded = DecodeAnsiText(bytes);
  EXPECT_FALSE(decoded.bytewise);
  EXPECT_TRUE(
      decoded.text.startsWith(QStringLiteral("First line, CR LF\r\nSecond, bare LF\nThird, bare CR\r")));
  EXPECT_TRUE(decoded.text.contains(QStringLiteral("here:") + QChar(0) +
                                    QStringLiteral(" and caf\u00e9, \u20ac 5\r\n")));
  EXPECT_EQ(EncodeAnsiText(decoded.text, decoded.bytewise), bytes);
}

TEST(AnsiText, InvalidBytesDecodeOneByteToOneCharacter) {
  const QByteArray bytes = Fixture("invalid_utf8.txt");
  const auto decoded = DecodeAnsiText(bytes);
  EXPECT_TRUE(decoded.bytewise);
  ASSERT_EQ(decoded.text.size(), bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    EXPECT_EQ(decoded.text[i].unicode(), static_cast<uchar>(bytes[i])) << "at " << i;
  }
  EXPECT_EQ(EncodeAnsiText(decoded.text, decoded.bytewise), bytes);
}

TEST(AnsiText, AnyBytesComeBackExactly) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"byte-order mark alone", QByteArray("\xEF\xBB\xBF")},
      {"byte-order mark before text", QByteArray("\xEF\xBB\xBF<HTML>\r\n")},
      {"a NUL only", QByteArray(1, '\0')},
      {"overlong slash", QByteArray("a\xC0\xAF")},
      {"encoded surrogate", QByteArray("\xED\xA0\x80")},
      {"beyond U+10FFFF", QByteArray("\xF4\x90\x80\x80")},
      {"sequence cut at the end", QByteArray("\xE2\x82")},
      {"noncharacter U+FFFF", QByteArray("\xEF\xBF\xBF")},
      {"four-byte character", QByteArray("\xF0\x9F\x98\x80")},
      {"every byte value", AllByteValues()},
      {"bare CRs and LFs", QByteArray("\r\r\n\n\r")},
  };
  for (const auto& c : cases) {
    const auto decoded = DecodeAnsiText(c.bytes);
    EXPECT_EQ(EncodeAnsiText(decoded.text, decoded.bytewise), c.bytes) << c.name;
  }
}

TEST(AnsiText, ByteOrderMarkIsKeptAsACharacter) {
  const auto decoded = DecodeAnsiText(QByteArray("\xEF\xBB\xBFX"));
  EXPECT_FALSE(decoded.bytewise);
  EXPECT_EQ(decoded.text, QStringLiteral("\uFEFFX"));
}

TEST(AnsiText, CharactersTypedIntoBytewiseTextGoOutInTheLocaleEncoding) {
  const QByteArray original("caf\xE9\r\n");
  auto decoded = DecodeAnsiText(original);
  ASSERT_TRUE(decoded.bytewise);
  decoded.text += QStringLiteral("\u20ac and \U0001F600 and \u00e9");
  EXPECT_EQ(EncodeAnsiText(decoded.text, true),
            original + QByteArray("\xE2\x82\xAC and \xF0\x9F\x98\x80 and \xE9"));
}
