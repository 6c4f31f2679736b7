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

// The clock text for one reading of the clock (date and time always from that one instant,
// milliseconds dropped); none for a format outside 0 to 2.
std::optional<QString> ClockTextAt(Integer clockFormat, const QDateTime& nowUtc);

// The format after a right click: 0 -> 1 -> 2 -> 0; any other value is left as it is.
Integer NextClockFormat(Integer clockFormat);

}  // namespace app
