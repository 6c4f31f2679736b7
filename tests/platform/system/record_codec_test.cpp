/*
 * Checks a table that maps fields of a struct to fixed offsets in a 48-byte record. Decode refuses
 * any other length, and encode writes each field back byte for byte. Strings go through a
 * single-byte code page, either trimmed or untrimmed, and are cut to width or emptied when too
 * long. LayoutProblem and coverageProblem report overlaps, fields outside the record and bytes no
 * field covers. A table that does not fit its record refuses to decode.
 */
#include "platform/system/record_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Field widths as laid out in Layout: Integer 2 bytes, Long 4, Single 4, Date 8, and the array 3 ×
// 2.
struct Rec {
  Integer i = 0;
  Long l = 0;
  Single f = 0;
  Date d = 0;
  QString name;  // trimmed, cut to width
  QString raw;   // untrimmed
  QString path;  // trimmed, whole or empty
  std::array<Integer, 3> arr{};
  // No field in the table maps this member, so decode must leave its default untouched.
  int notInTable = 42;
};

// The table is built once, on first call, and shared by all tests. Its offsets and widths add up
// to 2+4+4+8+8+6+10+6 = 48 with no gaps, which is what the coverage check asserts.
const RecordLayout<Rec>& Layout() {
  static const RecordLayout<Rec> layout(
      48, {
              Field<&Rec::i>("i", 0),
              Field<&Rec::l>("l", 2),
              Field<&Rec::f>("f", 6),
              Field<&Rec::d>("d", 10),
              StringField<&Rec::name>("name", 18, 8),
              StringField<&Rec::raw>("raw", 26, 6, StringMode::Untrimmed),
              StringField<&Rec::path>("path", 32, 10, StringMode::Trimmed, StringFit::WholeOrEmpty),
              Field<&Rec::arr>("arr", 42),
          });
  return layout;
}

// The record as bytes, laid out by hand.
QByteArray Golden() {
  return QByteArray::fromHex(
      "fe ff"                          // i = -2
      "78 56 34 12"                    // l = 0x12345678
      "00 00 c0 3f"                    // f = 1.5
      "00 00 00 00 00 20 e6 40"        // d = 45312.0
      "80 62 63 20 20 20 20 20"        // name = "€bc"
      "20 00 41 81 42 20"              // raw = " \0A\x81B "
      "2f 74 6d 70 2f 78 20 20 20 20"  // path = "/tmp/x"
      "01 00 ff 7f 00 80"              // arr = 1, 32767, -32768
  );
}

// Bytes of a literal, NULs included.
template <std::size_t N>
QByteArray B(const char (&text)[N]) {
  // N - 1 drops only the literal's closing NUL, so embedded NULs stay in the bytes.
  return QByteArray(text, N - 1);
}

}  // namespace

TEST(RecordCodec, DecodesAndEncodesEachFieldAtItsOffset) {
  // The test stops unless every one of the 48 bytes belongs to exactly one field.
  ASSERT_TRUE(Layout().coverageProblem().isEmpty()) << Layout().coverageProblem().toStdString();
  const QByteArray golden = Golden();
  ASSERT_EQ(golden.size(), 48);
  const auto decoded = Layout().decode(golden);
  ASSERT_TRUE(decoded) << decoded.error().toStdString();
  const Rec& r = *decoded;
  EXPECT_EQ(r.i, -2);
  EXPECT_EQ(r.l, 0x12345678);
  EXPECT_EQ(r.f, 1.5f);
  EXPECT_EQ(r.d, 45312.0);
  EXPECT_EQ(r.name, QString::fromUtf8("\u20ACbc"));
  EXPECT_EQ(r.raw, QString::fromUtf16(u" \0A\u0081B ", 6));
  EXPECT_EQ(r.path, "/tmp/x");
  EXPECT_EQ(r.arr, (std::array<Integer, 3>{1, 32767, -32768}));
  EXPECT_EQ(r.notInTable, 42);
  // Encoding the decoded record must give back the very same bytes, padding included.
  EXPECT_EQ(Layout().encode(r), golden);
}

TEST(RecordCodec, RoundTripKeepsExtremeNumbersBitForBit) {
  Rec r;
  r.i = std::numeric_limits<Integer>::min();
  r.l = std::numeric_limits<Long>::min();
  r.f = -0.0f;
  // NaN never equals itself, so the result is checked with isnan, and -0.0 equals 0.0, so its sign
  // is checked with signbit.
  r.d = std::numeric_limits<Date>::quiet_NaN();
  r.arr = {-1, 0, std::numeric_limits<Integer>::max()};
  const QByteArray bytes = Layout().encode(r);
  const auto back = Layout().decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->i, r.i);
  EXPECT_EQ(back->l, r.l);
  EXPECT_TRUE(std::signbit(back->f));
  EXPECT_TRUE(std::isnan(back->d));
  EXPECT_EQ(back->arr, r.arr);
  EXPECT_EQ(Layout().encode(*back), bytes);
}

TEST(RecordCodec, RefusesBytesOfAnyOtherLength) {
  // Lengths on each side of 48, and none at all, are refused; the error gives both the length
  // given and the one expected.
  for (int size : {0, 1, 47, 49, 1000}) {
    const auto r = Layout().decode(QByteArray(size, 'x'));
    EXPECT_FALSE(r) << size;
    EXPECT_TRUE(r.error().contains(QString::number(size)) && r.error().contains("48"))
        << r.error().toStdString();
  }
}

TEST(RecordCodec, ReadsStringsUpToTheirFirstNulAndTrimsBlanks) {
  struct Case {
    QByteArray stored;
    QString name;
  };
  // Only blanks are trimmed. A NUL ends the string early, even at the first byte, and blanks
  // inside the text stay.
  const Case cases[] = {
      {B("  ab    "), "ab"},       {B("ab\0cd   "), "ab"},     {B("\0abcdefg"), ""},
      {B("        "), ""},         {B("a b\tc   "), "a b\tc"},  // only blanks are trimmed
      {B("x      y"), "x      y"},
  };
  for (const auto& c : cases) {
    QByteArray bytes = Golden();
    // Only the 8 name bytes at offset 18 change, so every other field still decodes.
    bytes.replace(18, 8, c.stored);
    const auto r = Layout().decode(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, c.name) << c.stored.toStdString();
  }
}

TEST(RecordCodec, WritesStringsTrimmedPaddedAndCutOrEmptied) {
  struct Case {
    QString value;
    QByteArray name;
    QByteArray path;
  };
  // Name is cut to its 8 bytes. Path keeps up to 10 and is blank when longer. A character the code
  // page lacks becomes '?' in name, but it empties path, since path cannot be stored whole.
  const Case cases[] = {
      {"ab", "ab      ", "ab        "},
      {"  ab  ", "ab      ", "ab        "},
      {"", "        ", "          "},
      {"abcdefgh", "abcdefgh", "abcdefgh  "},
      {"abcdefghij", "abcdefgh", "abcdefghij"},
      {"abcdefghijk", "abcdefgh", "          "},  // a path too long is stored empty, not cut
      {QString::fromUtf8("\u00E9\u20AC"), "\xE9\x80      ", "\xE9\x80        "},
      {QString::fromUtf8("\u0394"), "?       ", "          "},  // not in the code page
  };
  for (const auto& c : cases) {
    Rec r;
    r.name = c.value;
    r.path = c.value;
    const QByteArray bytes = Layout().encode(r);
    EXPECT_EQ(bytes.mid(18, 8), c.name) << c.value.toStdString();
    EXPECT_EQ(bytes.mid(32, 10), c.path) << c.value.toStdString();
  }
}

TEST(RecordCodec, UntrimmedFieldsKeepEveryByte) {
  struct Case {
    QByteArray stored;
  };
  // All NULs, and bytes that map to control characters, come back as six characters and encode to
  // the same bytes.
  const Case cases[] = {{B("\0\0\0\0\0\0")}, {B(" \0x\0  ")}, {B("\x81\x8d\x8f\x90\x9d\xff")}};
  for (const auto& c : cases) {
    QByteArray bytes = Golden();
    bytes.replace(26, 6, c.stored);
    const auto r = Layout().decode(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->raw.size(), 6);
    EXPECT_EQ(Layout().encode(*r), bytes);
  }
  Rec shortValue;
  shortValue.raw = " a";
  // An untrimmed value shorter than its width is padded with blanks.
  EXPECT_EQ(Layout().encode(shortValue).mid(26, 6), " a    ");
}

TEST(RecordCodec, TellsWhatIsWrongWithATable) {
  struct Case {
    std::vector<std::pair<int, int>> fields;
    bool covers;
    QString problem;
  };
  // The second field overlaps from byte 3 and lies outside with 6 + 4 > 8 or a negative offset.
  // Byte 4 is a gap, reported only when full coverage is asked for.
  const Case cases[] = {
      {{{0, 4}, {4, 4}}, true, ""},
      {{{0, 4}, {3, 4}}, false, "fields a and b overlap at byte 3"},
      {{{0, 4}, {6, 4}}, false, "field b (offset 6, 4 bytes) lies outside the record of 8 bytes"},
      {{{0, 4}, {-1, 2}}, false, "field b (offset -1, 2 bytes) lies outside the record of 8 bytes"},
      {{{0, 4}, {5, 3}}, false, ""},
      {{{0, 4}, {5, 3}}, true, "byte 4 belongs to no field"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayoutProblem(8, c.fields, {"a", "b"}, c.covers), c.problem);

  // A table that does not fit its record decodes nothing rather than reading past the bytes.
  const RecordLayout<Rec> bad(4, {Field<&Rec::d>("d", 0)});
  EXPECT_FALSE(bad.problem().isEmpty());
  const auto r = bad.decode(QByteArray(4, '\0'));
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error(), bad.problem());
}

TEST(RecordCodec, DateArraysLieLowestIndexFirst) {
  struct Dates {
    Integer before = 0;
    std::array<Date, 3> times{};
  };
  // 2 bytes for the Integer, then three 8-byte Dates: 2 + 24 = 26.
  const RecordLayout<Dates> layout(26, {
                                           Field<&Dates::before>("before", 0),
                                           Field<&Dates::times>("times", 2),
                                       });
  ASSERT_TRUE(layout.coverageProblem().isEmpty()) << layout.coverageProblem().toStdString();
  const QByteArray golden = QByteArray::fromHex(
      "07 00"
      "00 00 00 00 00 00 f0 3f"    // 1.0
      "00 00 00 00 00 00 00 00"    // 0.0
      "00 00 00 00 00 20 e6 c0");  // -45312.0
  const auto decoded = layout.decode(golden);
  ASSERT_TRUE(decoded) << decoded.error().toStdString();
  EXPECT_EQ(decoded->before, 7);
  EXPECT_EQ(decoded->times, (std::array<Date, 3>{1.0, 0.0, -45312.0}));
  EXPECT_EQ(layout.encode(*decoded), golden);
}

}  // namespace platform
