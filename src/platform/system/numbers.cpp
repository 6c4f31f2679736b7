/*
 * Rounds, writes and reads numbers the same way whatever the user's locale. ToInteger and ToLong
 * both go through RoundInto, which rounds half to even and then checks the range. Shortest relies
 * on std::to_chars, which writes in the C locale. ParseNumber first admits only ASCII digits,
 * signs, the point and the exponent letter, then hands the text to std::from_chars.
 */
#include "platform/system/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

template <typename T>
std::optional<T> RoundInto(double value) {
  // The range is checked after rounding: for a 16-bit type, 32767.4 fits, but 32767.5 rounds to
  // the even 32768 and is refused. Infinities fail the comparisons as well.
  const double rounded = RoundHalfEven(value);
  if (std::isnan(rounded) || rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<T>::max())) {
    return std::nullopt;
  }
  return static_cast<T>(rounded);
}

template <typename T>
QString Shortest(T value) {
  char buffer[64];
  // When no precision is given, to_chars writes the shortest text that reads back as the same
  // value; if it fails, the result is an empty string.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return {};
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double diff = value - floor;  // exact for doubles
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  // For a tie, an even floor is kept: 2.5 has floor 2 and gives 2, while -2.5 has floor -3, fmod
  // gives -1, and the result is -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::optional<Integer> ToInteger(double value) { return RoundInto<Integer>(value); }
std::optional<Long> ToLong(double value) { return RoundInto<Long>(value); }

QString FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  QString text = QString::number(value, 'f', decimals);
  // A negative value that rounds to zero reads as zero.
  if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') == text.size() - 1) {
    text.remove(0, 1);
  }
  return text;
}

QString FormatShortest(double value) { return Shortest(value); }
QString FormatShortest(Single value) { return Shortest(value); }

std::optional<double> ParseNumber(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  std::string ascii;
  ascii.reserve(static_cast<std::size_t>(trimmed.size()));
  for (const QChar c : trimmed) {
    const char16_t u = c.unicode();
    const bool allowed =
        (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E';
    if (!allowed) return std::nullopt;
    ascii.push_back(static_cast<char>(u));
  }
  // from_chars takes no leading plus sign.
  std::size_t start = 0;
  // The text is never empty here, so ascii[0] exists. The "+-" and "++" forms are refused, because
  // from_chars would still read the sign that follows the skipped plus.
  if (ascii[0] == '+') {
    start = 1;
    if (ascii.size() == 1 || ascii[1] == '-' || ascii[1] == '+') return std::nullopt;
  }
  double value = 0.0;
  const char* first = ascii.data() + start;
  const char* last = ascii.data() + ascii.size();
  const auto result = std::from_chars(first, last, value);
  // A leftover tail such as "1-2" is refused by the ptr check, and overflow such as "1e400" fails
  // through ec.
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace platform
