/*
 * Builds the radar server URLs of a process by plain concatenation. Overlay slots 0 to 4 depend
 * only on the site and the product's range word, while slots 5 to 7 also take the image stamp. The
 * world file reuses the counties overlay path with another extension. The Build functions write
 * into the process's RadarImgBase, ImageUrls and WorldFileUrl.
 */
#include "retrieval/logic/server_urls.h"

#include "retrieval/logic/product_table.h"

namespace retrieval {

namespace {

// The overlay directory and the word in its file names, by slot 0 to 4.
struct Overlay {
  const char* dir;
  const char* word;
  // ext is the extension of the slot's overlay file: ".jpg" for Topo, ".gif" for the others.
  const char* ext;
};
// Indexed by FileNo, so the order must stay Topo, Rivers, County, Highways, Cities to match slots
// 0 to 4. The Cities directory uses the word "City" in its file names.
constexpr Overlay kOverlays[] = {
    {"Topo", "Topo", ".jpg"},         {"Rivers", "Rivers", ".gif"}, {"County", "County", ".gif"},
    {"Highways", "Highways", ".gif"}, {"Cities", "City", ".gif"},
};

// ext is passed separately from o.ext so the world file can take the counties path with ".gfw".
// Rivers with range Short and site ATX gives base +
// "ridge/Overlays/Rivers/Short/ATX_Rivers_Short.gif".
QString OverlayUrl(const Overlay& o, const QString& base, const QString& range, const QString& site,
                   const char* ext) {
  return base + QStringLiteral("ridge/Overlays/") + QLatin1String(o.dir) + QLatin1Char('/') +
         range + QLatin1Char('/') + site + QLatin1Char('_') + QLatin1String(o.word) +
         QLatin1Char('_') + range + QLatin1String(ext);
}

}  // namespace

QString LayerUrl(int fileNo, const QString& serverBase, const QString& productCode,
                 const QString& siteId, const QString& fileStamp) {
  const QString s = siteId.toUpper();
  const QString p = productCode.toUpper();
  // RangeWord gives "Long" only for N0Z, and the range word picks both the overlay paths and the
  // warnings path.
  const QString r = RangeWord(p);
  const QString& b = serverBase;
  const QString& t = fileStamp;
  switch (fileNo) {
    case FileTopo:
    case FileRivers:
    case FileCounties:
    case FileHighways:
    case FileCities:
      return OverlayUrl(kOverlays[fileNo], b, r, s, kOverlays[fileNo].ext);
    case FileRadar:
      // Product N0R, site ATX and stamp yyyymmdd_hhmm give base +
      // "ridge/RadarImg/N0R/ATX/ATX_yyyymmdd_hhmm_N0R.gif".
      return b + QStringLiteral("ridge/RadarImg/") + p + '/' + s + '/' + s + '_' + t + '_' + p +
             QStringLiteral(".gif");
    case FileWarnings:
      return b + QStringLiteral("ridge/Warnings/") + r + '/' + s + '/' + s + '_' + t +
             QStringLiteral("_Warnings.gif");
    case FileLegend:
      return b + QStringLiteral("ridge/Legend/") + p + '/' + s + '/' + s + '_' + t + '_' + p +
             QStringLiteral("_Legend.gif");
    default:
      return QString();
  }
}

QString RadarImgBaseFor(const QString& serverBase) {
  return serverBase + QStringLiteral("ridge/RadarImg");
}

QString WorldFileUrlFor(const QString& serverBase, const QString& productCode,
                        const QString& siteId) {
  return OverlayUrl(kOverlays[FileCounties], serverBase, RangeWord(productCode), siteId.toUpper(),
                    ".gfw");
}

QString DirPageUrl(const QString& radarImgBase, const QString& productCode, const QString& siteId) {
  // RadarImgBaseFor leaves no trailing slash, so one is added here, and the page URL itself ends
  // with "/".
  return radarImgBase + '/' + productCode.toUpper() + '/' + siteId.toUpper() + '/';
}

QString DirPageUrl(const app::ProcessState& process) {
  return DirPageUrl(process.RadarImgBase, process.ProductCode, process.SiteId);
}

void BuildOverlayUrls(app::ProcessState& process, const QString& serverBase,
                      const QString& productCode, const QString& siteId) {
  process.RadarImgBase = RadarImgBaseFor(serverBase);
  // Relies on FileTopo to FileCities being consecutive. fileStamp stays at its empty default
  // because the overlays do not use it.
  for (int n = FileTopo; n <= FileCities; ++n) {
    process.ImageUrls[n] = LayerUrl(n, serverBase, productCode, siteId);
  }
}

void BuildImageUrls(app::ProcessState& process, const QString& serverBase,
                    const QString& productCode, const QString& siteId, const QString& fileStamp) {
  for (int n = FileRadar; n <= FileLegend; ++n) {
    process.ImageUrls[n] = LayerUrl(n, serverBase, productCode, siteId, fileStamp);
  }
}

void BuildWorldFileUrl(app::ProcessState& process, const QString& serverBase,
                       const QString& productCode, const QString& siteId) {
  process.WorldFileUrl = WorldFileUrlFor(serverBase, productCode, siteId);
  process.WorldFileUrlLower = process.WorldFileUrl.toLower();
}

}  // namespace retrieval
