#pragma once
// Everything the server answers, apart from HTTP: a request path and query in, a status, a
// content type and a body out. Encoded pictures are kept per file, so that a file asked for
// again is answered from memory; and when a site's directory page is read, its overlays and
// the images it lists are drawn ahead on worker threads, newest first, so that the requests
// that follow the page find them ready.
#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <future>
#include <optional>

#include "draw_overlays.h"
#include "fault_switches.h"
#include "image_times.h"
#include "server_paths.h"

namespace radar_server {

struct Reply {
  int status = 200;
  QByteArray contentType;
  QByteArray body;
  int delayMs = 0;  // how long the answer must wait (the slow-answer fault)
};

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

class RadarContent {
 public:
  RadarContent(BoundaryLines lines, ServerClock clock);
  ~RadarContent();
  RadarContent(const RadarContent&) = delete;
  RadarContent& operator=(const RadarContent&) = delete;

  // rawPath as on the request line (percent-encoded, no query); rawQuery without the "?".
  // realElapsedMs: real time since the server started, read by the clock.
  Reply Get(const QString& rawPath, const QString& rawQuery, qint64 realElapsedMs);

  FaultSwitches& Faults() { return faults_; }
  ServerClock& Clock() { return clock_; }

 private:
  Reply Listing(const ServerPath& path, const QString& rawQuery, const QDateTime& now);
  Reply TimeImage(const ServerPath& path, const QDateTime& now);
  Reply OverlayFile(const ServerPath& path);
  Reply Control(const ServerPath& path, const QString& rawQuery, qint64 realElapsedMs);
  // The encoded file, drawn now when it is neither kept nor being drawn.
  QByteArray File(const FileKey& key);
  // Has the file drawn on a worker thread unless it is kept or being drawn already.
  void DrawAhead(const FileKey& key);
  void DrawAheadForPage(const QString& site, const QString& product, const QDateTime& now);
  // Draws and encodes a file; reads only constant state, so any thread may call it.
  QByteArray Render(const FileKey& key) const;
  void Keep(const QString& text, const QByteArray& bytes);

  const BoundaryLines lines_;
  ServerClock clock_;
  FaultSwitches faults_;
  QMutex mutex_;  // guards cache_ and drawing_
  QCache<QString, QByteArray> cache_;
  QHash<QString, std::shared_future<QByteArray>> drawing_;
  QThreadPool pool_;
};

// GIF bytes of a picture, written by the program's own GIF writer; `transparent` names the
// colour (RGB) that becomes transparent, or nothing.
QByteArray EncodeGif(const QImage& image, std::optional<QRgb> transparent);
QByteArray EncodeJpeg(const QImage& image);

}  // namespace radar_server
