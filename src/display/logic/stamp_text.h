#pragma once
// The date-time stamp of a loop frame: its text in the three stamp formats, the format cycle of
// the stamp box's right-click, and the shift of a frame time by whole minutes. Frame times are
// Dates in UTC; local time is the computer's, by the zone rules in force at that date.
#include <QString>

#include <optional>

#include "platform/system/types.h"

namespace display {

inline constexpr Integer kStampUtc = 0;        // "03/07/2026 15:07 UTC"
inline constexpr Integer kStampLocal = 1;      // "03/07/2026 08:07 LOC"
inline constexpr Integer kStampLocalAmPm = 2;  // "03/07/2026 8:07 AM"

// The local time of a UTC frame time: FileTimeToDate(DateToFileTime(utc)).
Date StampLocalTime(Date utc);

// The stamp text of a UTC frame time. A format outside 0..2 is read as 0. Empty for a time of
// 0 (no time) or one that is not a date. Times are rounded to the second before they are
// written, so 14:59:59.9999 reads 15:00.
QString StampText(Date utc, Integer stampFormat);

// The format after a right-click: 0 to 1, 1 to 2, 2 (or anything else) to 0.
Integer NextStampFormat(Integer stampFormat);

// The time moved by whole minutes, counted in whole seconds so that any number of shifts stays
// on the exact minute (the date moves with the time). Nothing for a time that is not a date.
std::optional<Date> ShiftMinutes(Date utc, int minutes);

// The shift of one step of the frame-time buttons: -1 or +1 minute, -10 or +10 with Ctrl alone.
int StampShiftMinutes(bool forward, Integer shift);

}  // namespace display
