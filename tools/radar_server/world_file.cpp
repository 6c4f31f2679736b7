#include "world_file.h"

#include <QString>

namespace radar_server {

namespace {

// Shortest text that reads back as the same double, with a point and no exponent for the
// values here.
QByteArray Number(double v) { return QByteArray::number(v, 'g', 15); }

}  // namespace

QByteArray WorldFileText(const retrieval::SiteImageGeometry& g) {
  const QByteArray crlf("\r\n");
  return Number(g.degPerPixel) + crlf + "0" + crlf + "0" + crlf + Number(-g.degPerPixel) + crlf +
         Number(g.leftLon) + crlf + Number(g.topLat) + crlf;
}

}  // namespace radar_server
