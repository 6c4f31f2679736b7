#pragma once
// Form2: the hidden work window of the compositing. Never shown; it owns the three work
// surfaces and composes loop frames on them. Picture1 (600 x 550, back colour white) takes each
// layer file in turn, Picture2 (600 x 550 until the crop resizes it, back colour black, then
// LayerColor from Form_Load on) receives the frame, Picture3 (600 x 550, black) holds the
// inverted cities on light backgrounds. The surfaces keep their sizes and back colours between
// calls; Picture1 and Picture3, whose pixels every composition draws anew before it reads them,
// give their memory back in between.
#include "display/logic/compose_image_layers.h"
#include "platform/forms/form.h"
#include "platform/graphics/picture_surface.h"
#include "platform/system/result.h"
#include "platform/system/types.h"

namespace display {

class Form2 : public platform::Form {
  Q_OBJECT

 public:
  Form2();

  platform::PictureSurface Picture1;
  platform::PictureSurface Picture2;
  platform::PictureSurface Picture3;

  // Composes frame n (1 to 20) into Picture2 from the shared variables (LayerOn, LayerOrder,
  // LayerColor, the paths, SiteId, ProductCode and the crop), loading the window first when it
  // is not loaded, and answers the frame; or why not, naming the layer file that exists but
  // does not decode.
  platform::Result<QImage> ComposeImageLayers(Integer n);

  LayerCompositor& compositor() { return compositor_; }

 protected:
  void Form_Load() override;

 private:
  LayerCompositor compositor_;
};

}  // namespace display
