#pragma once
// The zoom buttons and the scroll bars of the image viewport as a state machine over a narrow
// port: the engine decides, the port moves the twenty tab images and the bars. The window
// binds the port to Form1's controls; tests give it stand-ins.
//
// Zoom (a Single) and MinZoom of the settings, ImageBaseWidth/Height and the bar reserves of
// Form1's state are given at construction; the engine's own fields are below.
#include <QString>

#include "app/state/form1_state.h"
#include "app/state/settings.h"

#include "platform/timing/hold_repeat.h"
#include "platform/system/types.h"

namespace display {

// One scroll bar as the engine needs it. SetValue refuses a value outside 0..Max (the bar keeps
// its value); lowering Max below the value moves the value to Max; every change of the value,
// by code too, runs the bar's change handler (the engine's HScroll1_Change / VScroll1_Change).
class ZoomBarPort {
 public:
  virtual ~ZoomBarPort() = default;
  virtual Integer Value() const = 0;
  virtual void SetValue(Integer value) = 0;
  virtual Integer Max() const = 0;
  virtual void SetMax(Integer max) = 0;
  virtual void SetVisible(bool visible) = 0;
};

class ZoomPort {
 public:
  virtual ~ZoomPort() = default;
  // Image1(1)'s rectangle; all twenty tab images share it.
  virtual Single ImageLeft() const = 0;
  virtual Single ImageTop() const = 0;
  virtual Single ImageWidth() const = 0;
  virtual Single ImageHeight() const = 0;
  // Moves Image1(1) to Image1(20).
  virtual void MoveImages(Single left, Single top, Single width, Single height) = 0;
  // The viewport's inner size (Picture4.ScaleWidth, ScaleHeight).
  virtual Single ViewportWidth() const = 0;
  virtual Single ViewportHeight() const = 0;
  virtual ZoomBarPort& HScroll1() = 0;
  virtual ZoomBarPort& VScroll1() = 0;
  virtual void SetZoomText(const QString& text) = 0;  // Text12
  virtual void ClearClicks() = 0;
  // Layout after a step: FitFormToImage when the window is normal and Check5 ticked; else the
  // bars and the corner square where the reserves put them.
  virtual void LayoutAfterStep() = 0;
  virtual void LocTimeStmpImgTxtBox() = 0;
};

inline constexpr Integer kButtonLeft = 1;

class ZoomEngine {
 public:
  ZoomEngine(ZoomPort& port, app::Settings& settings, app::Form1State& form1);

  // Both bars and both reserves from Image1(1)'s size; shows or hides the bars.
  void SetImageScrollBars();
  // The bars' maxima and values from the images' position; a non-zero flag leaves that axis
  // to the caller (vertical first).
  void PlaceZoomImage(Integer KeepVert, Integer KeepHorz);

  // One step of each button, as the hold repeats it.
  void ZoomOutStep();
  void ZoomInStep();

  // Mouse events of Command50 (smaller) and Command51 (larger). Only the left button starts a
  // hold; the shift state of the press holds for the whole hold. A release by any button ends
  // the hold and clears the flags.
  void Command50_MouseDown(Integer Button, Integer Shift);
  void Command51_MouseDown(Integer Button, Integer Shift);
  void Command50_MouseUp();
  void Command51_MouseUp();

  void HScroll1_Change();
  void VScroll1_Change();

  platform::HoldRepeat& hold() { return hold_; }

  // Fields of the main window owned here.
  Single ImageZoomWidth = 9000;
  Single ImageZoomHeight = 9000;
  Single HScrollRange = 0;
  Single VScrollRange = 0;
  Integer ZoomHeld = 0;
  Integer ScrollSuppress = 0;

 private:
  void press(bool larger, Integer button, Integer shift);
  void zoomedSize();

  ZoomPort& port_;
  app::Settings& settings_;
  app::Form1State& form1_;
  platform::HoldRepeat hold_;
  Integer holdShift_ = 0;
};

}  // namespace display
