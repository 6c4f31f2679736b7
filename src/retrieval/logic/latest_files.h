#pragma once
// The latest-files list: the date-times of the newest (up to 20) radar files of a directory
// page, the time the page was read, and their texts in the three time formats of the window.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "platform/system/types.h"
#include "retrieval/logic/dir_page_document.h"

namespace retrieval {

enum class FilesTimeFormat : Integer {
  Utc = 0,        // "  UTC"
  Local = 1,      // local 24-hour, "  LOC"
  LocalAmPm = 2,  // local 12-hour with AM or PM
};
// UTC -> local -> local AM/PM -> UTC; a stored value outside the three reads as UTC.
FilesTimeFormat NextFilesTimeFormat(FilesTimeFormat format);
FilesTimeFormat FilesTimeFormatOf(Integer stored);

inline constexpr int MaxLatestFiles = 20;
// Label 21's texts while the list holds nothing for the current site and product.
inline const QString CaptionNoSite = QStringLiteral("      (No Site Loaded)");
inline const QString CaptionCleared = QStringLiteral("  (Cleared For New Site)");
inline const QString CaptionLoadError = QStringLiteral("       (Error Loading)");

struct LatestFilesList {
  Date readTime = 0;  // UTC
  // Element 0 unused; 1 to count the file times (UTC), oldest first; the rest 0.
  std::array<Date, MaxLatestFiles + 1> times{};
  int count = 0;
};

// The list of a page: its newest MaxLatestFiles files by the rule the directory-page parse
// keeps (DirPageFiles with notAfter: column-sort links, the parent link, other files, broken
// names, links to other servers and stamps after notAfter are passed over), read back from the
// end of the page. Nothing when the page lists no such file.
std::optional<LatestFilesList> BuildLatestFilesList(const DirPageDocument& page, Date readTimeUtc,
                                                    std::optional<Date> notAfter);

// "mm-dd-yyyy  hh:nn  UTC" and the like for the read time; "mm/dd/yyyy ..." for a file time.
// localOf turns a UTC Date into local time.
using ToLocal = Date (*)(Date utc);
QString FormatReadTime(Date utc, FilesTimeFormat format, ToLocal localOf);
QString FormatFileTime(Date utc, FilesTimeFormat format, ToLocal localOf);

// "Latest ATX Files - N0R" and "      Last 7 ATX Files:".
QString LatestFilesCaption(const QString& siteId, const QString& productCode);
QString LatestFilesHeader(int count, const QString& siteId);

// The clipboard text: the caption, a blank line, the read time, the header, a blank line, then
// each non-empty file line, with a blank line after the 5th, 10th and 15th. Lines end in CR LF.
// labels: the 22 label texts, index 0 the read time, 1 to 20 the files, 21 the header.
QString LatestFilesCopyText(const QString& caption, const QStringList& labels);

}  // namespace retrieval
