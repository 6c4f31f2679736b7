/*
 * Turns a request path into a Reply. Get parses the path and sends control paths to Control; for
 * any other path it reads the server clock once and routes to directory listings, time-stamped
 * images, or per-site overlays and world files. A picture reply carries its bytes when the
 * PictureStore has them kept. Otherwise it holds the picture's FileKey, and Finish has the store
 * draw it through Render on a worker thread and completes the reply there. Radar directory
 * listings also queue that site's pictures to be drawn ahead, and the fault switches turn chosen
 * files into 404s, delays or message pictures.
 */
#include "radar_content.h"

#include <QBuffer>
#include <QImageWriter>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>

#include "dir_listing.h"
#include "platform/graphics/gif.h"
#include "draw_legend.h"
#include "draw_radar.h"
#include "retrieval/logic/product_table.h"
#include "retrieval/logic/site_geometry.h"
#include "retrieval/logic/site_table.h"
#include "world_file.h"

namespace radar_server {

namespace {

// Enough for the files of some forty sites and products; with the rest of the server it
// stays well under 300 MB.
constexpr int kCacheKilobytes = 96 * 1024;
// The pictures of some nine directory pages: more would not stay in memory until asked for.
constexpr int kMaxDrawnAhead = 1024;
const QByteArray kHtml("text/html; charset=utf-8");
const QByteArray kText("text/plain; charset=utf-8");
const QByteArray kGif("image/gif");
const QByteArray kJpeg("image/jpeg");

// Text replies end with a newline and carry no delay and no picture to draw.
Reply Text(int status, const QString& text) {
  return {status, kText, text.toUtf8() + '\n', 0, std::nullopt};
}
Reply NotFound() { return Text(404, QStringLiteral("Not Found")); }

// A code the product table does not know counts as short range.
bool IsLongProduct(const QString& code) {
  const auto index = retrieval::ProductIndexForCode(code);
  return index && retrieval::ProductTable()[*index].longRange;
}

GeoFrame FrameFor(const retrieval::RadarSite& site, bool longRange) {
  return GeoFrame{retrieval::GeometryFor(site, longRange)};
}

// The fault kind of an overlay, matched against the set of missing kinds.
QString MissingKindOf(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::Topo:
      return QStringLiteral("topo");
    case OverlayKind::Rivers:
      return QStringLiteral("rivers");
    case OverlayKind::County:
      return QStringLiteral("counties");
    case OverlayKind::Highways:
      return QStringLiteral("highways");
    case OverlayKind::Cities:
      return QStringLiteral("cities");
  }
  return {};
}

// The fault kind (kMissingKinds) of a file of a site; empty for pages and the control path.
QString FaultKindOf(const ServerPath& path) {
  switch (path.kind) {
    case ResourceKind::RadarImage:
      return QStringLiteral("radar");
    case ResourceKind::WarningsImage:
      return QStringLiteral("warnings");
    case ResourceKind::LegendImage:
      return QStringLiteral("legend");
    case ResourceKind::WorldFile:
      return QStringLiteral("world");
    case ResourceKind::Overlay:
      return MissingKindOf(path.overlay);
    default:
      return {};
  }
}

// Directory names are the site ids in upper case, in the site table's order.
QStringList SiteDirNames() {
  QStringList names;
  for (const auto& site : retrieval::RadarSiteTable()) names << site.id.toUpper();
  return names;
}

std::vector<ListingEntry> Dirs(const QStringList& names) {
  std::vector<ListingEntry> entries;
  for (const QString& n : names) entries.push_back({n, true, {}});
  return entries;
}

QStringList ProductCodes() {
  QStringList codes;
  for (const auto& row : retrieval::ProductTable()) codes << QString::fromLatin1(row.code);
  return codes;
}

}  // namespace

// Transparency is on only when a colour is given, and bgr is then that colour with red in the low
// byte. For example, pure red, qRgb(255, 0, 0), becomes 0x0000FF. Without a colour, bgr is 0.
QByteArray EncodeGif(const QImage& image, std::optional<QRgb> transparent) {
  platform::GIF writer;
  // The writer takes colours as &H00BBGGRR.
  const Long bgr = transparent
                       ? static_cast<Long>(qRed(*transparent) | (qGreen(*transparent) << 8) |
                                           (qBlue(*transparent) << 16))
                       : 0;
  return writer.Encode(image, transparent.has_value(), bgr);
}

// Quality 85. A failed write gives empty bytes, which Keep does not cache and Finish answers with
// a 500.
QByteArray EncodeJpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(85);
  if (!writer.write(image)) return {};
  return bytes;
}

// The store's unique name for a picture. Radar and legend keys name product, site and time;
// warnings keys name range, site and time. Overlay keys name overlay, range and site with no time,
// so one overlay picture serves every time. A radar key for 2006-10-15 14:32 UTC ends in
// "/20061015_1432".
QString FileKey::Text() const {
  const QString stamp = time.isValid() ? FileStampOf(time) : QString();
  switch (kind) {
    case ResourceKind::RadarImage:
      return QStringLiteral("radar/%1/%2/%3").arg(product, site, stamp);
    case ResourceKind::LegendImage:
      return QStringLiteral("legend/%1/%2/%3").arg(product, site, stamp);
    case ResourceKind::WarningsImage:
      return QStringLiteral("warnings/%1/%2/%3").arg(RangeName(longRange), site, stamp);
    default:
      return QStringLiteral("overlay/%1/%2/%3")
          .arg(OverlayDirName(overlay), RangeName(longRange), site);
  }
}

// The message legend is drawn once here and served from memory under the legendmsg fault; the
// store gets one worker per core that Qt reports.
RadarContent::RadarContent(BoundaryLines lines, ServerClock clock)
    : lines_(std::move(lines)),
      clock_(std::move(clock)),
      legendMessage_(EncodeGif(
          DrawLegendMessage(QStringLiteral("The legend of this product is not available.")),
          std::nullopt)),
      pictures_(QThread::idealThreadCount(), kCacheKilobytes, kMaxDrawnAhead) {}

// The draw captures this and a copy of the key, and runs on a worker thread; Render only reads
// members.
PictureStore::Job RadarContent::JobFor(const FileKey& key) const {
  return {key.Text(), [this, key] { return Render(key); }};
}

// A null body means the picture is not kept. The reply then carries its key, and the caller must
// pass it to Finish before anything is sent.
Reply RadarContent::FileReply(const FileKey& key, const QByteArray& contentType) {
  Reply reply{200, contentType, pictures_.Kept(key.Text()), 0, std::nullopt};
  if (reply.body.isNull()) reply.picture = key;
  return reply;
}

// Requires pending.picture to be set. done runs on a worker thread once the picture is drawn, or
// at once on this thread if it was kept in the meantime. Empty bytes become a 500 text reply, the
// pending delay (slow or stall) is kept either way, and picture is cleared so the reply is
// complete.
void RadarContent::Finish(Reply pending, std::function<void(Reply)> done) {
  const FileKey key = *pending.picture;
  pictures_.Ask(
      JobFor(key), [pending = std::move(pending), done = std::move(done)](const QByteArray& bytes) {
        Reply reply =
            bytes.isEmpty() ? Text(500, QStringLiteral("The picture could not be made.")) : pending;
        if (!bytes.isEmpty()) reply.body = bytes;
        reply.delayMs = pending.delayMs;
        reply.picture.reset();
        done(std::move(reply));
      });
}

// Queues, for the page just listed, the site's overlays first, then the radar, warnings and legend
// images of each time, newest time first. Thirty-seven times give 111 images, so the 1024 places
// hold the time images of about nine pages. Overlay keys leave the time unset, and their key text
// uses none.
void RadarContent::DrawAheadForPage(const QString& site, const QString& product,
                                    const QDateTime& now) {
  const bool longRange = IsLongProduct(product);
  std::vector<PictureStore::Job> jobs;
  for (OverlayKind overlay : kOverlayKinds) {
    FileKey k;
    k.site = site, k.longRange = longRange, k.overlay = overlay;
    jobs.push_back(JobFor(k));
  }
  const std::vector<QDateTime> times = ImageTimes(site, now);
  for (auto t = times.rbegin(); t != times.rend(); ++t) {
    for (ResourceKind kind :
         {ResourceKind::RadarImage, ResourceKind::WarningsImage, ResourceKind::LegendImage}) {
      FileKey k;
      k.kind = kind, k.site = site, k.product = product, k.longRange = longRange, k.time = *t;
      jobs.push_back(JobFor(k));
    }
  }
  pictures_.DrawAhead(std::move(jobs));
}

// Gives empty bytes for a site not in the table, which Finish turns into a 500. Radar, warnings
// and most overlay GIFs take white as transparent, cities take black, and legends take none.
QByteArray RadarContent::Render(const FileKey& key) const {
  const retrieval::RadarSite* site = retrieval::FindRadarSite(key.site);
  if (!site) return {};
  const constexpr QRgb white = qRgb(255, 255, 255);
  switch (key.kind) {
    case ResourceKind::RadarImage:
      return EncodeGif(
          DrawRadarImage(FrameFor(*site, IsLongProduct(key.product)), *site, key.product, key.time),
          white);
    case ResourceKind::WarningsImage:
      return EncodeGif(DrawWarningsImage(FrameFor(*site, key.longRange), key.time), white);
    case ResourceKind::LegendImage:
      return EncodeGif(DrawLegendImage(site->caption, key.product, key.time), std::nullopt);
    default:
      break;
  }
  // Only overlays reach this point; their frame uses the key's own range, while radar images take
  // theirs from the product.
  const GeoFrame frame = FrameFor(*site, key.longRange);
  switch (key.overlay) {
    case OverlayKind::Topo:
      return EncodeJpeg(DrawTopography(frame));
    case OverlayKind::Rivers:
      return EncodeGif(DrawRivers(frame), white);
    case OverlayKind::County:
      return EncodeGif(DrawCounties(frame, lines_), white);
    case OverlayKind::Highways:
      return EncodeGif(DrawHighways(frame, retrieval::RadarSiteTable()), white);
    case OverlayKind::Cities:
      return EncodeGif(DrawCities(frame, retrieval::RadarSiteTable()), qRgb(0, 0, 0));
  }
  return {};
}

// Malformed paths answer 400 at once and unknown paths answer 404 after the slow delay. Control
// paths skip the delays, stalls and the clock read.
Reply RadarContent::Get(const QString& rawPath, const QString& rawQuery, qint64 realElapsedMs) {
  const PathParse parse = ParseServerPath(rawPath);
  if (parse.status == PathStatus::BadRequest) return Text(400, QStringLiteral("Bad Request"));
  if (parse.status == PathStatus::NotFound) {
    Reply r = NotFound();
    r.delayMs = faults_.slowMs;
    return r;
  }
  const ServerPath& path = parse.path;
  if (path.kind == ResourceKind::Control) return Control(path, rawQuery, realElapsedMs);

  const QDateTime now = clock_.Now(realElapsedMs);
  Reply reply;
  switch (path.kind) {
    case ResourceKind::Listing:
    case ResourceKind::RadarDirPage:
      reply = Listing(path, rawQuery, now);
      break;
    case ResourceKind::RadarImage:
    case ResourceKind::WarningsImage:
    case ResourceKind::LegendImage:
      reply = TimeImage(path, now);
      break;
    case ResourceKind::Overlay:
    case ResourceKind::WorldFile:
      reply = OverlayFile(path);
      break;
    case ResourceKind::Control:
      break;
  }
  // Every other reply, even a 404 for a missing file, waits the slow delay, and a stalled kind
  // replaces that delay. With slow=200 and radar stalled, a radar image waits kStallMs and a
  // legend 200 ms.
  reply.delayMs = faults_.slowMs;
  // A stalled file keeps its client waiting whatever it would have answered.
  if (faults_.stalled.contains(FaultKindOf(path))) reply.delayMs = kStallMs;
  return reply;
}

// The number of segments picks the page: 0 is the root and 1 is ridge with its four folders;
// deeper levels list products or ranges, then sites, then files. For example,
// ridge/RadarImg/N0R/<site> has four segments and lists that site's 37 radar files.
Reply RadarContent::Listing(const ServerPath& path, const QString& rawQuery, const QDateTime& now) {
  const QStringList& seg = path.dirSegments;
  const QString dir = DirPath(seg);
  const int n = static_cast<int>(seg.size());
  std::vector<ListingEntry> entries;

  // The image files of one site: radar, legend or warnings.
  auto timeFiles = [&](const QString& tail) {
    for (const QDateTime& t : ImageTimes(path.site, now))
      entries.push_back({path.site + u'_' + FileStampOf(t) + u'_' + tail, false, t});
  };

  if (n == 0) {
    entries = Dirs({QStringLiteral("ridge")});
  } else if (n == 1) {
    entries = Dirs({QStringLiteral("Legend"), QStringLiteral("Overlays"),
                    QStringLiteral("RadarImg"), QStringLiteral("Warnings")});
  } else if (seg[1] == u"RadarImg" || seg[1] == u"Legend") {
    const bool legend = seg[1] == u"Legend";
    if (n == 2)
      entries = Dirs(ProductCodes());
    else if (n == 3)
      entries = Dirs(SiteDirNames());
    else {
      // The directory-page faults affect only radar file pages; legend pages still list their
      // files.
      if (!legend) {
        if (faults_.dirPage404) return NotFound();
        if (faults_.dirPageNotHtml)
          return Text(200, QStringLiteral("The file list of this directory is not available."));
      }
      timeFiles(legend ? path.product + QStringLiteral("_Legend.gif")
                       : path.product + QStringLiteral(".gif"));
      // Drawing ahead starts only for radar pages, after the entries are built, and the reply does
      // not wait for it.
      if (!legend) DrawAheadForPage(path.site, path.product, now);
    }
  } else if (seg[1] == u"Warnings") {
    if (n == 2)
      entries = Dirs({QStringLiteral("Long"), QStringLiteral("Short")});
    else if (n == 3)
      entries = Dirs(SiteDirNames());
    else
      timeFiles(QStringLiteral("Warnings.gif"));
  } else if (seg[1] == u"Overlays") {
    if (n == 2) {
      for (OverlayKind k : kOverlayKinds) entries.push_back({OverlayDirName(k), true, {}});
    } else if (n == 3) {
      entries = Dirs({QStringLiteral("Long"), QStringLiteral("Short")});
    } else {
      // An overlay folder lists the files of every site, each picture with its .gfw world file
      // beside it.
      for (const QString& site : SiteDirNames()) {
        const QString stem =
            site + u'_' + OverlayFileWord(path.overlay) + u'_' + RangeName(path.longRange);
        entries.push_back({stem + OverlayExtension(path.overlay), false, {}});
        entries.push_back({stem + QStringLiteral(".gfw"), false, {}});
      }
    }
  }
  return {200, kHtml, DirectoryPageHtml(dir, std::move(entries), ParseListingSort(rawQuery)), 0,
          std::nullopt};
}

Reply RadarContent::TimeImage(const ServerPath& path, const QDateTime& now) {
  // Only times the site offers at this moment are served, so an image older than three hours, or
  // one ahead of the clock, answers 404.
  if (!IsImageTime(path.site, path.time, now)) return NotFound();
  const bool newest = ImageTimes(path.site, now).back() == path.time;
  // The missing fault hides only the newest image; older ones are still served.
  if (newest && faults_.missing.contains(FaultKindOf(path))) return NotFound();
  // Under the legendmsg fault every legend time gets the same prepared message picture, and
  // nothing is drawn.
  if (path.kind == ResourceKind::LegendImage && faults_.legendMessage)
    return {200, kGif, legendMessage_, 0, std::nullopt};
  FileKey key;
  key.kind = path.kind, key.site = path.site, key.product = path.product;
  key.longRange = path.longRange, key.time = path.time;
  return FileReply(key, kGif);
}

Reply RadarContent::OverlayFile(const ServerPath& path) {
  // World files are text made on each request rather than kept in the store; the fault checks come
  // after the site lookup, so an unknown site is 404 either way.
  const retrieval::RadarSite* site = retrieval::FindRadarSite(path.site);
  if (!site) return NotFound();
  if (path.kind == ResourceKind::WorldFile) {
    if (faults_.missing.contains(QStringLiteral("world"))) return NotFound();
    return {200, kText, WorldFileText(retrieval::GeometryFor(*site, path.longRange)), 0,
            std::nullopt};
  }
  if (faults_.missing.contains(MissingKindOf(path.overlay))) return NotFound();
  FileKey key;
  key.site = path.site, key.longRange = path.longRange, key.overlay = path.overlay;
  return FileReply(key, path.overlay == OverlayKind::Topo ? kJpeg : kGif);
}

Reply RadarContent::Control(const ServerPath& path, const QString& rawQuery, qint64 realElapsedMs) {
  const QUrlQuery query(rawQuery);
  auto state = [&] {
    return Text(200,
                QStringLiteral("now=%1\nfaults:\n%2")
                    .arg(clock_.Now(realElapsedMs).toString(Qt::ISODate), DescribeFaults(faults_)));
  };
  // The state page shows the clock's current time and the fault switches.
  if (path.control == u"state") return state();
  if (path.control == u"reset") {
    // Clears every fault; the clock keeps its time.
    faults_ = FaultSwitches{};
    return state();
  }
  if (path.control == u"fault") {
    QString error;
    if (!ApplyFaultQuery(faults_, query, &error)) return Text(400, error);
    return state();
  }
  if (path.control == u"advance") {
    // Five minutes, one image step, unless minutes or seconds is given; minutes wins when both
    // are.
    qint64 seconds = 5 * 60;
    bool ok = true;
    if (query.hasQueryItem(QStringLiteral("minutes")))
      seconds = query.queryItemValue(QStringLiteral("minutes")).toLongLong(&ok) * 60;
    else if (query.hasQueryItem(QStringLiteral("seconds")))
      seconds = query.queryItemValue(QStringLiteral("seconds")).toLongLong(&ok);
    // Ten years either way is far beyond any test; it keeps the arithmetic in range.
    if (!ok || seconds < -315360000 || seconds > 315360000)
      return Text(400, QStringLiteral("advance takes minutes=<n> or seconds=<n>"));
    clock_.Advance(seconds, realElapsedMs);
    return state();
  }
  if (path.control == u"clock") {
    const QDateTime t = ParseStartTime(query.queryItemValue(QStringLiteral("time")));
    if (!t.isValid())
      return Text(400, QStringLiteral("clock takes time=<ISO 8601 UTC or yyyymmdd_hhmm>"));
    clock_.SetNow(t, realElapsedMs);
    return state();
  }
  // Any other control name answers 404.
  return NotFound();
}

}  // namespace radar_server
