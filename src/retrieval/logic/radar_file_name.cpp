/*
 * Recognises radar image file names in links in two ways. The full check matches the last path
 * segment against a regular expression and converts its date and time. The prefilter looks at raw
 * link bytes and only ever rules a name out. RadarFileFromLink parses the address with QUrl and
 * passes it to RadarFileFromUrl.
 */
#include "retrieval/logic/radar_file_name.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/system/dates.h"

namespace retrieval {

std::optional<RadarFile> RadarFileFromLink(const QString& address) {
  return RadarFileFromUrl(QUrl(address));
}

std::optional<RadarFile> RadarFileFromUrl(const QUrl& url) {
  // [0-9] rather than \d, which would also take other scripts' digits.
  static const QRegularExpression kName(
      QStringLiteral("^[A-Za-z]{3}_([0-9]{4})([0-9]{2})([0-9]{2})_([0-9]{2})([0-9]{2})_"
                     "[A-Za-z0-9]{3}\\.gif$"),
      QRegularExpression::CaseInsensitiveOption);

  const QString path = url.path();
  // lastIndexOf gives -1 when the path has no slash, so the + 1 takes the whole path.
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const QRegularExpressionMatch m = kName.match(name);
  if (!m.hasMatch()) return std::nullopt;

  const platform::DateParts parts{m.captured(1).toInt(), m.captured(2).toInt(),
                                  m.captured(3).toInt(), m.captured(4).toInt(),
                                  m.captured(5).toInt(), 0};
  // If either conversion gives nothing, the link is rejected, so matching the pattern alone is not
  // enough.
  const auto time = platform::PartsToDate(parts);
  const auto seconds = time ? platform::DateToSeconds(*time) : std::nullopt;
  if (!seconds) return std::nullopt;

  RadarFile file;
  file.fileName = name;
  // Characters 4 to 16 are the 13 after the three-letter site and its underscore, that is
  // yyyymmdd_hhmm.
  file.fileStamp = name.mid(4, 13);
  file.time = *time;
  file.minute = *seconds / 60;
  return file;
}

bool MayNameRadarFile(QByteArrayView asWritten) {
  const char* p = asWritten.data();
  const qsizetype n = asWritten.size();
  if (n < 25) return false;  // the shortest name, written out
  if (asWritten.contains('%')) return true;
  const auto digits = [p](qsizetype at, int count) {
    for (int k = 0; k < count; ++k)
      if (p[at + k] < '0' || p[at + k] > '9') return false;
    return true;
  };
  // "_yyyymmdd_hhmm_" then, three characters on, ".gif".
  for (qsizetype at = 0; at + 15 + 3 + 4 <= n; ++at) {
    if (p[at] != '_' || p[at + 9] != '_' || p[at + 14] != '_') continue;
    if (!digits(at + 1, 8) || !digits(at + 10, 4)) continue;
    const QByteArrayView ext = asWritten.sliced(at + 18, 4);
    if (ext.compare(".gif", Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace retrieval
