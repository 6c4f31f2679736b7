#pragma once
// The HTTP/1.1 wire format as far as the server needs it: the head of a request read off the
// front of the connection's input, and the head of an answer.
#include <QByteArray>
#include <QByteArrayView>

namespace radar_server {

// A head longer than this is refused (431) and the connection closed.
inline constexpr qsizetype kMaxRequestHead = 16 * 1024;

struct RequestHead {
  QByteArray method;  // as sent: "GET"
  QByteArray path;    // percent-encoded, without the query
  QByteArray query;   // without the "?"
  bool http10 = false;
  bool keepAlive = true;  // 1.1 unless "Connection: close"; 1.0 only with "keep-alive"
  qint64 contentLength = 0;
  bool chunked = false;  // a body of unknown length follows
};

enum class HeadStatus {
  Incomplete,  // no blank line yet: wait for more input
  Ok,
  Bad,  // answer `errorStatus` and close
};

struct HeadParse {
  HeadStatus status = HeadStatus::Incomplete;
  qsizetype consumed = 0;  // bytes of the head, the blank line included
  RequestHead head;
  int errorStatus = 400;
};

// Reads the head at the start of `input`. Lines may end with CR LF or LF alone; empty lines
// before the request line are passed over.
HeadParse ParseRequestHead(QByteArrayView input);

// "HTTP/1.1 404 Not Found" and the headers of an answer, the blank line included.
QByteArray AnswerHead(int status, QByteArrayView contentType, qsizetype contentLength, bool close);

// The reason phrase of a status ("Not Found").
QByteArray StatusText(int status);

}  // namespace radar_server
