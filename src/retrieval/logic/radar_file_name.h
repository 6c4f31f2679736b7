#pragma once
// Radar image file names as the server's directory page lists them: the site id, "_", the date
// yyyymmdd, "_", the time hhmm (UTC), "_", the product code and ".gif", for example
// ATX_20061015_1432_N0R.gif. The FileStamp of that file is "20061015_1432".
#include <QByteArrayView>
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

// A cheap look at a link as the page wrote it (UTF-8, before it is resolved), for pages of
// millions of links: false only when the link cannot name a radar file, that is when it holds
// neither a "%" (which may hide any character) nor the name's fixed part ("_", 8 digits, "_",
// 4 digits, "_", and ".gif" in any case after it). A link that resolves to its page's own
// address (empty, or only a query or a fragment) is not judged here: see the page's base.
bool MayNameRadarFile(QByteArrayView asWritten);

}  // namespace retrieval
