#pragma once
// ComposeLatScales: before the frames of a loop are composed, works out where the site's radar
// image lies on the earth (the world values), which part of it is shown at what size (the
// crop) and how a point of the shown image maps back to latitude and longitude (the view
// values). Reads SiteId, ProductCode, CustomImageSizes, ViewScaleRef, LatDegAdjust,
// LonDegAdjust, AppDir and CurrWorldPath from the state parts it is given; writes the world,
// crop and view values of app::GeoState, and ViewScale for "N0Z" with custom image sizes.
//
// The world values come from the world file "CurrWorld.txt" (unless NoWorldFile is not 0) or,
// failing that, from the site's record in "SiteDataMiLat.ini" in AppDir: the "N0Z" numbers for
// "N0Z", the short-range ones for every other product. With neither, the geo-reference is
// marked invalid (GeoValid false) and the crop falls back to the fixed scales.
//
// After a failure (an unreadable data file, a record whose numbers are unusable, a crop that
// gives no picture) the whole image is shown at one pixel per pixel, the geo-reference is
// marked invalid, and the caller shows kComposeLatScalesError.
#include <QString>
#include <optional>

#include "app/state/geo_state.h"
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "geo/logic/display_crop.h"
#include "platform/system/types.h"

namespace geo {

inline constexpr char kSiteDataFileName[] = "SiteDataMiLat.ini";
inline constexpr char kComposeLatScalesError[] = "Error in Sub ComposeLatScales";

enum class WorldSource {
  None,       // no geo-reference: the values are 0 and GeoValid is false
  WorldFile,  // "CurrWorld.txt"
  SiteRecord  // the site's record in the site scale data
};

struct LatScalesResult {
  bool ok = true;                    // false: the failure message is to be shown
  QString reason;                    // what failed, for the log
  int RecordPosition = 0;            // position of the site's record (from 1); 0 = none
  std::optional<QString> SiteTitle;  // the record's trimmed title; nothing = unknown site
  WorldSource source = WorldSource::None;
  DisplayCrop crop;  // as stored; the surface size is crop.SurfaceWidth x SurfaceHeight twips
};

// The parts of the shared state ComposeLatScales reads and writes.
struct LatScalesState {
  const app::Paths& paths;           // AppDir, CurrWorldPath
  const app::ProcessState& process;  // SiteId, ProductCode
  app::Settings& settings;           // the scale settings; ViewScale is written
  app::GeoState& geo;                // written
};

LatScalesResult ComposeLatScales(Integer NoWorldFile, const LatScalesState& state);

}  // namespace geo
