#pragma once
// The status-bar clock in panel 4: drawn every second while ClockOff is 0, its format stepped
// by a right click anywhere on the bar, switched on and off by a double click on its panel.
#include "app/state/settings.h"
#include "platform/forms/status_bar.h"

namespace app {

struct StatusClockControls {
  platform::StatusBar& statusBar;  // StatusBar1
};

class StatusClock {
 public:
  StatusClock(StatusClockControls controls, Settings& settings)
      : c_(controls), settings_(settings) {}

  // Writes the date and time in the format ClockFormat names (nothing for another value).
  // The clock is read once, so date and time always belong to the same instant.
  void ClockText();
  // The clock part of the one-second timer: the clock, or an empty panel while it is off.
  void ClockTick();
  void StatusBar1_MouseDown(Integer Button);
  void StatusBar1_PanelDblClick(int panel);

 private:
  void clearPanel();
  StatusClockControls c_;
  Settings& settings_;
};

}  // namespace app
