/*
 * Checks ToCp1252 and FromCp1252 between text and Windows-1252 bytes. ToCp1252 reports through its
 * bool pointer whether every character had a byte. Characters without a byte become '?' and the
 * flag is cleared.
 */
#include "platform/system/cp1252.h"

#include <gtest/gtest.h>

namespace platform {

TEST(Cp1252, MapsCharactersToTheirBytes) {
  struct Case {
    char32_t c;
    unsigned char byte;
  };
  // The 0x80 to 0x9F range mostly holds typographic characters. 0x81 and 0x9D have none of their
  // own, so they map to the C1 controls of the same value, which keeps all 256 bytes
  // round-tripping.
  const Case cases[] = {
      {U'A', 0x41},      {U'\0', 0x00},     {U'\u20AC', 0x80}, {U'\u201A', 0x82},
      {U'\u2122', 0x99}, {U'\u0178', 0x9F}, {U'\u00A0', 0xA0}, {U'\u00E9', 0xE9},
      {U'\u00FF', 0xFF}, {U'\u0081', 0x81}, {U'\u009D', 0x9D},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUcs4(&c.c, 1);
    bool lossless = false;
    const QByteArray bytes = ToCp1252(text, &lossless);
    ASSERT_EQ(bytes.size(), 1) << int(c.c);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.byte) << int(c.c);
    EXPECT_TRUE(lossless) << int(c.c);
    EXPECT_EQ(FromCp1252(bytes), text) << int(c.c);
  }
}

TEST(Cp1252, EveryByteComesBackUnchanged) {
  QByteArray all;
  // All 256 byte values, the unassigned ones included, must decode to 256 characters and encode
  // back unchanged.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = FromCp1252(all);
  EXPECT_EQ(text.size(), 256);
  bool lossless = false;
  EXPECT_EQ(ToCp1252(text, &lossless), all);
  EXPECT_TRUE(lossless);
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
  struct Case {
    QString text;
    QByteArray bytes;
  };
  // U+0080 gets no byte because 0x80 already belongs to the euro sign. A character outside the
  // basic plane, stored as two UTF-16 units, still gives a single '?'.
  const Case cases[] = {
      {QString::fromUtf8("\u0394x"), "?x"},      // Greek capital delta
      {QString::fromUtf8("a\u0080b"), "a?b"},    // C1 control with a character at 0x80
      {QString::fromUtf8("\U0001F600!"), "?!"},  // outside the basic plane: one '?'
      {QString::fromUtf8("\u4E2D\u6587"), "??"},
  };
  for (const auto& c : cases) {
    bool lossless = true;
    EXPECT_EQ(ToCp1252(c.text, &lossless), c.bytes) << c.text.toStdString();
    EXPECT_FALSE(lossless) << c.text.toStdString();
  }
}

}  // namespace platform
