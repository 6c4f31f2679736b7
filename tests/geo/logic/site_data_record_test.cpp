/*
 * Checks the fixed 736-byte site scale record. The tests cover its field layout, encoding with
 * blank padding, decoding with trimming, the plain decimal text of scale numbers, the record count
 * for a file length, reading one record of a file even when the last record is short, and the
 * search for a site key. Test files are built by joining encoded sample records that differ only
 * in their key, so offsets and positions follow from the record size alone.
 */
#include "geo/logic/site_data_record.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace geo {

namespace {

// The fields at offsets 160, 416 and 512 are left unset, and the layout test expects them as
// blanks.
SiteScaleRecord SampleRecord(const QString& key) {
  SiteScaleRecord r;
  r.SiteKey = key;
  r.Title = QStringLiteral("Seattle/Tacoma, WA");
  r.ShortDegPerPixel = QStringLiteral("0.011");
  r.ShortTopLat = QStringLiteral("51.219611");
  r.ShortLeftLon = QStringLiteral("-125.79569");
  r.LongDegPerPixel = QStringLiteral("0.022");
  r.LongTopLat = QStringLiteral("54.244611");
  r.LongLeftLon = QStringLiteral("-129.09569");
  return r;
}

QByteArray FileOf(const QStringList& keys) {
  QByteArray file;
  for (const QString& key : keys) file += EncodeSiteScaleRecord(SampleRecord(key));
  return file;
}

}  // namespace

TEST(SiteScaleRecordLayout, CoversTheRecordWithoutGaps) {
  EXPECT_EQ(SiteScaleRecordLayout().size(), 736);
  // An empty coverageProblem() is the layout's own report that its fields cover the record without
  // gaps; when it is not empty, the message is printed.
  EXPECT_TRUE(SiteScaleRecordLayout().coverageProblem().isEmpty())
      << qPrintable(SiteScaleRecordLayout().coverageProblem());
}

// Each field at its offset, blank-padded to its width.
TEST(SiteScaleRecordLayout, PutsEachFieldAtItsOffset) {
  const QByteArray bytes = EncodeSiteScaleRecord(SampleRecord(QStringLiteral("ATX")));
  ASSERT_EQ(bytes.size(), 736);
  const struct {
    int offset;
    int width;
    const char* text;
  } cases[] = {
      {0, 16, "ATX"},          {16, 144, "Seattle/Tacoma, WA"},
      {160, 256, ""},          {416, 32, ""},
      {512, 32, ""},           {544, 32, "0.011"},
      {576, 32, "51.219611"},  {608, 32, "-125.79569"},
      {640, 32, "0.022"},      {672, 32, "54.244611"},
      {704, 32, "-129.09569"},
  };
  for (const auto& c : cases) {
    QByteArray expected(c.text);
    // The expected text is padded with blanks to the field width: "ATX" in the 16-byte key becomes
    // ATX followed by 13 blanks.
    expected.append(QByteArray(c.width - expected.size(), ' '));
    EXPECT_EQ(bytes.mid(c.offset, c.width), expected) << c.offset;
  }
}

TEST(SiteScaleRecord, ReadsBackTrimmedAndRefusesTheWrongSize) {
  QByteArray bytes = EncodeSiteScaleRecord(SampleRecord(QStringLiteral("ATX")));
  bytes.replace(0, 5, "  ATX");  // blanks before a value are trimmed too
  const auto decoded = DecodeSiteScaleRecord(bytes);
  ASSERT_TRUE(decoded) << qPrintable(decoded.error());
  EXPECT_EQ(decoded->SiteKey, QStringLiteral("ATX"));
  EXPECT_EQ(decoded->ShortLeftLon, QStringLiteral("-125.79569"));
  // A record one byte short is refused outright, unlike SiteScaleRecordAt, which reads a short
  // last record.
  EXPECT_FALSE(DecodeSiteScaleRecord(bytes.left(735)));
}

TEST(ScaleNumber, WritesPlainDecimalsAndReadsThemBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.011, "0.011"}, {-168.595, "-168.595"}, {51.219611, "51.219611"},
      {0.0, "0"},       {-0.0000001, "0"},      {144.8111114, "144.811111"},
  };
  for (const auto& c : cases) {
    // What is written must parse back to the same Single that converting the text directly gives.
    // -0.0000001 writes as 0 with no minus sign, and 144.8111114 is cut to six decimals.
    EXPECT_EQ(ScaleNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
    const auto read = ParseScaleNumber(QString::fromLatin1(c.text));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, static_cast<Single>(QString::fromLatin1(c.text).toDouble()));
  }
  EXPECT_EQ(ParseScaleNumber(QStringLiteral("  0.011  ")), 0.011f);
  // Blank, non-numeric, comma-decimal, out-of-range and non-finite text all give no value.
  for (const char* bad : {"", "   ", "abc", "0,011", "1e300", "nan", "inf"})
    EXPECT_FALSE(ParseScaleNumber(QString::fromLatin1(bad))) << bad;
}

TEST(SiteScaleRecordCount, RoundsTheLengthToWholeRecordsHalvesToEven) {
  const struct {
    qint64 bytes;
    int count;
  } cases[] = {
      {0, 0},
      {-5, 0},
      {367, 0},
      {368, 0},  // 0.5 -> 0
      {369, 1},
      {736, 1},
      {736 + 368, 2},      // 1.5 -> 2
      {2 * 736 + 368, 2},  // 2.5 -> 2
      {155 * 736, 155},
      {155 * 736 + 300, 155},
      {155 * 736 + 400, 156},
  };
  // The length is divided by 736 and rounded to nearest with halves to even: 368 bytes is half a
  // record and rounds to 0, and 1104 is 1.5 and rounds to 2. Negative lengths count as 0.
  for (const auto& c : cases) EXPECT_EQ(SiteScaleRecordCount(c.bytes), c.count) << c.bytes;
}

TEST(SiteScaleRecordAt, ReadsAShortLastRecordAsBlanks) {
  QByteArray file = FileOf({QStringLiteral("ATX"), QStringLiteral("OTX")});
  // A 400-byte tail counts as a third record, since 400 of 736 bytes is more than half.
  file.append(QByteArray(400, 'x').replace(0, 3, "LIX"));
  ASSERT_EQ(SiteScaleRecordCount(file.size()), 3);
  // The index is zero-based here, unlike the positions FindSiteScaleRecord returns.
  const auto third = SiteScaleRecordAt(file, 2);
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->SiteKey.startsWith(QStringLiteral("LIX")));
  EXPECT_TRUE(third->LongLeftLon.isEmpty());  // past the end of the file
  EXPECT_FALSE(SiteScaleRecordAt(file, 3));
  EXPECT_FALSE(SiteScaleRecordAt(file, -1));
}

TEST(FindSiteScaleRecord, FindsTheFirstRecordOfTheUpperCasedId) {
  const QByteArray file = FileOf(
      {QStringLiteral("ATX"), QStringLiteral("OTX"), QStringLiteral("ATX"), QStringLiteral("atx")});
  const struct {
    const char* id;
    int position;
  } cases[] = {{"ATX", 1}, {"atx", 1}, {"otx", 2}, {"LIX", 0}, {"", 0}, {" atx", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FindSiteScaleRecord(file, QString::fromLatin1(c.id)), c.position) << c.id;
  EXPECT_EQ(FindSiteScaleRecord(QByteArray(), QStringLiteral("ATX")), 0);
}

}  // namespace geo
