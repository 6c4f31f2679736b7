#pragma once
// Zoom and scrolling on Form1's controls: the zoom buttons Command50 (smaller) and Command51
// (larger), the factor box Text12, the scroll bars HScroll1 and VScroll1 and the twenty tab
// images Image1(1..20) in the viewport Picture4. The decisions are ZoomEngine's; this object
// is its port. The images keep their composed pictures and stretch them when painted, so a
// zoomed frame is never stored and only its visible part is drawn.
#include <QSize>

#include <functional>

#include "app/state/form1_state.h"
#include "app/state/settings.h"
#include "display/logic/zoom_engine.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace display {

// The controls of Form1 the zoom and the scroll bars use.
struct ZoomControls {
  const platform::Form& window;                        // Form1: its WindowState
  platform::CommandButton& zoomOut;                    // Command50
  platform::CommandButton& zoomIn;                     // Command51
  platform::TextBox& zoomFactor;                       // Text12
  platform::CheckBox& fitWindow;                       // Check5
  platform::PictureBox& viewport;                      // Picture4
  platform::ControlArray<platform::Image>& tabImages;  // Image1(1..20)
  platform::HScrollBar& hScroll;                       // HScroll1
  platform::VScrollBar& vScroll;                       // VScroll1
  platform::PictureBox& barCorner;                     // Picture5
};

// What lies outside the zoom: the measurement's ClearClicks, Form1's FitFormToImage and the
// stamp row placement. Unset hooks do nothing.
struct ZoomHooks {
  std::function<void()> ClearClicks;
  std::function<void()> FitFormToImage;
  std::function<void()> PlaceStampRow;
};

class ZoomView : public ZoomPort {
 public:
  // The zoom factor lives in `settings`, the base image size and the bar reserves in `form1`.
  ZoomView(const ZoomControls& controls, app::Settings& settings, app::Form1State& form1,
           ZoomHooks hooks);
  ~ZoomView() override;

  // Hooks Command50/51's mouse events and the bars' Change.
  void Wire();

  void SetImageScrollBars() { engine_.SetImageScrollBars(); }
  void PlaceZoomImage(Integer KeepVert, Integer KeepHorz) {
    engine_.PlaceZoomImage(KeepVert, KeepHorz);
  }
  ZoomEngine& engine() { return engine_; }

  // Sizes the tab images from a frame of `pixels`: the base size, every image at the zoom, the
  // scroll bars, the image placed at the top left and the window fitted to it when Check5 asks.
  void SizeToFrame(QSize pixels);

  // ZoomPort.
  Single ImageLeft() const override;
  Single ImageTop() const override;
  Single ImageWidth() const override;
  Single ImageHeight() const override;
  void MoveImages(Single left, Single top, Single width, Single height) override;
  Single ViewportWidth() const override;
  Single ViewportHeight() const override;
  ZoomBarPort& HScroll1() override { return hbar_; }
  ZoomBarPort& VScroll1() override { return vbar_; }
  void SetZoomText(const QString& text) override;
  void ClearClicks() override;
  void LayoutAfterStep() override;
  void LocTimeStmpImgTxtBox() override;

 private:
  class Bar : public ZoomBarPort {
   public:
    explicit Bar(platform::ScrollBar& bar) : bar_(bar) {}
    Integer Value() const override { return bar_.Value(); }
    void SetValue(Integer value) override { bar_.setValue(value); }
    Integer Max() const override { return bar_.Max(); }
    void SetMax(Integer max) override { bar_.setMax(max); }
    void SetVisible(bool visible) override { bar_.setVisible(visible); }

   private:
    platform::ScrollBar& bar_;
  };

  ZoomControls c_;
  const app::Settings& settings_;
  app::Form1State& form1_;
  ZoomHooks hooks_;
  Bar hbar_;
  Bar vbar_;
  ZoomEngine engine_;
};

}  // namespace display
