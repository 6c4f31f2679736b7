#pragma once
// The HTTP side of the server: accepts connections on its port and gives each to an
// HttpConnection, which has RadarContent answer its requests. GET and HEAD only.
#include <QElapsedTimer>
#include <QTcpServer>

#include "http_connection.h"
#include "radar_content.h"

namespace radar_server {

class HttpFront : public QTcpServer {
 public:
  // Connections beyond this wait in the system's queue until one closes.
  static constexpr int kMaxConnections = 256;

  HttpFront(RadarContent& content, ConnectionLimits limits, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr fd) override;

 private:
  Reply Answer(const RequestHead& head);

  RadarContent& content_;
  ConnectionLimits limits_;
  QElapsedTimer started_;
  int open_ = 0;
};

}  // namespace radar_server
