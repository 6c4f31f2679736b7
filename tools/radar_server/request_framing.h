#pragma once
// Where each request of a connection begins and ends, read from the bytes as the client sends
// them, so that every request is judged as the first one of a connection is, before the HTTP
// library sees any of it: its request line (JudgeRequestLine), then its whole head (the size,
// header lines without a name, the body's length). A body is passed on as it comes, by its
// Content-Length or its chunks, and the next request begins after it.
//
// The lengths are read as the library reads them (the first Content-Length, digits only after
// the blanks that follow the colon; a Transfer-Encoding of "chunked" before any Content-Length),
// so that what is passed on is framed alike on both sides; a length the library would refuse
// is refused here, once, and so is a body larger than the server takes.
#include <QByteArrayView>
#include <QtGlobal>

namespace radar_server {

// The largest head (request line and header lines) taken; a larger one leaves the library no
// room for its answer.
inline constexpr qsizetype kMaxRequestHead = 16 * 1024;
// The largest body taken (by its length, or its chunks together): the server answers GET and
// HEAD, which need none, so a larger one is refused (413) as soon as it is announced or grows
// past this.
inline constexpr quint64 kMaxRequestBody = 16 * 1024;

class RequestFraming {
 public:
  struct Verdict {
    qsizetype pass = 0;  // bytes from the start of `pending` that may go on to the library
    int refusal = 0;     // a status (400, 413, 414, 431): nothing after `pass` goes on
  };

  // pending: the bytes received and not yet passed on; ended: the client has shut its sending
  // side, so nothing more comes. The caller drops the passed bytes from the front of its
  // buffer; the framing has moved on by them. After a refusal, nothing more is framed.
  Verdict Take(QByteArrayView pending, bool ended);

 private:
  enum class Part { Request, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Refused };
  // A whole request head at the start of `bytes`: its size (then part_ is what follows), 0
  // while more must come, or -1 with refusal_ set.
  qsizetype Head(QByteArrayView bytes, bool ended);

  Part part_ = Part::Request;
  quint64 remaining_ = 0;  // of the body or the chunk
  quint64 bodyTaken_ = 0;  // of the chunks of the request so far
  int refusal_ = 0;
};

}  // namespace radar_server
