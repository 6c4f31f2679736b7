/*
 * Tests RequestFraming by feeding it byte streams and checking two things: how many bytes it
 * passes on as whole requests, and which status it refuses with. Frame acts as a relay would. It
 * adds pieces of the input to a pending buffer, calls Take, drops the passed bytes from the front,
 * and stops at the first refusal. Each case runs three ways: all at once, a byte at a time and
 * seven bytes at a time. Every way must give the same outcome, so the framing must keep its place
 * within a request across calls. The last test checks that a refusal stays in force.
 */
#include "request_framing.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include "request_line.h"

namespace radar_server {
namespace {

// A smallest whole request with a Host line, by default for /ridge/.
QByteArray Get(const QByteArray& path = "/ridge/") {
  return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
}
// Adds `header` after the Host line; CR LF pairs inside it make several lines or a folded
// continuation.
QByteArray WithHeader(const QByteArray& header) {
  return "GET /ridge/ HTTP/1.1\r\nHost: x\r\n" + header + "\r\n\r\n";
}

// The bytes passed over all calls added up, and the first refusal status, with 0 for none.
struct Outcome {
  qsizetype passed = 0;
  int refusal = 0;
};

// Frames `bytes` as they would come, `step` bytes at a time, the passed ones dropped from the
// front as the relay drops them; `ended` holds for the last piece.
Outcome Frame(const QByteArray& bytes, bool ended, qsizetype step) {
  RequestFraming framing;
  QByteArray pending;
  Outcome outcome;
  // `at` may go past the end; mid then adds nothing, and the do-while still makes one call to
  // Take.
  qsizetype at = 0;
  do {
    pending += bytes.mid(at, step);
    at += step;
    // `ended` is given only with the piece that reaches the end. For example, 40 bytes at step 7
    // give it on the sixth call, when `at` is 42.
    const RequestFraming::Verdict v = framing.Take(pending, ended && at >= bytes.size());
    outcome.passed += v.pass;
    // Take sees only bytes not yet passed, so a body or chunk already partly passed must be
    // tracked inside the framing.
    pending.remove(0, v.pass);
    if (v.refusal != 0) {
      outcome.refusal = v.refusal;
      break;
    }
  } while (at < bytes.size());
  return outcome;
}

TEST(RequestFraming, PassesWholeRequestsOnAndRefusesOneThatCanGoNoFurther) {
  // A fixed run of 200 bytes, the same each time, standing for input that is no request.
  const QByteArray noise = [] {
    QByteArray n;
    for (int i = 0; i < 200; ++i) n += static_cast<char>((i * 151 + 7) % 256);
    return n;
  }();
  const QByteArray chunked = WithHeader("Transfer-Encoding: chunked");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool ended;
    // Counts the bytes expected to go on before a refusal or the end.
    qsizetype passed;  // -1: all of them
    int refusal;
  };
  // For "a chunk without its line end", 6 bytes pass ("3", CR LF, "abc") before the X where CR LF
  // belongs is refused. For "chunks that grow past the body taken", the size line (6 bytes),
  // 0x2000 data bytes and CR LF pass, and the next size is refused.
  const Case cases[] = {
      {"one request", Get(), false, -1, 0},
      {"pipelined requests", Get() + Get("/ridge/RadarImg/") + Get(), false, -1, 0},
      {"bare line feeds and blank lines first", "\r\n\nGET /ridge/ HTTP/1.1\nHost: x\n\n", false,
       -1, 0},
      {"a folded header", WithHeader("X-A: 1\r\n  2"), false, -1, 0},
      {"a body by its length, then a request", WithHeader("Content-Length: 3") + "abc" + Get(),
       false, -1, 0},
      {"the first of two lengths", WithHeader("Content-Length: 3\r\nContent-Length: 5") + "abc",
       false, -1, 0},
      {"a length with leading zeros and blanks", WithHeader("Content-Length: \t0003") + "abc",
       false, -1, 0},
      {"a body still coming", WithHeader("Content-Length: 10") + "abc", false, -1, 0},
      {"chunks, then a request", chunked + "3\r\nabc\r\n0\r\n\r\n" + Get(), false, -1, 0},
      {"chunks with extensions and a trailer",
       chunked + "3;x=y\r\nabc\r\nA\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n" + Get(), false, -1, 0},
      {"chunks before a length",
       WithHeader("Transfer-Encoding: Chunked\r\nContent-Length: 99") + "0\r\n\r\n" + Get(), false,
       -1, 0},
      {"half a head", Get() + "GET /ridge/ HTTP/1.1\r\nHo", false, Get().size(), 0},
      {"nothing but blank lines, then the end", "\r\n\r\n", true, -1, 0},

      {"half a head, then the end", Get() + "GET /ridge/ HTTP/1.1\r\nHo", true, Get().size(), 400},
      {"a line cut short, then the end", Get() + "GET /ridge/ HT", true, Get().size(), 400},
      {"random bytes", noise, false, 0, 400},
      {"random bytes after a request", Get() + noise, false, Get().size(), 400},
      {"a method alone after a request", Get() + "GARBAGE\r\n\r\n", false, Get().size(), 400},
      {"a control byte in the target", Get() + "GET /x\x01 HTTP/1.1\r\n\r\n", false, Get().size(),
       400},
      {"Content-Length -1", WithHeader("Content-Length: -1"), false, 0, 400},
      {"Content-Length abc", Get() + WithHeader("Content-Length: abc"), false, Get().size(), 400},
      {"Content-Length with a blank after it", WithHeader("Content-Length: 3 ") + "abc", false, 0,
       400},
      {"Content-Length with a sign", WithHeader("Content-Length: +3") + "abc", false, 0, 400},
      {"Content-Length empty", WithHeader("Content-Length:"), false, 0, 400},
      {"Content-Length folded", WithHeader("Content-Length: 3\r\n 4"), false, 0, 400},
      {"Content-Length beyond a count", WithHeader("Content-Length: 99999999999999999999999"),
       false, 0, 413},
      {"Content-Length of the largest count", WithHeader("Content-Length: 18446744073709551615"),
       false, 0, 413},
      {"a coding other than chunks", WithHeader("Transfer-Encoding: gzip"), false, 0, 400},
      {"a header line without a colon", WithHeader("no colon here"), false, 0, 400},
      {"a header line without a name", WithHeader(": x"), false, 0, 400},
      {"a folded line first", "GET /ridge/ HTTP/1.1\r\n folded\r\n\r\n", false, 0, 400},
      {"a chunk size that is no number", chunked + "zz\r\n", false, chunked.size(), 400},
      {"a chunk without its line end", chunked + "3\r\nabcX", false, chunked.size() + 6, 400},
      {"a body of the largest length taken",
       WithHeader("Content-Length: " + QByteArray::number(kMaxRequestBody)) +
           QByteArray(kMaxRequestBody, 'b') + Get(),
       false, -1, 0},
      {"a body longer than taken, announced", Get() + WithHeader("Content-Length: 1000000"), false,
       Get().size(), 413},
      {"a body one byte longer than taken",
       WithHeader("Content-Length: " + QByteArray::number(kMaxRequestBody + 1)), false, 0, 413},
      {"chunks that grow past the body taken",
       chunked + "2000\r\n" + QByteArray(0x2000, 'b') + "\r\n2001\r\n", false,
       chunked.size() + 6 + 0x2000 + 2, 413},
      {"one chunk larger than the body taken", chunked + "100000\r\n", false, chunked.size(), 413},
      {"a request line too long", Get() + "GET /" + QByteArray(kMaxRequestLine, 'a'), false,
       Get().size(), 414},
      {"a head too large", WithHeader("X-Filler: " + QByteArray(kMaxRequestHead, 'x')), false, 0,
       431},
      {"a head too large, still coming", "GET /ridge/ HTTP/1.1\r\nX: " + QByteArray(20000, 'x'),
       false, 0, 431},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Turns -1 into the whole input's length.
    const qsizetype passed = c.passed < 0 ? c.bytes.size() : c.passed;
    // All at once, and a piece at a time: the same requests go on and the same one is refused.
    for (const qsizetype step : {c.bytes.size() + 1, qsizetype{1}, qsizetype{7}}) {
      // Skips the byte-at-a-time run for inputs over 4000 bytes, which would take one Take per
      // byte.
      if (step == 1 && c.bytes.size() > 4000) continue;
      SCOPED_TRACE(step);
      const Outcome outcome = Frame(c.bytes, c.ended, step);
      EXPECT_EQ(outcome.passed, passed);
      EXPECT_EQ(outcome.refusal, c.refusal);
    }
  }
}

TEST(RequestFraming, AfterARefusalNothingMoreIsPassed) {
  RequestFraming framing;
  // A valid request follows the garbage in the same buffer, yet none of it may be passed.
  const QByteArray bad = "GARBAGE\r\n\r\n" + Get();
  EXPECT_EQ(framing.Take(bad, false).refusal, 400);
  // A new, valid request after the refusal still passes nothing and gets the same 400.
  const RequestFraming::Verdict again = framing.Take(Get(), false);
  EXPECT_EQ(again.pass, 0);
  EXPECT_EQ(again.refusal, 400);
}

}  // namespace
}  // namespace radar_server
