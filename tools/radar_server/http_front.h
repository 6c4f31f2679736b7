#pragma once
// The HTTP side of the server: takes each request off the wire, has RadarContent answer it and
// writes the answer back. GET and HEAD only.
#include <QAbstractHttpServer>
#include <QElapsedTimer>

#include "radar_content.h"

namespace radar_server {

class HttpFront : public QAbstractHttpServer {
 public:
  explicit HttpFront(RadarContent& content, QObject* parent = nullptr);

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  RadarContent& content_;
  QElapsedTimer started_;
};

}  // namespace radar_server
