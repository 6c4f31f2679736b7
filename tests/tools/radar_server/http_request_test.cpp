/*
 * Tests ParseRequestHead, which reads one request head from the start of a buffer. It reports Ok
 * with the parsed head and the number of bytes consumed, Incomplete while the blank line has not
 * arrived, or Bad with the HTTP status to refuse with. The first test covers keep-alive and
 * HTTP/1.0 handling. The second shows that only the first of two pipelined requests is consumed
 * and its body is left to the caller. The third lists refused inputs and their statuses.
 */
#include "http_request.h"

#include <gtest/gtest.h>

namespace radar_server {
namespace {

TEST(ParseRequestHead, ReadsTheRequestLineAndWhetherToKeepTheConnection) {
  struct Case {
    const char* input;
    bool keepAlive;
    bool http10;
  };
  // HTTP/1.1 keeps the connection unless a Connection header lists close, in any case and among
  // other tokens; with two Connection headers, close wins. HTTP/1.0 closes unless keep-alive is
  // asked for.
  const Case cases[] = {
      {"GET /a HTTP/1.1\r\nHost: x\r\n\r\n", true, false},
      {"GET /a HTTP/1.1\r\nConnection: close\r\n\r\n", false, false},
      {"GET /a HTTP/1.1\r\nconnection: Upgrade, CLOSE\r\n\r\n", false, false},
      {"GET /a HTTP/1.1\r\nConnection: keep-alive\r\nConnection: close\r\n\r\n", false, false},
      {"GET /a HTTP/1.0\r\n\r\n", false, true},
      {"GET /a HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true, true},
      {"GET /a HTTP/1.1\nHost: x\n\n", true, false},     // bare line feeds
      {"\r\n\r\nGET /a HTTP/1.1\r\n\r\n", true, false},  // stray blank lines first
  };
  for (const Case& c : cases) {
    const HeadParse p = ParseRequestHead(QByteArrayView(c.input));
    ASSERT_EQ(p.status, HeadStatus::Ok) << c.input;
    // Here consumed covers the whole input, leading blank lines included.
    EXPECT_EQ(p.consumed, qstrlen(c.input)) << c.input;
    EXPECT_EQ(p.head.method, "GET");
    EXPECT_EQ(p.head.path, "/a");
    EXPECT_EQ(p.head.keepAlive, c.keepAlive) << c.input;
    EXPECT_EQ(p.head.http10, c.http10) << c.input;
  }
}

TEST(ParseRequestHead, TakesOneRequestOfAPipelineAndSplitsTheQuery) {
  const QByteArray input =
      "GET /_control/fault?slow=5 HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"
      "GET /b HTTP/1.1\r\n\r\n";
  const HeadParse p = ParseRequestHead(input);
  ASSERT_EQ(p.status, HeadStatus::Ok);
  EXPECT_EQ(p.head.path, "/_control/fault");
  EXPECT_EQ(p.head.query, "slow=5");
  EXPECT_EQ(p.head.contentLength, 3);
  // The body is not consumed: the caller takes contentLength bytes from consumed, and the next
  // request follows them.
  EXPECT_EQ(input.mid(p.consumed, 3), "abc");
}

TEST(ParseRequestHead, WaitsForTheBlankLineAndRefusesWhatIsNotARequest) {
  EXPECT_EQ(ParseRequestHead("GET /a HTTP/1.1\r\nHost: x\r\n").status, HeadStatus::Incomplete);
  EXPECT_EQ(ParseRequestHead("").status, HeadStatus::Incomplete);
  struct Case {
    QByteArray input;
    int status;
  };
  // The limit applies while bytes are still arriving: an unfinished head longer than
  // kMaxRequestHead is refused with 431 without waiting for its end, yet a buffer of nothing but
  // line feeds gets 400. Conflicting lengths, and a length together with chunked encoding, are
  // refused with 400.
  const Case cases[] = {
      {"THIS IS NOT HTTP\r\n\r\n", 400},
      {"GET\r\n\r\n", 400},
      {"GET /a HTTP/2.0\r\n\r\n", 505},
      {"GET /a FTP/1.1\r\n\r\n", 400},
      {"GET http://elsewhere/a HTTP/1.1\r\n\r\n", 400},
      {"GET /a\x01 HTTP/1.1\r\n\r\n", 400},
      {"GET /a HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {"GET /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"GET /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
      {"GET /a HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"GET /a HTTP/1.1\r\nX: " + QByteArray(kMaxRequestHead, 'x') + "\r\n\r\n", 431},
      // Too long even before its end has come.
      {"GET /a HTTP/1.1\r\nX: " + QByteArray(kMaxRequestHead + 10, 'x'), 431},
      {QByteArray(kMaxRequestHead + 10, '\n'), 400},
  };
  for (const Case& c : cases) {
    const HeadParse p = ParseRequestHead(c.input);
    EXPECT_EQ(p.status, HeadStatus::Bad) << c.input.left(40).toStdString();
    EXPECT_EQ(p.errorStatus, c.status) << c.input.left(40).toStdString();
  }
}

}  // namespace
}  // namespace radar_server
