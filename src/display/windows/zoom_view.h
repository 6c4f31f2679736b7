#pragma once
// Zoom and scrolling on Form1's controls: the zoom buttons Command50 (smaller) and Command51
// (larger), the factor box Text12, the scroll bars HScroll1 and VScroll1 and the twenty tab
// images Image1(1..20) in the viewport Picture4. The decisions are ZoomEngine's; this object
// is its port. The images keep their composed pictures and stretch them when painted, so a
// zoomed frame is never stored and only its visible part is drawn.
#include <functional>

#include "app/form1_controls/form1_controls.h"
#include "display/logic/zoom_engine.h"

namespace display {

class ZoomView : public ZoomPort {
 public:
  explicit ZoomView(app::Form1Controls& form);
  ~ZoomView() override;

  // Hooks Command50/51's mouse events and the bars' Change.
  void Wire();

  void SetImageScrollBars() { engine_.SetImageScrollBars(); }
  void PlaceZoomImage(Integer KeepVert, Integer KeepHorz) {
    engine_.PlaceZoomImage(KeepVert, KeepHorz);
  }
  ZoomEngine& engine() { return engine_; }

  // What lies outside the display subsystem: the measurement's ClearClicks, Form1's
  // FitFormToImage and the stamp row placement. Unset hooks do nothing.
  std::function<void()> onClearClicks;
  std::function<void()> onFitFormToImage;
  std::function<void()> onPlaceStampRow;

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

  app::Form1Controls& form_;
  Bar hbar_;
  Bar vbar_;
  ZoomEngine engine_;
};

}  // namespace display
