#pragma once
// The built cumulor-radar-server, started as a separate process on a free loopback port, and a
// small blocking HTTP client for it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace radar_server {

struct HttpAnswer {
  int status = 0;  // 0 when no answer came
  QByteArray contentType;
  QByteArray body;
  qint64 elapsedMs = 0;
};

class ServerProcess {
 public:
  // Starts the server with --port 0 and the given further arguments; waits for the line that
  // names its URL. ok() tells whether it came up.
  explicit ServerProcess(const QStringList& args);
  ~ServerProcess();

  bool ok() const { return !base_.isEmpty(); }
  QString startError() const { return error_; }
  QString base() const { return base_; }  // "http://127.0.0.1:<port>"
  quint16 port() const { return port_; }
  bool running() const;
  qint64 pid() const;  // of the server process, for reading its /proc entries

  // GET of a path ("/ridge/..."), with the query if any.
  HttpAnswer Get(const QString& pathAndQuery, int timeoutMs = 10000) const;
  // Sends `requestBytes` as they are over a plain socket and answers the status of the reply
  // (0 when none came): for request lines that a client library would tidy up.
  int RawStatus(const QByteArray& requestBytes, int timeoutMs = 5000) const;

 private:
  std::unique_ptr<QProcess> process_;
  QString base_;
  quint16 port_ = 0;
  QString error_;
};

// Path of the built server.
QString ServerBinary();
// The built program itself.
QString ProgramBinary();

}  // namespace radar_server
