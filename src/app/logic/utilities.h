#pragma once
// Small shared procedures of the program's standard module.
#include "platform/system/file_time.h"
#include "platform/system/types.h"

#include <QString>

namespace app {

// The answer of DirMissing and FileMissing for a path that exists but is of the other kind.
inline constexpr Long PathOtherKind = 9909;

// The text before its first NUL character; the whole text when it has none.
QString StripNulls(const QString& text);

// 0 for an existing directory; PathOtherKind when the path exists but is not a directory;
// otherwise the non-zero error number of the failed attribute query (the same number for a
// missing path as FileMissing answers).
Long DirMissing(const QString& path);
// 0 for an existing file that is not a directory; PathOtherKind for a directory; otherwise the
// non-zero error number of the failed attribute query.
Long FileMissing(const QString& path);

// A UTC file time as a local Date, to the second (milliseconds dropped), by the zone's rules at
// that date; the local date-time now minus 10 years when it cannot be converted.
Date FileTimeToDate(platform::FileTime utc);
// The file time of a Date's date and time (rounded to the nearest second), with no zone
// conversion; 0 when it cannot be converted (not a date, before 1601).
platform::FileTime DateToFileTime(Date date);
// A local Date (rounded to the nearest second) in UTC, by the zone's rules at that date; a skipped
// local time reads with the offset before the jump, a repeated one as its first occurrence. The
// local date-time now minus 10 years when it cannot be converted.
Date LocalDateToUtc(Date local);

}  // namespace app
