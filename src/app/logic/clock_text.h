#pragma once
// The status-bar clock: its text in the three formats, and the format step of the right click.
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/system/types.h"

namespace app {

enum class ClockFormatKind : Integer {
  Utc = 0,      // "m/d/yyyy  Hh:Nn:Ss UTC"
  Local24 = 1,  // "m/d/yyyy  Hh:Nn:Ss LOC"
  Local12 = 2,  // "m/d/yyyy  h:Nn:Ss AM/PM"
};

// The user's locale's separators: between the fields of a date ("/" in "7/4/2026") and of a
// time (":" in "18:05:09").
struct ClockSeparators {
  QString date = QStringLiteral("/");
  QString time = QStringLiteral(":");
};

// The separators of a locale from its short date and time formats ("d.M.yyyy", "H.mm"): the
// text between the first two date fields and between the hour and the minute. A format
// without such a separator (blanks only, or words such as "HH 'h' mm") keeps "/" or ":".
ClockSeparators SeparatorsOfFormats(const QString& dateFormat, const QString& timeFormat);

// The clock text for one reading of the clock (date and time always from that one instant,
// milliseconds dropped), fields in the order month, day, year; none for a format outside 0 to 2.
std::optional<QString> ClockTextAt(Integer clockFormat, const QDateTime& nowUtc,
                                   const ClockSeparators& separators = {});

// The format after a right click: 0 -> 1 -> 2 -> 0; any other value is left as it is.
Integer NextClockFormat(Integer clockFormat);

}  // namespace app
