#pragma once
// The legend panel Picture9 on Form1 and the legend message window: ComposeLegendPanel cuts the
// colour scale of frame 1's legend into the panel (or shows the product's built-in legend
// Image4(k)), LoadLegendImage shows a message picture of another frame in the message window,
// and Command4 shows or hides the panel.
#include <QImage>
#include <QString>

#include <functional>

#include "app/form1_controls/form1_controls.h"
#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace display {

class LegendPanel {
 public:
  // Shows a message picture with its caption: the legend message window's job (Form6).
  using ShowMessage = std::function<void(const QImage& picture, const QString& caption)>;

  LegendPanel(app::Form1Controls& form, ShowMessage showMessage);

  // Hooks Command4's Click.
  void Wire();

  void ComposeLegendPanel(const QString& path);
  void LoadLegendImage(const QString& path, Integer n);
  void Command4_Click();

  // The panel's picture as last drawn (background and cut strip).
  const QImage& panelPicture() const { return panel_.image(); }

 private:
  app::Form1Controls& form_;
  ShowMessage showMessage_;
  platform::PictureSurface panel_;
  platform::PictureSurface work_;  // Picture11: the legend being sampled and cut
};

}  // namespace display
