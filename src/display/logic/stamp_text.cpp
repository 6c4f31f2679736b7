/*
 * Formats frame times as stamp text, converting to local time by a round trip through file time.
 * It also moves times by whole minutes, counted as whole seconds.
 */
#include "display/logic/stamp_text.h"

#include "app/logic/utilities.h"
#include "platform/system/dates.h"

namespace display {

namespace {

// Zero-pads to two digits, so 7 gives 07.
QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString DatePart(const platform::DateParts& p) {
  return Two(p.month) + QLatin1Char('/') + Two(p.day) + QLatin1Char('/') +
         QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'));
}

}  // namespace

Date StampLocalTime(Date utc) { return app::FileTimeToDate(app::DateToFileTime(utc)); }

QString StampText(Date utc, Integer stampFormat) {
  if (utc == 0 || !platform::DateToParts(utc)) return QString();
  // Any other format value falls back to UTC, as does the default branch below.
  const Integer format =
      stampFormat == kStampLocal || stampFormat == kStampLocalAmPm ? stampFormat : kStampUtc;
  const auto parts = platform::DateToParts(format == kStampUtc ? utc : StampLocalTime(utc));
  if (!parts) return QString();
  const platform::DateParts& p = *parts;
  switch (format) {
    case kStampLocal:
      return DatePart(p) + QLatin1Char(' ') + Two(p.hour) + QLatin1Char(':') + Two(p.minute) +
             QStringLiteral(" LOC");
    case kStampLocalAmPm: {
      // Hour 0 reads 12 AM, hour 12 reads 12 PM and hour 13 reads 1 PM; the 12-hour hour is not
      // padded.
      const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
      return DatePart(p) + QLatin1Char(' ') + QString::number(h12) + QLatin1Char(':') +
             Two(p.minute) + (p.hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    }
    default:
      return DatePart(p) + QLatin1Char(' ') + Two(p.hour) + QLatin1Char(':') + Two(p.minute) +
             QStringLiteral(" UTC");
  }
}

Integer NextStampFormat(Integer stampFormat) {
  if (stampFormat == kStampUtc) return kStampLocal;
  if (stampFormat == kStampLocal) return kStampLocalAmPm;
  return kStampUtc;
}

std::optional<Date> ShiftMinutes(Date utc, int minutes) {
  const auto seconds = platform::DateToSeconds(utc);
  if (!seconds) return std::nullopt;
  // Minutes are widened to 64 bits before they are scaled to seconds, so large shifts cannot
  // overflow int.
  return platform::SecondsToDate(*seconds + std::int64_t{minutes} * 60);
}

int StampShiftMinutes(bool forward, Integer shift) {
  const int step = shift == 2 ? 10 : 1;
  return forward ? step : -step;
}

}  // namespace display
