#pragma once
// Everything the server answers, apart from HTTP: a request path and query in, a status, a
// content type and a body out. The pictures come from a PictureStore: a file asked for again is
// answered from memory, one not yet drawn is answered once it is drawn (Finish), and when a
// site's directory page is read, its overlays and the images it lists are drawn ahead, newest
// first, so that the requests that follow the page find them ready.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "draw_overlays.h"
#include "fault_switches.h"
#include "image_times.h"
#include "picture_store.h"
#include "server_paths.h"

namespace radar_server {

// One encoded file: a picture of a site (overlay or image of one time).
struct FileKey {
  ResourceKind kind = ResourceKind::Overlay;  // Overlay, RadarImage, WarningsImage, LegendImage
  QString site;                               // upper case
  QString product;                            // radar and legend images
  bool longRange = false;                     // overlays and warnings
  OverlayKind overlay = OverlayKind::Topo;
  QDateTime time;  // images of one time

  QString Text() const;  // unique per file
};

struct Reply {
  int status = 200;
  QByteArray contentType;
  QByteArray body;
  int delayMs = 0;  // how long the answer must wait (the slow-answer fault)
  // A picture not drawn yet: the body is still to come, through RadarContent::Finish.
  std::optional<FileKey> picture;
};

class RadarContent {
 public:
  RadarContent(BoundaryLines lines, ServerClock clock);
  RadarContent(const RadarContent&) = delete;
  RadarContent& operator=(const RadarContent&) = delete;

  // rawPath as on the request line (percent-encoded, no query); rawQuery without the "?".
  // realElapsedMs: real time since the server started, read by the clock.
  // Any thread may call it, one at a time; it never waits for a picture to be drawn.
  Reply Get(const QString& rawPath, const QString& rawQuery, qint64 realElapsedMs);
  // Hands `pending` (a reply of Get with a picture to come) to `done` with the picture as its
  // body, once drawn: on a worker thread, or at once when it is drawn already.
  void Finish(Reply pending, std::function<void(Reply)> done);

  FaultSwitches& Faults() { return faults_; }
  ServerClock& Clock() { return clock_; }

 private:
  Reply Listing(const ServerPath& path, const QString& rawQuery, const QDateTime& now);
  Reply TimeImage(const ServerPath& path, const QDateTime& now);
  Reply OverlayFile(const ServerPath& path);
  Reply Control(const ServerPath& path, const QString& rawQuery, qint64 realElapsedMs);
  // The reply with the file's bytes when they are kept, else one that names the file to come.
  Reply FileReply(const FileKey& key, const QByteArray& contentType);
  void DrawAheadForPage(const QString& site, const QString& product, const QDateTime& now);
  PictureStore::Job JobFor(const FileKey& key) const;
  // Draws and encodes a file; reads only constant state, so any thread may call it.
  QByteArray Render(const FileKey& key) const;

  const BoundaryLines lines_;
  ServerClock clock_;
  FaultSwitches faults_;
  const QByteArray legendMessage_;  // the legend of the legend-message fault
  PictureStore pictures_;
};

// GIF bytes of a picture, written by the program's own GIF writer; `transparent` names the
// colour (RGB) that becomes transparent, or nothing.
QByteArray EncodeGif(const QImage& image, std::optional<QRgb> transparent);
QByteArray EncodeJpeg(const QImage& image);

}  // namespace radar_server
