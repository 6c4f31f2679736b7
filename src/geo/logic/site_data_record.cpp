/*
 * Reads and writes the fixed 736-byte site scale records through one field table built once, and
 * finds records in a whole file's bytes. SiteScaleRecordCount decides how many records the file
 * holds, SiteScaleRecordAt cuts one out and decodes it, and FindSiteScaleRecord walks them in
 * order.
 */
#include "geo/logic/site_data_record.h"

#include <cmath>
#include <limits>

namespace geo {

namespace {

// Pairs a field's member with its name as text, its byte offset and its width.
#define TEXT(name, offset, width) \
  platform::StringField<&SiteScaleRecord::name>(#name, offset, width)

// The fields lie end to end with no gap: 16 + 144 + 256 + ten fields of 32 end at byte 736, the
// record size.
platform::RecordLayout<SiteScaleRecord> MakeLayout() {
  return platform::RecordLayout<SiteScaleRecord>(kSiteScaleRecordSize,
                                                 {
                                                     TEXT(SiteKey, 0, 16),
                                                     TEXT(Title, 16, 144),
                                                     TEXT(Spare2, 160, 256),
                                                     TEXT(Spare3, 416, 32),
                                                     TEXT(Spare4, 448, 32),
                                                     TEXT(Spare5, 480, 32),
                                                     TEXT(Spare6, 512, 32),
                                                     TEXT(ShortDegPerPixel, 544, 32),
                                                     TEXT(ShortTopLat, 576, 32),
                                                     TEXT(ShortLeftLon, 608, 32),
                                                     TEXT(LongDegPerPixel, 640, 32),
                                                     TEXT(LongTopLat, 672, 32),
                                                     TEXT(LongLeftLon, 704, 32),
                                                 });
}

#undef TEXT

}  // namespace

const platform::RecordLayout<SiteScaleRecord>& SiteScaleRecordLayout() {
  // Built on the first call and shared by every later one; a function-local static is initialised
  // once even with several threads.
  static const platform::RecordLayout<SiteScaleRecord> layout = MakeLayout();
  return layout;
}

platform::Result<SiteScaleRecord> DecodeSiteScaleRecord(const QByteArray& bytes) {
  return SiteScaleRecordLayout().decode(bytes);
}

QByteArray EncodeSiteScaleRecord(const SiteScaleRecord& record) {
  return SiteScaleRecordLayout().encode(record);
}

QString ScaleNumberText(double value) {
  // 0.011 prints as "0.011000", then loses its zeros to "0.011"; 5 goes "5.000000", "5.", "5".
  QString text = QString::number(value, 'f', 6);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  // A tiny negative such as -0.0000001 prints "-0.000000" and would otherwise end as "-0".
  if (text == u"-0") text = QStringLiteral("0");
  return text;
}

std::optional<Single> ParseScaleNumber(const QString& text) {
  bool ok = false;
  const double value = platform::TrimBlanks(text).toDouble(&ok);
  if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<Single>::max())
    return std::nullopt;
  return static_cast<Single>(value);
}

int SiteScaleRecordCount(qint64 fileBytes) {
  if (fileBytes <= 0) return 0;
  const qint64 whole = fileBytes / kSiteScaleRecordSize;
  const qint64 rest = fileBytes % kSiteScaleRecordSize;
  qint64 count = whole;
  // Halves go to even: 1104 bytes are 1 record plus 368, exactly half with an odd count, so 2;
  // 1840 bytes (2 plus 368) stay 2; 1103 bytes stay 1.
  if (2 * rest > kSiteScaleRecordSize || (2 * rest == kSiteScaleRecordSize && whole % 2 == 1))
    ++count;
  return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(count);
}

std::optional<SiteScaleRecord> SiteScaleRecordAt(const QByteArray& file, int index) {
  if (index < 0 || index >= SiteScaleRecordCount(file.size())) return std::nullopt;
  const qint64 start = static_cast<qint64>(index) * kSiteScaleRecordSize;
  QByteArray bytes = file.mid(start, kSiteScaleRecordSize);
  // A tail counted by the rounding is short: in a 1104-byte file record 1 has 368 bytes and gets
  // 368 blanks, so decoding always sees 736.
  bytes.append(QByteArray(kSiteScaleRecordSize - bytes.size(), ' '));
  auto decoded = DecodeSiteScaleRecord(bytes);
  if (!decoded) return std::nullopt;
  return *decoded;
}

int FindSiteScaleRecord(const QByteArray& file, const QString& siteId) {
  const QString key = siteId.toUpper();
  const int count = SiteScaleRecordCount(file.size());
  for (int i = 0; i < count; ++i) {
    const auto record = SiteScaleRecordAt(file, i);
    // Positions count from 1 so that 0 can mean none; a record that fails to decode is passed
    // over.
    if (record && record->SiteKey == key) return i + 1;
  }
  return 0;
}

}  // namespace geo
