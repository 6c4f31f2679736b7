#pragma once
// The legend panel Picture9 on Form1 and the legend message window: ComposeLegendPanel cuts the
// colour scale of frame 1's legend into the panel (or shows the product's built-in legend
// Image4(k)), LoadLegendImage shows a message picture of another frame in the message window,
// and Command4 shows or hides the panel.
#include <QImage>
#include <QString>

#include <functional>

#include "app/state/settings.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/picture_box.h"
#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace display {

// The controls of Form1 the legend panel uses.
struct LegendControls {
  platform::CommandButton& legendButton;                    // Command4
  platform::Frame& miscGroup;                               // Frame4
  platform::PictureBox& panel;                              // Picture9
  platform::ControlArray<platform::Image>& builtInLegends;  // Image4(0..4)
};

class LegendPanel {
 public:
  // Shows a message picture with its caption: the legend message window's job (Form6).
  using ShowMessage = std::function<void(const QImage& picture, const QString& caption)>;

  // The product (settings.ProductIndex) picks the strip and the built-in legend.
  LegendPanel(const LegendControls& controls, const app::Settings& settings,
              ShowMessage showMessage);

  // Hooks Command4's Click.
  void Wire();

  void ComposeLegendPanel(const QString& path);
  void LoadLegendImage(const QString& path, Integer n);
  void Command4_Click();

  // The panel's picture as last drawn (background and cut strip).
  const QImage& panelPicture() const { return panel_.image(); }

 private:
  LegendControls c_;
  const app::Settings& settings_;
  ShowMessage showMessage_;
  platform::PictureSurface panel_;
  platform::PictureSurface work_;  // Picture11: the legend being sampled and cut
};

}  // namespace display
