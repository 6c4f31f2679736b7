#pragma once
// The first request line of a new connection, judged from what has come of it so far, before
// the HTTP library reads it: a line that can be no request (stray bytes, a NUL or another
// control byte, a line far too long, a line the client stopped short) is refused at once,
// where the library would close the connection without a word or read it wrongly (a NUL ends
// the target for it). Everything else is the library's to read and answer.
#include <QByteArrayView>

namespace radar_server {

enum class LineVerdict {
  Wait,        // nothing decided yet: more of the line is to come
  Pass,        // a whole line of the right shape: the library reads it
  Nothing,     // the client sent nothing (or blank lines only) and stopped: close quietly
  BadRequest,  // 400
  TooLong,     // 414: no line end within maxLine bytes
};

// The longest request line taken; the program's targets are short, and a line of this size
// leaves the library room for its answer.
inline constexpr int kMaxRequestLine = 8 * 1024;

// seen: the bytes the client has sent so far (from the connection's start); ended: the client
// has shut its sending side, so nothing more comes. Blank lines before the request line are
// passed over, as the library passes over them. A line's shape: a method of token characters,
// a space, a target of visible characters, a space, "HTTP/" and the rest of the version,
// with CR LF or a bare LF at its end.
LineVerdict JudgeRequestLine(QByteArrayView seen, bool ended, int maxLine = kMaxRequestLine);

}  // namespace radar_server
