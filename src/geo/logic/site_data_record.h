#pragma once
// The site scale data "SiteDataMiLat.ini": fixed 736-byte records with no header, one per radar
// site, every field blank-padded 8-bit text. Shipped beside the program, never written by it.
#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/system/record_codec.h"
#include "platform/system/types.h"

namespace geo {

inline constexpr int kSiteScaleRecordSize = 736;

// One record, each field as its trimmed text.
struct SiteScaleRecord {
  QString SiteKey;  // radar site id in upper case
  QString Title;    // site title for the title picture
  QString Spare2;
  QString Spare3;
  QString Spare4;
  QString Spare5;
  QString Spare6;
  QString ShortDegPerPixel;  // every product but "N0Z"
  QString ShortTopLat;
  QString ShortLeftLon;
  QString LongDegPerPixel;  // "N0Z"
  QString LongTopLat;
  QString LongLeftLon;
};

// The record's one table of fields.
const platform::RecordLayout<SiteScaleRecord>& SiteScaleRecordLayout();

// No record, and the reason, unless there are exactly 736 bytes.
platform::Result<SiteScaleRecord> DecodeSiteScaleRecord(const QByteArray& bytes);
// Always 736 bytes; a value too long for its field is cut to it.
QByteArray EncodeSiteScaleRecord(const SiteScaleRecord& record);

// Decimal text with a point, as the file holds its numbers: at most six decimals, no trailing
// zeros ("0.011", "-168.595", "51.219611").
QString ScaleNumberText(double value);
// A field's number in single precision: blanks at either end allowed, a point as separator.
// Nothing for empty or non-numeric text, or a value out of the range of a Single.
std::optional<Single> ParseScaleNumber(const QString& text);

// The number of records of a file of this many bytes: the length divided by 736, rounded to
// the nearest whole number with halves to even.
int SiteScaleRecordCount(qint64 fileBytes);

// Record `index` (from 0) of the file's bytes; a record that runs past the end of the file
// reads its missing bytes as blanks. Nothing for an index outside the record count.
std::optional<SiteScaleRecord> SiteScaleRecordAt(const QByteArray& file, int index);

// The position (from 1) of the first record whose trimmed SiteKey equals the site id in upper
// case; 0 when none does.
int FindSiteScaleRecord(const QByteArray& file, const QString& siteId);

}  // namespace geo
