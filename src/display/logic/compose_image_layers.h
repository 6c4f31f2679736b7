#pragma once
// Composing a loop frame from its layer files: the layers that LayerOn enables, stacked by
// LayerOrder over LayerColor, each drawn from the crop rectangle of its 600 x 550 picture onto
// the frame surface (0, 0, CropDestW, CropDestH).
#include <QString>

#include <array>
#include <optional>

#include "display/logic/layer_file_cache.h"
#include "display/logic/layer_model.h"
#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace app {
struct AppState;
}

namespace display {

// Everything the composition reads.
struct LayerInputs {
  std::array<Integer, kLayerCount> LayerOn = {1, 0, 1, 1, 1, 1, 1};
  std::array<Integer, kLayerCount> LayerOrder = {1, 2, 3, 4, 5, 6, 7};
  Long LayerColor = 0;
  LayerFilePaths paths;
  QString SiteId;
  QString ProductCode;
  Long CropSrcX = 0;
  Long CropSrcY = 0;
  Long CropSrcW = 600;
  Long CropSrcH = 550;
  Long CropDestW = 600;
  Long CropDestH = 550;
};

// The inputs as the shared variables hold them (settings, paths, process, crop).
LayerInputs LayerInputsFromState(const app::AppState& state);

// The work surfaces: Picture1 takes each layer file in turn (600 x 550, back colour white at
// first), Picture2 receives the frame (its back colour is LayerColor, its size the crop's
// destination size), Picture3 holds the inverted cities on light backgrounds (600 x 550).
struct LayerSurfaces {
  platform::PictureSurface& Picture1;
  platform::PictureSurface& Picture2;
  platform::PictureSurface& Picture3;
};

// A layer file that exists but could not be read or decoded.
struct LayerError {
  int layerIndex = -1;  // LayerCities also for the city overlay file
  QString path;
  QString message;  // a sentence for the user, naming the file and the reason
};

class LayerCompositor {
 public:
  // Composes frame n (1 to 20) into surfaces.Picture2. Missing files (by FileMissing) skip
  // their layer silently; a file that does not decode stops the composition and is answered,
  // and the frame is then incomplete and must not be shown. The five overlays are decoded once
  // and reused while their files are unchanged; the frame comes out the same either way.
  std::optional<LayerError> ComposeImageLayers(Integer n, const LayerInputs& inputs,
                                               LayerSurfaces& surfaces);

  LayerFileCache& cache() { return cache_; }
  const LayerFileCache& cache() const { return cache_; }

 private:
  LayerFileCache cache_;
};

}  // namespace display
