/*
 * Builds the site data file by walking the radar site table in order and appending one encoded
 * scale record per site. Each record's short fields come from the site's geometry with the flag
 * false and its long fields from the flag true. Every number goes through ScaleNumberText before
 * the record is encoded.
 */
#include "site_data_file.h"

#include "geo/logic/site_data_record.h"
#include "retrieval/logic/site_geometry.h"
#include "retrieval/logic/site_table.h"

namespace shipped {

QByteArray SiteDataFileBytes() {
  QByteArray file;
  for (const retrieval::RadarSite& site : retrieval::RadarSiteTable()) {
    const retrieval::SiteImageGeometry s = retrieval::GeometryFor(site, false);
    const retrieval::SiteImageGeometry l = retrieval::GeometryFor(site, true);
    geo::SiteScaleRecord r;
    r.SiteKey = site.id.toUpper();
    // The title strip names the place: the caption without its "ID - ".
    r.Title = site.caption.mid(site.caption.indexOf(QStringLiteral(" - ")) + 3);
    r.ShortDegPerPixel = geo::ScaleNumberText(s.degPerPixel);
    r.ShortTopLat = geo::ScaleNumberText(s.topLat);
    r.ShortLeftLon = geo::ScaleNumberText(s.leftLon);
    r.LongDegPerPixel = geo::ScaleNumberText(l.degPerPixel);
    r.LongTopLat = geo::ScaleNumberText(l.topLat);
    r.LongLeftLon = geo::ScaleNumberText(l.leftLon);
    file += geo::EncodeSiteScaleRecord(r);
  }
  return file;
}

}  // namespace shipped
