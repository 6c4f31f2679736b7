#include "request_line.h"

#include <cstring>

namespace radar_server {

namespace {

bool IsToken(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsVisible(char c) { return c > 0x20 && c < 0x7f; }

// Whether `part` (no line end in it) can begin a request line; `whole` says it is the whole
// line (without its CR LF or LF), which must then be complete.
bool Shaped(QByteArrayView part, bool whole) {
  qsizetype i = 0;
  const qsizetype n = part.size();
  // The method.
  while (i < n && IsToken(part[i])) ++i;
  if (i == n) return !whole;
  if (i == 0 || part[i] != ' ') return false;
  ++i;
  // The target.
  const qsizetype target = i;
  while (i < n && IsVisible(part[i])) ++i;
  if (i == n) return !whole;
  if (i == target || part[i] != ' ') return false;
  ++i;
  // The version: "HTTP/" then visible characters to the end.
  const QByteArrayView version = part.sliced(i);
  static constexpr QByteArrayView kHttp("HTTP/");
  if (version.size() < kHttp.size()) return !whole && kHttp.startsWith(version);
  if (!version.startsWith(kHttp)) return false;
  for (char c : version.sliced(kHttp.size()))
    if (!IsVisible(c)) return false;
  return !whole || version.size() > kHttp.size();
}

}  // namespace

LineVerdict JudgeRequestLine(QByteArrayView seen, bool ended, int maxLine) {
  // Blank lines first are passed over.
  qsizetype start = 0;
  while (start < seen.size() && (seen[start] == '\r' || seen[start] == '\n')) ++start;
  const QByteArrayView rest = seen.sliced(start);
  if (rest.isEmpty()) return ended ? LineVerdict::Nothing : LineVerdict::Wait;
  const qsizetype lf = rest.indexOf('\n');
  if (lf < 0) {
    // A CR last may begin the line's end.
    if (!Shaped(rest.endsWith('\r') ? rest.chopped(1) : rest, false))
      return LineVerdict::BadRequest;
    if (rest.size() > maxLine) return LineVerdict::TooLong;
    // A line the client stopped short can never be whole.
    return ended ? LineVerdict::BadRequest : LineVerdict::Wait;
  }
  QByteArrayView line = rest.first(lf);
  if (line.endsWith('\r')) line.chop(1);
  if (line.size() > maxLine) return LineVerdict::TooLong;
  return Shaped(line, true) ? LineVerdict::Pass : LineVerdict::BadRequest;
}

}  // namespace radar_server
