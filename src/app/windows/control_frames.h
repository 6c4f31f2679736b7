#pragma once
// The three control frames of the control panel (Frame1(1..3)): placed in the order FrameOrder
// holds, and reordered by dragging one onto another with the right button.
#include "app/state/settings.h"
#include "platform/forms/control_array.h"
#include "platform/forms/frame.h"

namespace app {

struct ControlFrameControls {
  platform::ControlArray<platform::Frame>& frames;  // Frame1(1..3)
};

class ControlFrames {
 public:
  ControlFrames(ControlFrameControls controls, Settings& settings)
      : c_(controls), settings_(settings) {}

  void Wire();

  // Places the frames from Left 315 with 15-twip gaps, in FrameOrder; tops and widths stay.
  void ArrangeControlFrames();
  // Frame `sourceCaption` dropped on frame Index.
  void Frame1_DragDrop(int Index, const QString& sourceCaption);

  // The drag: the right button held on a frame, released over another.
  void Frame1_MouseDown(int Index, Integer Button);
  void Frame1_MouseUp(int Index, Integer Button, Single X, Single Y);

 private:
  ControlFrameControls c_;
  Settings& settings_;
  int dragged_ = 0;
};

}  // namespace app
