#include "display/windows/form2.h"

#include "app/state/app_state.h"

namespace display {

Form2::Form2()
    : Picture1(600, 550, 0xFFFFFF), Picture2(600, 550, 0x000000), Picture3(600, 550, 0x000000) {
  setCaption(QStringLiteral("Form2"));
}

void Form2::Form_Load() { Picture2.setBackColor(app::State().settings.LayerColor); }

platform::Result<QImage> Form2::ComposeImageLayers(Integer n) {
  if (!isLoaded()) Load();
  LayerSurfaces surfaces{Picture1, Picture2, Picture3};
  auto frame = compositor_.ComposeImageLayers(n, LayerInputsFromState(app::State()), surfaces);
  // The layer surfaces are drawn anew before they are read: their memory goes back until the
  // next frame (Picture2 holds the frame, which the caller takes now).
  Picture1.ReleasePixels();
  Picture3.ReleasePixels();
  return frame;
}

}  // namespace display
