/*
 * Answers each layer's caption, file number, path and back colour from fixed seven-entry tables
 * indexed by LayerIndex. An index outside 0..6 yields an empty or absent answer rather than
 * touching a table.
 */
#include "display/logic/layer_model.h"

#include "app/logic/working_store.h"

namespace display {

QString LayerName(int layerIndex) {
  static const char* const kNames[kLayerCount] = {"Topography", "Rivers", "Radar Data", "Counties",
                                                  "Highways",   "Cities", "Warnings"};
  if (layerIndex < 0 || layerIndex >= kLayerCount) return {};
  return QString::fromLatin1(kNames[layerIndex]);
}

int LayerFileNo(int layerIndex) {
  // Indexed by layer, not by file: Radar (index 2) reads file 5 and Counties (index 3) file 2.
  static constexpr int kFileNo[kLayerCount] = {0, 1, 5, 2, 3, 4, 6};
  if (layerIndex < 0 || layerIndex >= kLayerCount) return -1;
  return kFileNo[layerIndex];
}

bool IsOverlayLayer(int layerIndex) {
  return layerIndex >= 0 && layerIndex < kLayerCount && layerIndex != LayerRadar &&
         layerIndex != LayerWarnings;
}

QString LayerFilePath(int layerIndex, Integer n, const LayerFilePaths& paths) {
  const int fileNo = LayerFileNo(layerIndex);
  // An out-of-range index gives an empty path without calling the store.
  if (fileNo < 0) return {};
  return app::WorkingStoreFile(paths.UserAppDir, paths.LoopSetPath, paths.GifExt, fileNo, n);
}

QString CityOverlayFilePath(const QString& userAppDir, const QString& siteId,
                            const QString& productCode) {
  return app::CityOverlayFile(userAppDir, siteId, productCode);
}

std::optional<Long> LayerBackColor(int layerIndex) {
  // Topography, and any index below 1 or past the last layer, has no back colour. Cities is loaded
  // over 0 and every other layer over 0xFFFFFF.
  if (layerIndex <= LayerTopography || layerIndex >= kLayerCount) return std::nullopt;
  return layerIndex == LayerCities ? Long{0} : Long{0xFFFFFF};
}

std::optional<int> LayerAtPosition(int position, const std::array<Integer, kLayerCount>& order) {
  // The scan starts at index 0, so a doubled position goes to the lowest index, e.g. order {1, 2,
  // 2, ...} at position 2 gives Rivers (1).
  for (int i = 0; i < kLayerCount; ++i) {
    if (order[static_cast<std::size_t>(i)] == position) return i;
  }
  return std::nullopt;
}

}  // namespace display
