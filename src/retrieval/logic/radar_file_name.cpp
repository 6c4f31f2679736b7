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
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const QRegularExpressionMatch m = kName.match(name);
  if (!m.hasMatch()) return std::nullopt;

  const platform::DateParts parts{m.captured(1).toInt(), m.captured(2).toInt(),
                                  m.captured(3).toInt(), m.captured(4).toInt(),
                                  m.captured(5).toInt(), 0};
  const auto time = platform::PartsToDate(parts);
  const auto seconds = time ? platform::DateToSeconds(*time) : std::nullopt;
  if (!seconds) return std::nullopt;

  RadarFile file;
  file.fileName = name;
  file.fileStamp = name.mid(4, 13);
  file.time = *time;
  file.minute = *seconds / 60;
  return file;
}

}  // namespace retrieval
