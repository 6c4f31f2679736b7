/*
 * Finds the site's record in the site scale data and takes the world values from the world file
 * or, failing that, from the record. It then derives the display crop and view values and writes
 * all of them into GeoState. FindSiteRecord reads the data file within a size limit, and
 * RecordWorldValues checks the record's numbers for N0Z or the short-range products. After any
 * failure, ResetToWholeImage returns GeoState to the uncropped image without a geo-reference.
 * ComposeLatScales runs these steps in order and reports the record's position, its title, the
 * source of the world values and the crop.
 */
#include "geo/logic/compose_lat_scales.h"

#include <QDir>
#include <cmath>

#include "app/logic/utilities.h"
#include "geo/logic/geo_log.h"
#include "geo/logic/site_data_record.h"
#include "geo/logic/world_file.h"
#include "platform/system/bounded_read.h"

namespace geo {

namespace {

// The shipped file holds a few hundred records; a file far larger is not the site scale data.
constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;

// ok is false only when the data file exists but cannot be read. A missing file, a blank site id
// or an unknown site leave ok true, with no record and position 0.
struct SiteLookup {
  bool ok = true;
  QString reason;
  int position = 0;
  std::optional<SiteScaleRecord> record;
};

SiteLookup FindSiteRecord(const QString& dataPath, const QString& siteId) {
  SiteLookup lookup;
  // A missing data file has no records; a blank site id matches none.
  if (siteId.trimmed().isEmpty()) return lookup;
  if (app::FileMissing(dataPath) != 0) {
    qCWarning(lcGeo).noquote() << "the site scale data is missing:"
                               << QDir::toNativeSeparators(dataPath);
    return lookup;
  }
  // Shipped with the program, which an installation may link.
  qint64 refusedSize = 0;
  // A refusedSize above 0 is taken to mean the size limit rejected the file; anything else counts
  // as a read error.
  const platform::Result<QByteArray> read =
      platform::ReadWholeFile(dataPath, kMaxDataFileBytes, platform::AtLink::Follow, &refusedSize);
  if (!read) {
    lookup.ok = false;
    lookup.reason =
        refusedSize > 0
            ? QStringLiteral("the site scale data file is too large")
            : QStringLiteral("the site scale data cannot be read: %1").arg(read.error());
    return lookup;
  }
  const QByteArray& bytes = *read;
  // The position is counted from 1, with 0 meaning none, while SiteScaleRecordAt takes it counted
  // from 0. A position whose record cannot be taken is reported as 0.
  lookup.position = FindSiteScaleRecord(bytes, siteId);
  if (lookup.position > 0) lookup.record = SiteScaleRecordAt(bytes, lookup.position - 1);
  if (!lookup.record) lookup.position = 0;
  return lookup;
}

// The world values of a site record, for "N0Z" or the short-range products.
std::optional<WorldValues> RecordWorldValues(const SiteScaleRecord& record, bool isN0Z,
                                             QString* reason) {
  // Each of the three numbers comes from the long-range or the short-range fields, depending on
  // the product.
  const auto deg = ParseScaleNumber(isN0Z ? record.LongDegPerPixel : record.ShortDegPerPixel);
  const auto top = ParseScaleNumber(isN0Z ? record.LongTopLat : record.ShortTopLat);
  const auto left = ParseScaleNumber(isN0Z ? record.LongLeftLon : record.ShortLeftLon);
  if (!deg || !top || !left) {
    *reason = QStringLiteral("the record of site %1 holds a value that is not a number")
                  .arg(record.SiteKey);
    return std::nullopt;
  }
  // The negated test also rejects a NaN scale. A top of 95 fails the latitude bound, while a left
  // of -200 passes the 360-degree bound.
  if (!(*deg > 0.0f) || std::fabs(*top) > 90.0f || std::fabs(*left) > 360.0f) {
    *reason = QStringLiteral("the record of site %1 holds no usable position").arg(record.SiteKey);
    return std::nullopt;
  }
  return WorldValues{*top, *left, *deg};
}

// Whole image, no geo-reference: the state after a failure.
void ResetToWholeImage(app::GeoState& geo, LatScalesResult& result, const QString& reason) {
  result.ok = false;
  result.reason = reason;
  result.source = WorldSource::None;
  result.crop = DisplayCrop{};
  geo.WorldTopLat = 0;
  geo.WorldLeftLon = 0;
  geo.WorldDegPerPixel = 0;
  geo.CropSrcX = 0;
  geo.CropSrcY = 0;
  // Source and destination both cover the full image, so it is shown at one pixel per pixel, as in
  // a default DisplayCrop.
  geo.CropSrcW = kImageWidth;
  geo.CropSrcH = kImageHeight;
  geo.CropDestW = kImageWidth;
  geo.CropDestH = kImageHeight;
  geo.ViewTopLat = 0;
  geo.ViewLeftLon = 0;
  geo.ViewLatPerPixel = 0;
  geo.ViewLonPerPixel = 0;
  geo.GeoValid = false;
}

}  // namespace

LatScalesResult ComposeLatScales(Integer NoWorldFile, const LatScalesState& state) {
  app::GeoState& geo = state.geo;
  LatScalesResult result;

  // The lookup comes first so that RecordPosition and SiteTitle reach the caller even when a later
  // step fails, because ResetToWholeImage leaves them alone.
  const SiteLookup lookup = FindSiteRecord(
      state.paths.AppDir + u'/' + QLatin1String(kSiteDataFileName), state.process.SiteId);
  result.RecordPosition = lookup.position;
  if (lookup.record) result.SiteTitle = lookup.record->Title;

  const bool isN0Z = state.process.ProductCode == QLatin1String("N0Z");
  // ViewIsN0Z depends on the product alone, so it is written even on the failure path just below.
  geo.ViewIsN0Z = isN0Z ? 1 : 0;
  if (!lookup.ok) {
    ResetToWholeImage(geo, result, lookup.reason);
    return result;
  }

  // Never mix two sites: nothing of the previous one survives this point.
  geo.WorldTopLat = 0;
  geo.WorldLeftLon = 0;
  geo.WorldDegPerPixel = 0;
  geo.GeoValid = false;

  // A 0 here is taken as world values read from the file. A NoWorldFile other than 0 counts the
  // file as missing without reading it.
  const Integer missing =
      NoWorldFile == 0 ? ComposeWorldVars(state.paths.CurrWorldPath, geo) : Integer{1};
  if (missing == 0) {
    result.source = WorldSource::WorldFile;
  } else if (lookup.record) {
    QString reason;
    const auto values = RecordWorldValues(*lookup.record, isN0Z, &reason);
    if (!values) {
      ResetToWholeImage(geo, result, reason);
      return result;
    }
    geo.WorldTopLat = values->WorldTopLat;
    geo.WorldLeftLon = values->WorldLeftLon;
    geo.WorldDegPerPixel = values->WorldDegPerPixel;
    result.source = WorldSource::SiteRecord;
  }

  CropInput in;
  in.CustomImageSizes = state.settings.CustomImageSizes != 0;
  in.IsN0Z = isN0Z;
  in.ViewScaleRef = state.settings.ViewScaleRef;
  // Only custom image sizes need miles per pixel. For N0Z they also overwrite the stored ViewScale
  // setting with a value chosen by the image's top latitude.
  if (in.CustomImageSizes) {
    const MilesPerPixel scales =
        ComposePixelScales(geo.WorldTopLat, geo.WorldLeftLon, geo.WorldDegPerPixel, geo.ViewIsN0Z,
                           state.settings.ViewScaleRef,
                           DegAdjust{state.settings.LatDegAdjust, state.settings.LonDegAdjust});
    geo.XMilesPerPixel = scales.X;
    geo.YMilesPerPixel = scales.Y;
    if (isN0Z) state.settings.ViewScale = N0ZViewScale(geo.WorldTopLat);
    in.scales = scales;
  }
  // This is read after the N0Z update above, so the crop uses the new ViewScale.
  in.ViewScale = state.settings.ViewScale;

  QString reason;
  const auto crop = ComputeDisplayCrop(in, &reason);
  // View values are computed only from a crop. If the crop failed, its own reason is reported; if
  // only the view failed, the out-of-range message is used.
  const auto view =
      crop ? ComputeViewValues(*crop, geo.WorldTopLat, geo.WorldLeftLon, geo.WorldDegPerPixel)
           : std::nullopt;
  if (!crop || !view) {
    ResetToWholeImage(geo, result,
                      crop ? QStringLiteral("the view values are out of range") : reason);
    return result;
  }
  result.crop = *crop;
  geo.CropSrcX = crop->CropSrcX;
  geo.CropSrcY = crop->CropSrcY;
  geo.CropSrcW = crop->CropSrcW;
  geo.CropSrcH = crop->CropSrcH;
  geo.CropDestW = crop->CropDestW;
  geo.CropDestH = crop->CropDestH;
  geo.ViewTopLat = view->ViewTopLat;
  geo.ViewLeftLon = view->ViewLeftLon;
  geo.ViewLatPerPixel = view->ViewLatPerPixel;
  geo.ViewLonPerPixel = view->ViewLonPerPixel;
  // A crop computed from zeroed world values still succeeds, but the geo-reference stays invalid.
  geo.GeoValid = result.source != WorldSource::None;
  return result;
}

}  // namespace geo
