/*
 * Checks JudgeRequestLine, which takes the bytes a connection has sent so far and whether the peer
 * has ended, and says whether to wait for more, drop a connection that sent nothing, pass the head
 * on, or refuse it as bad or too long. One table of cases runs in order, and a failure prints the
 * first 40 bytes percent-encoded so that a NUL or a high byte shows.
 */
#include "request_line.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace radar_server {
namespace {

TEST(RequestLine, JudgedFromWhatHasCome) {
  using V = LineVerdict;
  // seen holds every byte read so far, and ended says that no more will come.
  struct Case {
    QByteArray seen;
    bool ended;
    V verdict;
  };
  // At the limit: "GET /" plus kMaxRequestLine letters is already over the limit before any line
  // end, so TooLong wins over Wait. With 20 fewer letters the line is kMaxRequestLine - 6 bytes
  // before its CR LF and passes.
  const Case cases[] = {
      {"", false, V::Wait},
      {"", true, V::Nothing},
      {"\r\n\r\n", true, V::Nothing},
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\n\r\n", false, V::Pass},
      {"GET /ridge/ HTTP/1.1\nHost", false, V::Pass},        // a bare line feed
      {"\r\n\r\nGET /ridge/ HTTP/1.1\r\n", false, V::Pass},  // blank lines first
      {"GET /ridge/ HTTP/2.0\r\n", false, V::Pass},          // the library's to refuse
      {"DELETE /ridge/ HTTP/1.1\r\n", false, V::Pass},       // as is this
      {"GET /ridge/ HT", false, V::Wait},                    // more to come
      {"GET /ridge/ HTTP/1.1\r", false, V::Wait},            // the line end half come
      {"GE", false, V::Wait},                                //
      {"GET /ridge/ HT", true, V::BadRequest},               // and then none
      {"GET /ridge/ HTTP/1.1", true, V::BadRequest},         // no line end ever
      {QByteArray("GET /ridge/\0x HTTP/1.1\r\n", 24), false, V::BadRequest},
      {QByteArray("GET /ridge/\0", 12), false, V::BadRequest},  // seen before the line ends
      {"GET /ridge/ FTP/1.1\r\n", false, V::BadRequest},
      {"GET /ridge/ HTTP/\r\n", false, V::BadRequest},
      {"GET  /ridge/ HTTP/1.1\r\n", false, V::BadRequest},
      {"GET\r\n", false, V::BadRequest},
      {"GET /ridge/\r\n", false, V::BadRequest},
      {"\x8f\x01 \x02", false, V::BadRequest},
      {"GET /" + QByteArray(kMaxRequestLine, 'a'), false, V::TooLong},
      {"GET /" + QByteArray(kMaxRequestLine, 'a') + " HTTP/1.1\r\n", false, V::TooLong},
      {"GET /" + QByteArray(kMaxRequestLine - 20, 'a') + " HTTP/1.1\r\n", false, V::Pass},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeRequestLine(c.seen, c.ended), c.verdict)
        << c.seen.left(40).toPercentEncoding().toStdString() << (c.ended ? " (ended)" : "");
  }
}

}  // namespace
}  // namespace radar_server
