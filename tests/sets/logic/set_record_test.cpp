/*
 * Tests the set record codec against a layout written out by hand. `Distinct` fills every field
 * and array element with its own value, and `DistinctBytes` writes the same values at fixed
 * offsets into a zeroed buffer through `Bytes`; the first test requires the encoder's output and
 * the decoder's input to match those bytes. The other tests check that any other length is
 * refused, that extreme and non-finite values come back bit for bit, and that text fields are
 * space-padded, cut at their width, and read back trimmed or up to a NUL.
 */
#include "sets/logic/set_record.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace sets {

namespace {

// The record laid out by hand, byte by byte, without the codec's table.
class Bytes {
 public:
  Bytes() : b_(kSetRecordSize, '\0') {}
  void i16(int at, qint16 v) { qToLittleEndian(v, b_.data() + at); }
  void i32(int at, qint32 v) { qToLittleEndian(v, b_.data() + at); }
  // The double's bits are copied, not converted, so -0.0 and NaN are written exactly as they are
  // held.
  void f64(int at, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian(bits, b_.data() + at);
  }
  void text(int at, int width, const QByteArray& v) {
    // Pads with spaces up to `width` and drops any bytes past it, so a field never spills into the
    // next offset.
    for (int i = 0; i < width; ++i) b_[at + i] = i < v.size() ? v[i] : ' ';
  }
  const QByteArray& bytes() const { return b_; }

 private:
  QByteArray b_;
};

const QByteArray kUrl = "http://127.0.0.1:8080/radar/ridge/RadarImg/N0R/TLX/";

// A distinct value in every field and every element, and its bytes.
SetRecord Distinct() {
  SetRecord r;
  r.ImageCount = 19;
  r.RefreshInterval = 0x01020304;
  r.Spare6 = -6;
  r.Spare8 = 8;
  r.ProcStage = 17;
  r.NewestTime = 45500.75;
  r.Carry20 = static_cast<Long>(0xDEADBEEF);
  r.SiteUrl = QString::fromLatin1(kUrl);
  r.SiteId = "TLX";
  r.TabTimesSlot0 = 45000.0;
  r.TabUsedSlot0 = 100;
  for (int n = 1; n <= 20; ++n) {
    // Adding n/64 keeps every value an exact binary fraction and different in each slot: n = 1
    // gives 45001.015625.
    r.TabTimes[n] = 45000.0 + n + n / 64.0;
    r.TabUsed[n] = static_cast<Integer>(100 + n);
  }
  for (int k = 0; k < 7; ++k) r.LayerOn[static_cast<size_t>(k)] = static_cast<Integer>(-1 - k);
  return r;
}

QByteArray DistinctBytes() {
  Bytes b;
  b.i16(0, 19);
  b.i32(2, 0x01020304);
  b.i16(6, -6);
  b.i16(8, 8);
  b.i16(10, 17);
  b.f64(12, 45500.75);
  b.i32(20, static_cast<qint32>(0xDEADBEEF));
  b.text(24, 256, kUrl);
  b.text(280, 4, "TLX");
  // Starts at n = 0, so slot 0 at offset 284 holds 45000.0, matching `TabTimesSlot0`; slot 20 ends
  // at 284 + 8·21 = 452, where the counts begin.
  for (int n = 0; n <= 20; ++n) b.f64(284 + 8 * n, 45000.0 + n + n / 64.0);
  for (int n = 0; n <= 20; ++n) b.i16(452 + 2 * n, static_cast<qint16>(100 + n));
  // Seven 2-byte values from 494 fill bytes 494 to 507, so the record is 508 bytes long.
  for (int k = 0; k < 7; ++k) b.i16(494 + 2 * k, static_cast<qint16>(-1 - k));
  return b.bytes();
}

void ExpectSame(const SetRecord& a, const SetRecord& b) {
  EXPECT_EQ(a.ImageCount, b.ImageCount);
  EXPECT_EQ(a.RefreshInterval, b.RefreshInterval);
  EXPECT_EQ(a.Spare6, b.Spare6);
  EXPECT_EQ(a.Spare8, b.Spare8);
  EXPECT_EQ(a.ProcStage, b.ProcStage);
  EXPECT_EQ(a.NewestTime, b.NewestTime);
  EXPECT_EQ(a.Carry20, b.Carry20);
  EXPECT_EQ(a.SiteUrl, b.SiteUrl);
  EXPECT_EQ(a.SiteId, b.SiteId);
  EXPECT_EQ(a.TabTimesSlot0, b.TabTimesSlot0);
  EXPECT_EQ(a.TabTimes, b.TabTimes);
  EXPECT_EQ(a.TabUsedSlot0, b.TabUsedSlot0);
  EXPECT_EQ(a.TabUsed, b.TabUsed);
  EXPECT_EQ(a.LayerOn, b.LayerOn);
}

}  // namespace

TEST(SetRecord, EveryFieldLiesAtItsOffset) {
  EXPECT_TRUE(SetRecordLayout().coverageProblem().isEmpty())
      << SetRecordLayout().coverageProblem().toStdString();
  const QByteArray golden = DistinctBytes();
  EXPECT_EQ(EncodeSetRecord(Distinct()).toHex(' '), golden.toHex(' '));

  const auto decoded = DecodeSetRecord(golden);
  ASSERT_TRUE(decoded) << decoded.error().toStdString();
  ExpectSame(*decoded, Distinct());
}

TEST(SetRecord, RefusesAnyOtherLength) {
  const QByteArray golden = DistinctBytes();
  // 507 and 509 lie one byte either side of the 508-byte record, and 1016 is twice its size; sizes
  // above 508 are padded with spaces after the whole golden record.
  for (int size : {0, 1, 507, 509, 1016}) {
    QByteArray bytes = golden.left(size);
    if (size > golden.size()) bytes.append(QByteArray(size - golden.size(), ' '));
    ASSERT_EQ(bytes.size(), size);
    const auto r = DecodeSetRecord(bytes);
    EXPECT_FALSE(r) << size;
    EXPECT_TRUE(r.error().contains(QString::number(size))) << r.error().toStdString();
  }
}

TEST(SetRecord, RoundTripKeepsEveryBit) {
  SetRecord r = Distinct();
  r.ImageCount = std::numeric_limits<Integer>::min();
  r.RefreshInterval = std::numeric_limits<Long>::min();
  // -0.0 == 0.0 compares true, so the sign is checked with `signbit` further down.
  r.NewestTime = -0.0;
  // Whatever four bytes a reload read go back as they were, a float's bits included.
  const float carried = -1.5e-7f;
  std::memcpy(&r.Carry20, &carried, 4);
  // NaN never equals itself, so this slot is checked with `isnan` instead of `EXPECT_EQ`.
  r.TabTimes[20] = std::numeric_limits<Date>::quiet_NaN();
  r.TabTimes[19] = std::numeric_limits<Date>::max();
  const QByteArray bytes = EncodeSetRecord(r);
  ASSERT_EQ(bytes.size(), kSetRecordSize);
  const auto back = DecodeSetRecord(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ImageCount, r.ImageCount);
  EXPECT_EQ(back->RefreshInterval, r.RefreshInterval);
  EXPECT_TRUE(std::signbit(back->NewestTime));
  float carriedBack;
  std::memcpy(&carriedBack, &back->Carry20, 4);
  EXPECT_EQ(carriedBack, carried);
  EXPECT_TRUE(std::isnan(back->TabTimes[20]));
  EXPECT_EQ(back->TabTimes[19], r.TabTimes[19]);
  // Encoding the decoded record again must give the same bytes, which covers every field the
  // checks above leave out.
  EXPECT_EQ(EncodeSetRecord(*back), bytes);
}

TEST(SetRecord, StringsArePaddedCutAndReadBackTrimmed) {
  struct Case {
    QString siteUrl, siteId;
    QByteArray urlBytes, idBytes;  // as stored, before the padding
    QString urlBack, idBack;
  };
  const QString longUrl = "http://host/" + QString(300, u'x');
  // The long URL is 312 characters and is cut to 256; the last case is exactly 256 characters, so
  // it fills the field with no padding.
  const Case cases[] = {
      {"http://a/b/", "TLX", "http://a/b/", "TLX", "http://a/b/", "TLX"},
      {"", "", "", "", "", ""},
      {longUrl, "TLX", longUrl.left(256).toLatin1(), "TLX", longUrl.left(256), "TLX"},
      {"http://a/" + QString(247, u'y'), "", ("http://a/" + QString(247, u'y')).toLatin1(), "",
       "http://a/" + QString(247, u'y'), ""},
  };
  for (const auto& c : cases) {
    SetRecord r;
    r.SiteUrl = c.siteUrl;
    r.SiteId = c.siteId;
    const QByteArray bytes = EncodeSetRecord(r);
    EXPECT_EQ(bytes.mid(24, 256), c.urlBytes + QByteArray(256 - c.urlBytes.size(), ' '));
    EXPECT_EQ(bytes.mid(280, 4), c.idBytes + QByteArray(4 - c.idBytes.size(), ' '));
    const auto back = DecodeSetRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SiteUrl, c.urlBack);
    EXPECT_EQ(back->SiteId, c.idBack);
  }
}

TEST(SetRecord, ReadsStringsUpToTheirFirstNul) {
  QByteArray bytes = DistinctBytes();
  // Only the first 12 URL bytes are replaced, so the text after the NUL, including the rest of the
  // old URL, must be ignored.
  bytes.replace(24, 12, QByteArray("http://q/\0zz", 12));
  bytes.replace(280, 4, QByteArray("AB\0C", 4));
  const auto r = DecodeSetRecord(bytes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->SiteUrl, "http://q/");
  EXPECT_EQ(r->SiteId, "AB");
}

}  // namespace sets
