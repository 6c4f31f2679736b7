#include "display/logic/compose_image_layers.h"

#include <algorithm>

#include "app/logic/utilities.h"
#include "app/state/app_state.h"
#include "platform/graphics/bgr.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/keyed_runs.h"

namespace display {

namespace {

// The fixed size of the layer pictures, used by the counties recolouring and the inversion.
constexpr int kLayerWidth = 600;
constexpr int kLayerHeight = 550;

using platform::PictureSurface;
using Form = LayerFileCache::Form;

// A layer file that exists but could not be read or decoded.
struct LayerError {
  int layerIndex = -1;  // LayerCities also for the city overlay file
  QString path;
  QString message;  // a sentence for the user, naming the file and the reason
};

class Composition {
 public:
  Composition(const LayerInputs& in, LayerSurfaces& s, LayerFileCache& cache)
      : in_(in), s_(s), cache_(cache) {}

  std::optional<LayerError> Run(Integer n);

 private:
  std::optional<LayerError> DrawLayer(int layer, const QString& path);
  void DrawCities();
  std::optional<LayerError> Load(int layer, const QString& path);
  void RecolourCounties();
  void InvertCities();
  void Blit(const PictureSurface& src, std::optional<Long> key);

  const LayerInputs& in_;
  LayerSurfaces& s_;
  LayerFileCache& cache_;
  Long trackedBackColor_ = 0;
  bool loadedAny_ = false;  // a layer file's picture replaced Picture1's
  // Set while the file in Picture1 may be cached: its stamp and key.
  std::optional<FileStamp> stamp_;
  LayerFileCache::Key key_;
  // The cache entries whose pixels Picture1 and Picture3 hold now, if any.
  std::optional<LayerFileCache::Key> picture1Entry_;
  std::optional<LayerFileCache::Key> picture3Entry_;
};

std::optional<LayerError> Composition::Run(Integer n) {
  // Picture1 is cleared too, but only where no layer file replaces its picture afterwards (see
  // below): the clearing would be painted over at once.
  s_.Picture2.Cls();
  trackedBackColor_ = s_.Picture1.BackColor();
  std::optional<LayerError> error;
  for (int position = 1; position <= kLayerCount && !error; ++position) {
    const std::optional<int> layer = LayerAtPosition(position, in_.LayerOrder);
    if (!layer || in_.LayerOn[static_cast<std::size_t>(*layer)] == 0) continue;
    const QString path = LayerFilePath(*layer, n, in_.paths);
    if (app::FileMissing(path) != 0) continue;
    if (const auto back = LayerBackColor(*layer); back && *back != trackedBackColor_) {
      s_.Picture1.setBackColor(*back);
      trackedBackColor_ = *back;
    }
    error = DrawLayer(*layer, path);
  }
  if (!loadedAny_) s_.Picture1.Cls();
  return error;
}

std::optional<LayerError> Composition::DrawLayer(int layer, const QString& path) {
  if (auto error = Load(layer, path)) return error;
  switch (layer) {
    case LayerTopography:
      Blit(s_.Picture1, std::nullopt);
      return std::nullopt;
    case LayerCounties:
      if (IsLightBackground(in_.LayerColor)) RecolourCounties();
      Blit(s_.Picture1, platform::kBgrWhite);
      return std::nullopt;
    case LayerCities: {
      DrawCities();
      // The user's own city markers belong to the Cities layer, drawn right after its file.
      const QString overlay =
          CityOverlayFilePath(in_.paths.UserAppDir, in_.SiteId, in_.ProductCode);
      if (app::FileMissing(overlay) != 0) return std::nullopt;
      if (auto error = Load(layer, overlay)) return error;
      DrawCities();
      return std::nullopt;
    }
    default:
      Blit(s_.Picture1, platform::kBgrWhite);
      return std::nullopt;
  }
}

// Cities (and the user's city markers): on light backgrounds inverted through Picture3, whose
// white (the inverted black background) is dropped; otherwise with the black background dropped.
void Composition::DrawCities() {
  if (IsLightBackground(in_.LayerColor)) {
    InvertCities();
    Blit(s_.Picture3, platform::kBgrWhite);
  } else {
    Blit(s_.Picture1, platform::kBgrBlack);
  }
}

std::optional<LayerError> Composition::Load(int layer, const QString& path) {
  stamp_.reset();
  picture1Entry_.reset();
  if (IsOverlayLayer(layer)) {
    key_ = {path, s_.Picture1.BackColor(), QSize(s_.Picture1.Width(), s_.Picture1.Height()),
            Form::Loaded};
    stamp_ = ReadFileStamp(path);
    if (stamp_) {
      if (const QImage* cached = cache_.Find(key_, *stamp_);
          cached && s_.Picture1.setImage(*cached)) {
        loadedAny_ = true;
        picture1Entry_ = key_;
        return std::nullopt;
      }
    }
  }
  QString message;
  if (!s_.Picture1.LoadPicture(path, &message)) {
    stamp_.reset();
    return LayerError{layer, path, message};
  }
  loadedAny_ = true;
  if (stamp_) {
    cache_.Store(key_, *stamp_, s_.Picture1.image());
    picture1Entry_ = key_;
  }
  return std::nullopt;
}

// Every pixel of the 600 x 550 layer area other than pure white becomes black.
void Composition::RecolourCounties() {
  LayerFileCache::Key key = key_;
  key.form = Form::NonWhiteToBlack;
  if (stamp_) {
    if (const QImage* cached = cache_.Find(key, *stamp_); cached && s_.Picture1.setImage(*cached)) {
      picture1Entry_ = key;
      return;
    }
  }
  picture1Entry_.reset();
  QImage& image = s_.Picture1.image();
  const int w = std::min(kLayerWidth, image.width());
  const int h = std::min(kLayerHeight, image.height());
  const QRgb white = platform::BgrToRgb(platform::kBgrWhite);
  const QRgb black = platform::BgrToRgb(platform::kBgrBlack);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if ((line[x] & 0xFFFFFFu) != (white & 0xFFFFFFu)) line[x] = black;
    }
  }
  if (stamp_) {
    cache_.Store(key, *stamp_, image);
    picture1Entry_ = key;
  }
}

// Picture3 (0, 0, 600, 550) = the inverted Picture1 (0, 0, 600, 550).
void Composition::InvertCities() {
  PictureSurface& p1 = s_.Picture1;
  PictureSurface& p3 = s_.Picture3;
  // Only an inversion that paints all of Picture3 from all of Picture1 is the same every time.
  const bool exact = p1.Width() == kLayerWidth && p1.Height() == kLayerHeight &&
                     p3.Width() == kLayerWidth && p3.Height() == kLayerHeight;
  LayerFileCache::Key key = key_;
  key.form = Form::Inverted;
  if (exact && stamp_) {
    if (const QImage* cached = cache_.Find(key, *stamp_); cached && p3.setImage(*cached)) {
      picture3Entry_ = key;
      return;
    }
  }
  picture3Entry_.reset();
  platform::BitBlt(p3, 0, 0, kLayerWidth, kLayerHeight, p1, 0, 0, platform::NOTSRCCOPY);
  if (exact && stamp_) {
    cache_.Store(key, *stamp_, p3.image());
    picture3Entry_ = key;
  }
}

void Composition::Blit(const PictureSurface& src, std::optional<Long> key) {
  const auto dw = static_cast<int>(in_.CropDestW);
  const auto dh = static_cast<int>(in_.CropDestH);
  const auto sx = static_cast<int>(in_.CropSrcX);
  const auto sy = static_cast<int>(in_.CropSrcY);
  const auto sw = static_cast<int>(in_.CropSrcW);
  const auto sh = static_cast<int>(in_.CropSrcH);
  if (key) {
    // A cached overlay drawn one to one: only its runs of drawn pixels are copied.
    const std::optional<LayerFileCache::Key>& entry =
        &src == &s_.Picture1 ? picture1Entry_ : picture3Entry_;
    if (dw == sw && dh == sh && stamp_ && entry && (&src == &s_.Picture1 || &src == &s_.Picture3)) {
      if (const platform::KeyedRuns* runs = cache_.Runs(*entry, *stamp_, *key);
          runs && platform::TransparentBltRuns(s_.Picture2, 0, 0, dw, dh, src, sx, sy, *runs))
        return;
    }
    platform::TransparentBlt(s_.Picture2, 0, 0, dw, dh, src, sx, sy, sw, sh, *key);
  } else {
    platform::StretchBlt(s_.Picture2, 0, 0, dw, dh, src, sx, sy, sw, sh, platform::SRCCOPY);
  }
}

}  // namespace

LayerInputs LayerInputsFromState(const app::AppState& state) {
  LayerInputs in;
  in.LayerOn = state.settings.LayerOn;
  in.LayerOrder = state.settings.LayerOrder;
  in.LayerColor = state.settings.LayerColor;
  in.paths.UserAppDir = state.paths.UserAppDir;
  in.paths.LoopSetPath = state.paths.LoopSetPath;
  in.paths.GifExt = state.paths.GifExt;
  in.SiteId = state.process.SiteId;
  in.ProductCode = state.process.ProductCode;
  in.CropSrcX = state.geo.CropSrcX;
  in.CropSrcY = state.geo.CropSrcY;
  in.CropSrcW = state.geo.CropSrcW;
  in.CropSrcH = state.geo.CropSrcH;
  in.CropDestW = state.geo.CropDestW;
  in.CropDestH = state.geo.CropDestH;
  return in;
}

platform::Result<QImage> LayerCompositor::ComposeImageLayers(Integer n, const LayerInputs& inputs,
                                                             LayerSurfaces& surfaces) {
  Composition composition(inputs, surfaces, cache_);
  if (const std::optional<LayerError> error = composition.Run(n))
    return platform::Failure{error->message};
  return surfaces.Picture2.image();
}

}  // namespace display
