#pragma once
// Radar image file names as the server's directory page lists them: the site id, "_", the date
// yyyymmdd, "_", the time hhmm (UTC), "_", the product code and ".gif", for example
// ATX_20061015_1432_N0R.gif. The FileStamp of that file is "20061015_1432".
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

#include "platform/system/types.h"

namespace retrieval {

struct RadarFile {
  QString fileName;         // as it stands in the link
  QString fileStamp;        // 13 characters, yyyymmdd_hhmm
  Date time = 0;            // the image time (UTC), seconds 0
  std::int64_t minute = 0;  // the same as whole minutes since 30 December 1899, for comparing
};

// The radar file that a link's address names: the last segment of its path must have the form
// above (letters and extension in any case) with a date and time that exist. Nothing for
// anything else: a column-sort link, the parent directory, another file, a broken name.
std::optional<RadarFile> RadarFileFromLink(const QString& address);
std::optional<RadarFile> RadarFileFromUrl(const QUrl& url);

}  // namespace retrieval
