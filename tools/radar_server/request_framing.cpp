/*
 * Splits a connection's incoming bytes into requests before the HTTP library reads them. Take
 * walks the pending bytes part by part: Head judges the request line and headers and picks how the
 * body is framed, by Content-Length or by chunks. Body bytes, chunk sizes, chunk data, chunk ends
 * and trailers are then counted off until the next request begins. part_, remaining_ and
 * bodyTaken_ persist across calls, so each call must be given only bytes not yet passed. Once a
 * refusal is made, every later call repeats it.
 */
#include "request_framing.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <optional>

#include "request_line.h"

namespace radar_server {

namespace {

// The longest line of a chunk's size (with its extensions) taken.
constexpr qsizetype kMaxChunkLine = 4 * 1024;

// The length test short-circuits, so a copy is made only for names of equal length.
bool SameName(QByteArrayView a, QByteArrayView b) {
  return a.size() == b.size() &&
         QByteArray(a.data(), a.size()).compare(b, Qt::CaseInsensitive) == 0;
}

QByteArrayView WithoutLeadingBlanks(QByteArrayView v) {
  while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
  return v;
}

QByteArrayView WithoutCr(QByteArrayView line) {
  return line.endsWith('\r') ? line.chopped(1) : line;
}

// A count of decimal digits; nothing for other text, 413 beyond what a count can hold (the
// largest count itself means "unknown" to the library).
struct Count {
  quint64 value = 0;
  int refusal = 0;
};
// "0012" gives 12, while "" or "12a" gives 400.
Count DecimalCount(QByteArrayView text) {
  if (text.isEmpty()) return {0, 400};
  quint64 value = 0;
  constexpr quint64 kMost = std::numeric_limits<quint64>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return {0, 400};
    const auto digit = static_cast<quint64>(c - '0');
    // Refuses before value * 10 + digit could pass the largest quint64.
    if (value > (kMost - digit) / 10) return {0, 413};
    value = value * 10 + digit;
  }
  if (value == kMost) return {0, 413};
  return {value, 0};
}

// A chunk's size: hex digits, then the end or an extension.
std::optional<quint64> ChunkSize(QByteArrayView line) {
  // "1a;name=x" gives 26, while "", ";x" or "1g" gives nothing.
  quint64 value = 0;
  qsizetype digits = 0;
  for (char c : line) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) {
      // The digits end at ';' or a blank, and the extension after them is not checked.
      if (c == ';' || c == ' ' || c == '\t') break;
      return std::nullopt;
    }
    // Fifteen hex digits hold at most 2^60 - 1, so the multiply below cannot overflow.
    if (++digits > 15) return std::nullopt;  // far beyond any body read
    value = value * 16 + static_cast<quint64>(digit);
  }
  if (digits == 0) return std::nullopt;
  return value;
}

}  // namespace

qsizetype RequestFraming::Head(QByteArrayView bytes, bool ended) {
  const auto refuse = [this](int status) {
    refusal_ = status;
    return qsizetype{-1};
  };
  switch (JudgeRequestLine(bytes, ended)) {
    case LineVerdict::Wait:
      return 0;
    case LineVerdict::Nothing:
      // Nothing comes only once the client has ended, so all of the remaining blank lines are
      // consumed.
      return bytes.size();  // blank lines and the end: the library passes over them too
    case LineVerdict::BadRequest:
      return refuse(400);
    case LineVerdict::TooLong:
      return refuse(414);
    case LineVerdict::Pass:
      break;
  }
  qsizetype start = 0;
  while (bytes[start] == '\r' || bytes[start] == '\n') ++start;
  qsizetype pos = bytes.indexOf('\n', start) + 1;
  std::optional<QByteArrayView> contentLength, transferEncoding;
  QByteArrayView lastName;
  for (;;) {
    const qsizetype lf = bytes.indexOf('\n', pos);
    if (lf < 0) {
      // Sizes count from the request line, so skipped blank lines do not count toward
      // kMaxRequestHead.
      if (bytes.size() - start > kMaxRequestHead) return refuse(431);
      // A client that stopped in the middle of a head can never complete it.
      return ended ? refuse(400) : 0;
    }
    const QByteArrayView line = WithoutCr(bytes.sliced(pos, lf - pos));
    pos = lf + 1;
    // Also checked for each whole line, so a head that arrives complete but longer than
    // kMaxRequestHead is still refused.
    if (pos - start > kMaxRequestHead) return refuse(431);
    if (line.isEmpty()) break;
    if (line.front() == ' ' || line.front() == '\t') {
      // A folded line continues the header before it: not one whose value gives a length.
      if (lastName.isEmpty() || SameName(lastName, "Content-Length") ||
          SameName(lastName, "Transfer-Encoding"))
        return refuse(400);
      continue;
    }
    const qsizetype colon = line.indexOf(':');
    // No colon, or a colon first (an empty name), is refused.
    if (colon <= 0) return refuse(400);
    lastName = line.first(colon);
    const QByteArrayView value = WithoutLeadingBlanks(line.sliced(colon + 1));
    // Only the first of each header is kept; later duplicates are passed on unread.
    if (!contentLength && SameName(lastName, "Content-Length")) contentLength = value;
    if (!transferEncoding && SameName(lastName, "Transfer-Encoding")) transferEncoding = value;
  }
  // When both headers are present, Transfer-Encoding wins and Content-Length is ignored.
  if (transferEncoding) {
    // Any other coding leaves the body without an end to read it by.
    if (!SameName(*transferEncoding, "chunked")) return refuse(400);
    part_ = Part::ChunkSize;
    // Resets the chunk total so it counts only this request's chunks.
    bodyTaken_ = 0;
  } else if (contentLength) {
    const Count count = DecimalCount(*contentLength);
    if (count.refusal) return refuse(count.refusal);
    if (count.value > kMaxRequestBody) return refuse(413);
    remaining_ = count.value;
    // A Content-Length of 0 goes straight on to the next request.
    part_ = remaining_ > 0 ? Part::Body : Part::Request;
  } else {
    part_ = Part::Request;
  }
  return pos;
}

// verdict.pass grows as each part is consumed. For example, a head, "Content-Length: 3", "abc" and
// the start of a second head are passed in one call, up to where that second head is still
// incomplete.
RequestFraming::Verdict RequestFraming::Take(QByteArrayView pending, bool ended) {
  Verdict verdict;
  const auto refuse = [&](int status) {
    refusal_ = status;
    part_ = Part::Refused;
    verdict.refusal = status;
    return verdict;
  };
  for (;;) {
    const QByteArrayView rest = pending.sliced(verdict.pass);
    // A refusal is sticky: later calls report the same status and pass nothing.
    if (part_ == Part::Refused) return refuse(refusal_);
    if (rest.isEmpty()) return verdict;
    switch (part_) {
      case Part::Request: {
        const qsizetype head = Head(rest, ended);
        if (head < 0) return refuse(refusal_);
        if (head == 0) return verdict;
        verdict.pass += head;
        break;
      }
      case Part::Body:
      case Part::ChunkData: {
        // A body may arrive across many calls, so only what is present is taken, and remaining_
        // carries the rest.
        const auto n = static_cast<qsizetype>(
            std::min<quint64>(remaining_, static_cast<quint64>(rest.size())));
        verdict.pass += n;
        remaining_ -= static_cast<quint64>(n);
        // Chunk data must be followed by its line end (ChunkEnd); a plain body is followed
        // directly by the next request.
        if (remaining_ == 0) part_ = part_ == Part::Body ? Part::Request : Part::ChunkEnd;
        break;
      }
      case Part::ChunkSize: {
        const qsizetype lf = rest.indexOf('\n');
        // Without an LF, the framing waits unless the size line is already longer than
        // kMaxChunkLine.
        if (lf < 0) return rest.size() > kMaxChunkLine ? refuse(400) : verdict;
        const std::optional<quint64> size = ChunkSize(WithoutCr(rest.first(lf)));
        if (!size) return refuse(400);
        // Compares against what is left of the allowance, so the sum cannot overflow. For example,
        // with 16000 bytes taken, a chunk of 0x200 (512) is refused because only 384 remain.
        if (*size > kMaxRequestBody - bodyTaken_) return refuse(413);
        bodyTaken_ += *size;
        verdict.pass += lf + 1;
        remaining_ = *size;
        // A size of 0 is the last chunk; trailer lines follow until an empty line.
        part_ = *size > 0 ? Part::ChunkData : Part::Trailer;
        break;
      }
      case Part::ChunkEnd: {
        qsizetype end = 0;
        if (rest.startsWith("\r\n")) end = 2;
        if (rest.startsWith('\n')) end = 1;
        if (end == 0) {
          // A lone CR may be the first half of CR LF, so the framing waits for more.
          if (rest == "\r") return verdict;
          return refuse(400);
        }
        verdict.pass += end;
        part_ = Part::ChunkSize;
        break;
      }
      case Part::Trailer: {
        const qsizetype lf = rest.indexOf('\n');
        if (lf < 0) return rest.size() > kMaxRequestHead ? refuse(431) : verdict;
        verdict.pass += lf + 1;
        // Trailer lines pass unchecked, and the first empty one ends the request.
        if (WithoutCr(rest.first(lf)).isEmpty()) part_ = Part::Request;
        break;
      }
      case Part::Refused:
        break;
    }
  }
}

}  // namespace radar_server
