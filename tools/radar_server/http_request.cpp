/*
 * Reads the head of an HTTP request off the front of a connection's input and builds the head of
 * an answer. ParseRequestHead passes over leading blank lines and looks for the blank line that
 * ends the head. Until that line arrives it reports Incomplete. Once it has, it checks the request
 * line, the version, the target and the header lines, and returns Bad with a status or Ok with the
 * bytes consumed. AnswerHead writes the status line and fixed headers, taking the reason phrase
 * from StatusText.
 */
#include "http_request.h"

#include <QList>

namespace radar_server {

namespace {

// More header lines than this after the request line are refused with 431.
constexpr int kMaxHeaders = 100;

bool IsToken(QByteArrayView text) {
  if (text.isEmpty()) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
    if (!ok) return false;
  }
  return true;
}

// Whether a comma-separated header value holds `token` (without regard to case).
bool HasToken(const QByteArray& value, QByteArrayView token) {
  // Each comma-separated part is trimmed before comparing, so "Keep-Alive, Upgrade" holds
  // "keep-alive".
  for (const QByteArray& part : value.split(','))
    if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0) return true;
  return false;
}

HeadParse Bad(int status) {
  HeadParse p;
  p.status = HeadStatus::Bad;
  p.errorStatus = status;
  return p;
}

}  // namespace

HeadParse ParseRequestHead(QByteArrayView input) {
  // Blank lines ahead of a request are allowed (a client's stray CR LF after a body).
  qsizetype start = 0;
  while (start < input.size() && (input[start] == '\r' || input[start] == '\n')) ++start;
  // A run of stray line ends longer than the head limit is refused even before any request line
  // comes.
  if (start > kMaxRequestHead) return Bad(400);
  // Find the blank line that ends the head: "\n\n" or "\n\r\n".
  qsizetype headEnd = -1, consumed = 0;
  // headEnd is the first of the two line ends; for "GET / HTTP/1.1\r\n\r\n" the '\n' at 15 is
  // followed by "\r\n", so headEnd is 15 and consumed is 18, the whole input.
  for (qsizetype i = input.indexOf('\n', start); i >= 0; i = input.indexOf('\n', i + 1)) {
    if (i + 1 < input.size() && input[i + 1] == '\n') {
      headEnd = i, consumed = i + 2;
      break;
    }
    if (i + 2 < input.size() && input[i + 1] == '\r' && input[i + 2] == '\n') {
      headEnd = i, consumed = i + 3;
      break;
    }
  }
  if (headEnd < 0) {
    // With no blank line yet, only input beyond the limit is refused; shorter input returns the
    // default Incomplete.
    if (input.size() - start > kMaxRequestHead) return Bad(431);
    return {};
  }
  if (headEnd - start > kMaxRequestHead) return Bad(431);

  // The slice ends before the last '\n', so its final line may keep a '\r', which the loop below
  // chops like the rest.
  QList<QByteArray> lines = input.sliced(start, headEnd - start).toByteArray().split('\n');
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);

  HeadParse result;
  result.status = HeadStatus::Ok;
  result.consumed = consumed;
  RequestHead& head = result.head;

  const QList<QByteArray> words = lines[0].split(' ');
  // A double space yields an empty word, so the request line then splits into more than three
  // words and is refused.
  if (words.size() != 3 || !IsToken(words[0])) return Bad(400);
  head.method = words[0];
  const QByteArray& target = words[1];
  const QByteArray& version = words[2];
  // A version shaped like "HTTP/x.y" other than 1.0 or 1.1 gets 505; any other shape gets 400.
  if (!version.startsWith("HTTP/") || version.size() != 8 || version[6] != '.') return Bad(400);
  if (version == "HTTP/1.0")
    head.http10 = true;
  else if (version != "HTTP/1.1")
    return Bad(505);
  if (!target.startsWith('/')) return Bad(400);
  for (char c : target)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
      return Bad(400);
  const qsizetype question = target.indexOf('?');
  head.path = question < 0 ? target : target.left(question);
  head.query = question < 0 ? QByteArray() : target.mid(question + 1);
  if (const qsizetype hash = head.query.indexOf('#'); hash >= 0) head.query.truncate(hash);

  if (lines.size() - 1 > kMaxHeaders) return Bad(431);
  QByteArray connection;
  bool haveLength = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !IsToken(QByteArrayView(line).first(colon))) return Bad(400);
    const QByteArray name = line.left(colon).toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "connection") {
      // Values of repeated Connection headers are joined so HasToken sees every one.
      connection += ',' + value;
    } else if (name == "content-length") {
      bool ok = false;
      const qint64 length = value.toLongLong(&ok);
      // A repeated Content-Length must repeat the same value; one that is not a number, or is
      // negative, is refused.
      if (!ok || length < 0 || (haveLength && length != head.contentLength)) return Bad(400);
      head.contentLength = length;
      haveLength = true;
    } else if (name == "transfer-encoding") {
      // Any Transfer-Encoding value counts as chunked, and with a Content-Length as well the head
      // is refused at the check below.
      head.chunked = true;
    }
  }
  if (head.chunked && haveLength) return Bad(400);
  head.keepAlive =
      head.http10 ? HasToken(connection, "keep-alive") : !HasToken(connection, "close");
  return result;
}

QByteArray StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Content Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 505:
      return "HTTP Version Not Supported";
    default:
      // A status not listed gets the phrase "Status".
      return "Status";
  }
}

QByteArray AnswerHead(int status, QByteArrayView contentType, qsizetype contentLength, bool close) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + StatusText(status) + "\r\n";
  head += "Content-Type: " + contentType.toByteArray() + "\r\n";
  head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
  head += "Cache-Control: no-cache\r\n";
  if (status == 405) head += "Allow: GET, HEAD\r\n";
  head += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  head += "\r\n";
  return head;
}

}  // namespace radar_server
