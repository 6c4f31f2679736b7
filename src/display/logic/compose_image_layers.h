#pragma once
// Composing a loop frame from its layer files: the layers that LayerOn enables, stacked by
// LayerOrder over LayerColor, each drawn from the crop rectangle of its 600 x 550 picture onto
// the frame surface (0, 0, CropDestW, CropDestH).
#include <QImage>
#include <QString>

#include <array>
#include <optional>

#include "display/logic/layer_file_cache.h"
#include "display/logic/layer_model.h"
#include "platform/graphics/picture_surface.h"
#include "platform/system/result.h"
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

class LayerCompositor {
 public:
  // Composes frame n (1 to 20) into surfaces.Picture2 and answers the frame (Picture2's
  // picture). Missing files (by FileMissing) skip their layer silently; a file that exists but
  // does not decode stops the composition, and the answer is why, naming the file: Picture2
  // then holds no frame to show. The five overlays are decoded once and reused while their
  // files are unchanged; the frame comes out the same either way.
  platform::Result<QImage> ComposeImageLayers(Integer n, const LayerInputs& inputs,
                                              LayerSurfaces& surfaces);

  LayerFileCache& cache() { return cache_; }
  const LayerFileCache& cache() const { return cache_; }

 private:
  LayerFileCache cache_;
};

}  // namespace display
