#pragma once
// The layer panel Picture10 on Form1: which layers a loop frame shows (Check3), their stacking
// places (Text6), the back colour where the topography is off (Label12), and Apply (Label8),
// which stores the choice and arms the rebuild of every loaded frame as a deferred action of its
// own. The boxes only hold a pending choice: Cancel (Label9) and "X" (Label4) close the panel
// and leave the layer settings as they were.
//
// The rebuild composes every loaded frame first and puts the new frames in only when all came
// out, so a rebuild that fails leaves the loop as it was, says why, and puts the choice the
// frames show back into the settings: the panel, the frames and the next frames agree, and
// Apply tries again.
#include <QImage>
#include <QSize>

#include <array>
#include <functional>
#include <optional>

#include "app/state/form1_state.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "app/windows/deferred_timer.h"
#include "display/logic/layer_order.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/system/result.h"

namespace display {

// The controls of Form1 the layer panel uses.
struct LayerPanelControls {
  platform::Form& window;                                 // Form1: owner of the messages
  platform::PictureBox& panel;                            // Picture10
  platform::CommandButton& layersButton;                  // Command2
  platform::Frame& miscGroup;                             // Frame4
  platform::ControlArray<platform::CheckBox>& layerOn;    // Check3(0..6)
  platform::ControlArray<platform::TextBox>& orderBoxes;  // Text6(0..6)
  platform::ControlArray<platform::Label>& colorLabels;   // Label12(0) "Color >", (1) swatch
  platform::Label& apply;                                 // Label8
  platform::Label& cancel;                                // Label9
  platform::Label& closeBox;                              // Label4
  platform::TextBox& note;                                // Text5 ("Loading")
  app::DeferredTimer& deferred;                           // Timer6: the deferred actions
  platform::ControlArray<platform::Image>& tabImages;     // Image1(1..20)
};

struct LayerPanelState {
  app::Settings& settings;     // LayerOn, LayerOrder, LayerColor
  app::ProcessState& process;  // TabUsed, CitiesChanged
  app::Form1State& form1;      // KeepLayersOnReload
};

struct LayerPanelHooks {
  std::function<void()> ClearClicks;              // the measurement
  std::function<void(Long)> SetComposeBackColor;  // Form2's Picture2 back colour
  // Composes frame n with the working layer settings; the frame's picture or why not.
  std::function<platform::Result<QImage>(Integer n)> ComposeFrame;
  // After new frames are in, with the size of the first: the display sized from it
  // (DisplayServices::SizeFromFirstFrame).
  std::function<void(QSize)> FramesReplaced;
};

class LayerPanel {
 public:
  LayerPanel(const LayerPanelControls& controls, const LayerPanelState& state,
             LayerPanelHooks hooks);

  // Hooks the panel's controls (Command2 included).
  void Wire();

  void Command2_Click();
  void Label12_Click(int Index);
  void Text6_Change(int Index);
  void Label8_Click();
  // Cancel and "X": close without applying.
  void ClosePanel();

  // The rebuild Apply arms: composes every used tab again and answers how many frames it put
  // in. When one fails the loop keeps its frames, the user is told why and the layer settings
  // go back to what the frames show. With no tab in use (a reload asked meanwhile cleared them)
  // nothing is composed and the choice is left to the reload (KeepLayersOnReload stays 1).
  platform::Result<int> RebuildLoadedFrames();

  Integer OrderBoxesRestoring = 0;

 private:
  OrderTexts orderTexts() const;
  void RestoreOrderBoxes();
  bool AnyTabUsed() const;

  // The layer settings the loaded frames were composed with, kept from the Apply that changed
  // them until its rebuild has run.
  struct ShownChoice {
    std::array<Integer, 7> layerOn{};
    std::array<Integer, 7> layerOrder{};
    Long layerColor = 0;
    bool citiesChanged = false;
  };
  std::optional<ShownChoice> shown_;

  LayerPanelControls c_;
  LayerPanelState st_;
  LayerPanelHooks hooks_;
};

}  // namespace display
