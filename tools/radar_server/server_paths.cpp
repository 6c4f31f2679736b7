/*
 * Turns a raw request path into a ServerPath. ParseServerPath refuses malformed text, decodes it
 * and splits it into segments, then recognizes "_control/<name>" or hands the "ridge" tree to
 * ParseRidge. ParseRidge accepts one level at a time, setting product, site, range, overlay, time
 * and kind as each is matched, and records the canonical spelling in dirSegments. A path that
 * stops at any level is found as a directory, while an unknown segment or extra depth is not
 * found. The naming helpers give the spellings used both to match names and to build them.
 */
#include "server_paths.h"

#include <QUrl>

#include "image_times.h"
#include "retrieval/logic/product_table.h"
#include "retrieval/logic/site_table.h"

namespace radar_server {

namespace {

constexpr int kMaxPathLength = 1024;

// "long", "Long" and "LONG" all match.
bool Same(const QString& a, QLatin1String b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Requires exactly three characters and a code the product table knows, then returns the table's
// spelling rather than the text given.
std::optional<QString> ProductOf(const QString& text) {
  const auto index = retrieval::ProductIndexForCode(text);
  if (!index || text.size() != 3) return std::nullopt;
  return QString::fromLatin1(retrieval::ProductTable()[*index].code);
}

// The site is returned in upper case, whatever case the request used.
std::optional<QString> SiteOf(const QString& text) {
  if (!retrieval::FindRadarSite(text)) return std::nullopt;
  return text.toUpper();
}

std::optional<bool> RangeOf(const QString& text) {
  if (Same(text, QLatin1String("Long"))) return true;
  if (Same(text, QLatin1String("Short"))) return false;
  return std::nullopt;
}

std::optional<OverlayKind> OverlayOf(const QString& text) {
  for (OverlayKind kind : kOverlayKinds)
    if (text.compare(OverlayDirName(kind), Qt::CaseInsensitive) == 0) return kind;
  return std::nullopt;
}

// Checked after decoding, so an escape that yields a space, '%' or any non-ASCII character is
// refused.
bool AllowedChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'.' || c == u'_' || c == u'-' || c == u'~' || c == u'/';
}

PathParse Found(ServerPath path) { return {PathStatus::Ok, std::move(path)}; }
PathParse NotFound() { return {PathStatus::NotFound, {}}; }

// A file name of the form <site>_<stamp>_<tail> (tail compared without case); the image time.
std::optional<QDateTime> TimeInName(const QString& name, const QString& site, const QString& tail) {
  // site (3) + "_" + stamp (13) + "_" + tail
  if (name.size() != 3 + 1 + 13 + 1 + tail.size()) return std::nullopt;
  // The site is at positions 0–2, '_' at 3, the stamp at 4–16, '_' at 17 and the tail from 18.
  if (name.left(3).compare(site, Qt::CaseInsensitive) != 0 || name[3] != u'_' || name[17] != u'_' ||
      name.mid(18).compare(tail, Qt::CaseInsensitive) != 0)
    return std::nullopt;
  // A stamp that TimeOfFileStamp cannot read makes the name not found rather than a bad request.
  const QDateTime time = TimeOfFileStamp(name.mid(4, 13));
  if (!time.isValid()) return std::nullopt;
  return time;
}

PathParse ParseRidge(const QStringList& seg) {
  // seg[0] is "ridge".
  ServerPath p;
  // dirSegments holds canonical names, so a path written in another case still yields the
  // canonical directory path.
  p.dirSegments = QStringList{QStringLiteral("ridge")};
  if (seg.size() == 1) return Found(p);
  const QString& top = seg[1];
  const int n = static_cast<int>(seg.size());

  // RadarImg and Legend share the same levels: product, site, then a file.
  if (Same(top, QLatin1String("RadarImg")) || Same(top, QLatin1String("Legend"))) {
    const bool legend = Same(top, QLatin1String("Legend"));
    p.dirSegments << (legend ? QStringLiteral("Legend") : QStringLiteral("RadarImg"));
    if (n == 2) return Found(p);
    const auto product = ProductOf(seg[2]);
    if (!product) return NotFound();
    p.product = *product;
    p.dirSegments << *product;
    if (n == 3) return Found(p);
    const auto site = SiteOf(seg[3]);
    if (!site) return NotFound();
    p.site = *site;
    p.dirSegments << *site;
    if (n == 4) {
      // Only the RadarImg site directory becomes RadarDirPage; the Legend site directory keeps the
      // default kind.
      if (!legend) p.kind = ResourceKind::RadarDirPage;
      return Found(p);
    }
    if (n != 5) return NotFound();
    // For product code P, the radar tail is "P.gif" and the legend tail is "P_Legend.gif".
    const QString tail =
        legend ? p.product + QStringLiteral("_Legend.gif") : p.product + QStringLiteral(".gif");
    const auto time = TimeInName(seg[4], p.site, tail);
    if (!time) return NotFound();
    p.kind = legend ? ResourceKind::LegendImage : ResourceKind::RadarImage;
    p.time = *time;
    return Found(p);
  }

  if (Same(top, QLatin1String("Warnings"))) {
    p.dirSegments << QStringLiteral("Warnings");
    if (n == 2) return Found(p);
    const auto range = RangeOf(seg[2]);
    if (!range) return NotFound();
    p.longRange = *range;
    p.dirSegments << RangeName(*range);
    if (n == 3) return Found(p);
    const auto site = SiteOf(seg[3]);
    if (!site) return NotFound();
    p.site = *site;
    p.dirSegments << *site;
    if (n == 4) return Found(p);
    if (n != 5) return NotFound();
    // Warnings files are named <site>_<stamp>_Warnings.gif.
    const auto time = TimeInName(seg[4], p.site, QStringLiteral("Warnings.gif"));
    if (!time) return NotFound();
    p.kind = ResourceKind::WarningsImage;
    p.time = *time;
    return Found(p);
  }

  if (Same(top, QLatin1String("Overlays"))) {
    p.dirSegments << QStringLiteral("Overlays");
    if (n == 2) return Found(p);
    const auto overlay = OverlayOf(seg[2]);
    if (!overlay) return NotFound();
    p.overlay = *overlay;
    p.dirSegments << OverlayDirName(*overlay);
    if (n == 3) return Found(p);
    const auto range = RangeOf(seg[3]);
    if (!range) return NotFound();
    p.longRange = *range;
    p.dirSegments << RangeName(*range);
    if (n == 4) return Found(p);
    if (n != 5) return NotFound();
    // <site>_<word>_<range><ext>
    const QString& name = seg[4];
    // The site must be exactly the first three characters, followed by '_'.
    const int firstBar = static_cast<int>(name.indexOf(u'_'));
    if (firstBar != 3) return NotFound();
    const auto site = SiteOf(name.left(3));
    if (!site) return NotFound();
    p.site = *site;
    // For Cities, Long this gives "_City_Long", matched with ".gif"; Topo uses ".jpg". The same
    // stem with ".gfw" is the WorldFile.
    const QString stem = u'_' + OverlayFileWord(*overlay) + u'_' + RangeName(*range);
    const QString rest = name.mid(3);
    if (rest.compare(stem + OverlayExtension(*overlay), Qt::CaseInsensitive) == 0) {
      p.kind = ResourceKind::Overlay;
      return Found(p);
    }
    if (rest.compare(stem + QStringLiteral(".gfw"), Qt::CaseInsensitive) == 0) {
      p.kind = ResourceKind::WorldFile;
      return Found(p);
    }
    return NotFound();
  }
  return NotFound();
}

}  // namespace

QString OverlayDirName(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::Topo:
      return QStringLiteral("Topo");
    case OverlayKind::Rivers:
      return QStringLiteral("Rivers");
    case OverlayKind::County:
      return QStringLiteral("County");
    case OverlayKind::Highways:
      return QStringLiteral("Highways");
    case OverlayKind::Cities:
      return QStringLiteral("Cities");
  }
  // Reached only for a value outside the listed kinds.
  return {};
}

QString OverlayFileWord(OverlayKind kind) {
  // The Cities directory is "Cities", but its files use the word "City".
  return kind == OverlayKind::Cities ? QStringLiteral("City") : OverlayDirName(kind);
}

QString OverlayExtension(OverlayKind kind) {
  return kind == OverlayKind::Topo ? QStringLiteral(".jpg") : QStringLiteral(".gif");
}

QString RangeName(bool longRange) {
  return longRange ? QStringLiteral("Long") : QStringLiteral("Short");
}

QString DirPath(const QStringList& segments) {
  if (segments.isEmpty()) return QStringLiteral("/");
  // {"ridge", "RadarImg"} becomes "/ridge/RadarImg/".
  return u'/' + segments.join(u'/') + u'/';
}

PathParse ParseServerPath(const QString& rawPath) {
  // The length limit applies to the raw, still encoded text.
  if (!rawPath.startsWith(u'/') || rawPath.size() > kMaxPathLength)
    return {PathStatus::BadRequest, {}};
  // An encoded "/" would become a separator only after decoding: refused, not taken as one.
  if (rawPath.contains(QLatin1String("%2F"), Qt::CaseInsensitive))
    return {PathStatus::BadRequest, {}};
  // Decoding happens only after the %2F check; any other escape can only produce characters that
  // AllowedChar then judges.
  const QString path = QUrl::fromPercentEncoding(rawPath.toUtf8());
  for (QChar c : path)
    if (!AllowedChar(c)) return {PathStatus::BadRequest, {}};

  QStringList seg = path.mid(1).split(u'/');
  // Only one trailing slash is dropped, so "/ridge/" equals "/ridge", while "/ridge//" leaves an
  // empty segment and is refused.
  if (!seg.isEmpty() && seg.last().isEmpty()) seg.removeLast();  // the trailing "/"
  for (const QString& s : seg)
    if (s.isEmpty() || s == u"." || s == u"..") return {PathStatus::BadRequest, {}};

  // "/" alone yields a default ServerPath.
  if (seg.isEmpty()) return Found({});
  // "_control" is matched case-sensitively and needs exactly one name after it, which is
  // lower-cased.
  if (seg[0] == u"_control") {
    if (seg.size() != 2) return NotFound();
    ServerPath p;
    p.kind = ResourceKind::Control;
    p.control = seg[1].toLower();
    return Found(p);
  }
  // "ridge" is matched in any case, but dirSegments always records it in lower case.
  if (!Same(seg[0], QLatin1String("ridge"))) return NotFound();
  return ParseRidge(seg);
}

}  // namespace radar_server
