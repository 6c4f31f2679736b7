#include "display/windows/display_objects.h"

namespace display {

DisplayObjects::DisplayObjects(const DisplayControls& controls, const DisplayState& state,
                               DisplayHooks hooks)
    : loop_(controls.loop, state.process, state.settings),
      zoom_(controls.zoom, state.settings, state.form1),
      stamps_(controls.stamps, StampState{state.settings, state.process, state.paths}),
      legend_(controls.legend, state.settings, std::move(hooks.ShowLegendMessage)),
      guard_(&controls.window) {
  zoom_.onClearClicks = std::move(hooks.ClearClicks);
  zoom_.onFitFormToImage = std::move(hooks.FitFormToImage);
  zoom_.onPlaceStampRow = [this] { stamps_.LocTimeStmpImgTxtBox(); };
  stamps_.onWriteSetRecord = std::move(hooks.WriteSetRecord);
  stamps_.loopRunning = [this] { return loop_.engine().Running(); };
  loop_.Wire();
  zoom_.Wire();
  stamps_.Wire();
  legend_.Wire();
  guard_.watch(loop_.delayHold());
  guard_.watch(loop_.stepHold());
  guard_.watch(zoom_.engine().hold());
  guard_.watch(stamps_.hold());
}

DisplayObjects::~DisplayObjects() {
  // Form1's other subsystem objects may be gone already: no hook runs from here on.
  zoom_.onClearClicks = nullptr;
  zoom_.onFitFormToImage = nullptr;
  stamps_.onWriteSetRecord = nullptr;
  guard_.endAll(platform::HoldEnd::WindowClosed);
}

}  // namespace display
