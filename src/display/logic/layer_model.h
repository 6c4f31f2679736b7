#pragma once
// The layer model of a loop frame: seven layers by LayerIndex, the files they come from, the
// back colour each is loaded over, the colour key of its blit, and how LayerOn, LayerOrder and
// LayerColor choose and stack them.
#include <QString>

#include <array>
#include <optional>

#include "platform/system/types.h"

namespace display {

inline constexpr int kLayerCount = 7;

enum LayerIndex : int {
  LayerTopography = 0,
  LayerRivers = 1,
  LayerRadar = 2,
  LayerCounties = 3,
  LayerHighways = 4,
  LayerCities = 5,
  LayerWarnings = 6,
};

// The layer panel's caption of a layer ("Topography", "Rivers", "Radar Data", ...).
QString LayerName(int layerIndex);

// The number of the layer's file in the working image store (file0.jpg ... file6.gif).
int LayerFileNo(int layerIndex);

// Whether the layer's file is the same for every frame of a site (the five overlays), rather
// than a file of the frame's own time (radar, warnings).
bool IsOverlayLayer(int layerIndex);

// Where the layer files lie.
struct LayerFilePaths {
  QString UserAppDir;   // the user data directory, "/" separators, no trailing slash
  QString LoopSetPath;  // prefix of the frame folders; the frame number is appended
  QString GifExt = QStringLiteral(".gif");
};

// The layer's file for frame n: the overlays under "<UserAppDir>/Loop Images/", radar and
// warnings under "<LoopSetPath><n>/".
QString LayerFilePath(int layerIndex, Integer n, const LayerFilePaths& paths);

// The user's city markers for the site and range: "<UserAppDir>/OpCities/zOpCity" + P + SiteId
// + ".gif", P being "N0Z" for the product "N0Z" and "N0R" for every other product; the site id
// upper case (app::CityOverlayFile).
QString CityOverlayFilePath(const QString& userAppDir, const QString& siteId,
                            const QString& productCode);

// The back colour (&H00BBGGRR) the layer's file is loaded over, which is also the colour key of
// its blit; nothing for the Topography, which is loaded over whatever colour is current and
// copied opaque.
std::optional<Long> LayerBackColor(int layerIndex);

// The layer drawn at stacking position p (1 = bottom .. 7): the lowest index whose LayerOrder
// is p; nothing when no layer has that position.
std::optional<int> LayerAtPosition(int position, const std::array<Integer, kLayerCount>& order);

// The light-background test: the signed comparison LayerColor >= &HC0C0C0, not a test of each
// channel (&HC10000, a dark blue, is light by it; &HBFFFFF is not).
inline constexpr bool IsLightBackground(Long layerColor) { return layerColor >= 0xC0C0C0; }

}  // namespace display
