/*
 * Builds the latest-files list from a directory page and formats its times for the latest-files
 * window and the clipboard. BuildLatestFilesList walks DirPageFiles back from the page's end,
 * newest first, into a scratch array, then stores the times reversed so that index 1 is the
 * oldest. Format serves both the read-time and the file-time texts, which differ only in the date
 * separator.
 */
#include "retrieval/logic/latest_files.h"

#include "platform/system/dates.h"
#include "retrieval/logic/dir_page_files.h"

namespace retrieval {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Format(Date utc, FilesTimeFormat format, ToLocal localOf, QChar separator) {
  const Date shown = format == FilesTimeFormat::Utc ? utc : localOf(utc);
  const auto parts = platform::DateToParts(shown);
  // A Date that DateToParts cannot split gives an empty text rather than a partial one.
  if (!parts) return QString();
  const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  const QString date = two(parts->month) + separator + two(parts->day) + separator +
                       QStringLiteral("%1").arg(parts->year, 4, 10, QLatin1Char('0'));
  int hour = parts->hour;
  QString suffix = format == FilesTimeFormat::Utc ? QStringLiteral("UTC") : QStringLiteral("LOC");
  if (format == FilesTimeFormat::LocalAmPm) {
    suffix = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    // Example: 13:05 gives "01:05  PM" and 00:30 gives "12:30  AM".
    hour = hour % 12 == 0 ? 12 : hour % 12;
  }
  return QStringLiteral("%1  %2:%3  %4")
      .arg(date)
      .arg(hour, 2, 10, QLatin1Char('0'))
      .arg(parts->minute, 2, 10, QLatin1Char('0'))
      .arg(suffix);
}

}  // namespace

FilesTimeFormat NextFilesTimeFormat(FilesTimeFormat format) {
  switch (format) {
    case FilesTimeFormat::Utc:
      return FilesTimeFormat::Local;
    case FilesTimeFormat::Local:
      return FilesTimeFormat::LocalAmPm;
    case FilesTimeFormat::LocalAmPm:
      break;
  }
  return FilesTimeFormat::Utc;
}

FilesTimeFormat FilesTimeFormatOf(Integer stored) {
  if (stored == static_cast<Integer>(FilesTimeFormat::Local)) return FilesTimeFormat::Local;
  if (stored == static_cast<Integer>(FilesTimeFormat::LocalAmPm)) return FilesTimeFormat::LocalAmPm;
  // Any stored value other than 1 or 2, including a negative one, reads as Utc.
  return FilesTimeFormat::Utc;
}

std::optional<LatestFilesList> BuildLatestFilesList(const DirPageDocument& page, Date readTimeUtc,
                                                    std::optional<Date> notAfter) {
  DirPageFiles files(page, notAfter);
  std::array<Date, MaxLatestFiles> newestFirst{};
  int count = 0;
  // The count stops at MaxLatestFiles even when the page lists more; Previous answers nothing once
  // the start of the page is passed.
  for (; count < MaxLatestFiles; ++count) {
    const std::optional<RadarFile> file = files.Previous();
    if (!file) break;
    newestFirst[static_cast<std::size_t>(count)] = file->time;
  }
  if (count == 0) return std::nullopt;
  LatestFilesList list;
  list.readTime = readTimeUtc;
  list.count = count;
  for (int i = 1; i <= count; ++i) {
    // Example: count 3 with newestFirst {t3, t2, t1} gives times[1] = t1, times[2] = t2 and
    // times[3] = t3.
    list.times[static_cast<std::size_t>(i)] = newestFirst[static_cast<std::size_t>(count - i)];
  }
  return list;
}

QString FormatReadTime(Date utc, FilesTimeFormat format, ToLocal localOf) {
  return Format(utc, format, localOf, QLatin1Char('-'));
}

QString FormatFileTime(Date utc, FilesTimeFormat format, ToLocal localOf) {
  return Format(utc, format, localOf, QLatin1Char('/'));
}

QString LatestFilesCaption(const QString& siteId, const QString& productCode) {
  return QStringLiteral("Latest %1 Files - %2").arg(siteId, productCode);
}

QString LatestFilesHeader(int count, const QString& siteId) {
  return QStringLiteral("      Last %1 %2 Files:").arg(count).arg(siteId);
}

QString LatestFilesCopyText(const QString& caption, const QStringList& labels) {
  // A labels list shorter than 22 gives empty text for the missing indexes, so an absent file line
  // is skipped, while the read-time and header lines come out blank.
  const auto label = [&](int i) { return i < labels.size() ? labels.at(i).trimmed() : QString(); };
  QString text = caption + kCrLf + kCrLf;
  text += label(0) + kCrLf;
  text += label(MaxLatestFiles + 1) + kCrLf + kCrLf;
  for (int i = 1; i <= MaxLatestFiles; ++i) {
    const QString line = label(i);
    // Because empty lines are skipped before the grouping test, the blank line after a 5th, 10th
    // or 15th file appears only when that file's label is not empty.
    if (line.isEmpty()) continue;
    text += line + kCrLf;
    if (i % 5 == 0 && i < MaxLatestFiles) text += kCrLf;
  }
  return text;
}

}  // namespace retrieval
