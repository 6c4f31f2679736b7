#pragma once
// Numbers as the program rounds and writes them: floating values become integers by rounding
// half to even, and number text is always in the C locale ("." for the decimal point, no
// grouping), whatever the user's locale.
#include "platform/system/types.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// The nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Not-a-number and infinities come back as they are.
double RoundHalfEven(double value);

// RoundHalfEven into a 16-bit or 32-bit integer; nothing when the rounded value does not fit or
// is not a number.
std::optional<Integer> ToInteger(double value);
std::optional<Long> ToLong(double value);

// Fixed-point text with the given number of decimals (0 to 17); never "-0".
QString FormatFixed(double value, int decimals);
// The shortest text that reads back as the same value ("0.1", "1e+20"). A Single is written with
// its own precision, so 0.1f gives "0.1".
QString FormatShortest(double value);
QString FormatShortest(Single value);

// Reads a whole text as a number: blanks around it are allowed, a sign, decimals and an
// exponent; nothing for an empty text, other characters, grouping, or a value that is not finite.
std::optional<double> ParseNumber(QStringView text);

}  // namespace platform
