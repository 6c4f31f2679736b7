/*
 * Builds the display objects from Form1's controls and shared state, wires their events and puts
 * their press-and-hold timers under one guard tied to Form1. Outside hooks reach the objects
 * through Forward, so clearing hooks_ silences them all at once.
 */
#include "display/windows/display_objects.h"

#include "platform/system/twips.h"

namespace display {

namespace {

// Calls `hook` while it is set; nothing where it was not given.
std::function<void()> Forward(const std::function<void()>& hook) {
  if (!hook) return nullptr;
  // Captures the member by reference, not a copy: hooks_ is built before the objects, and once the
  // destructor empties it the lambda calls nothing.
  return [&hook] {
    if (hook) hook();
  };
}

}  // namespace

DisplayObjects::DisplayObjects(const DisplayControls& controls, const DisplayState& state,
                               DisplayHooks hooks)
    : hooks_(std::move(hooks)),
      process_(state.process),
      loop_(controls.loop, state.process, state.settings),
      zoom_(controls.zoom, state.settings, state.form1,
            ZoomHooks{Forward(hooks_.ClearClicks), Forward(hooks_.FitFormToImage),
                      [this] { stamps_.LocTimeStmpImgTxtBox(); }}),
      stamps_(
          controls.stamps, StampState{state.settings, state.process, state.paths},
          StampHooks{Forward(hooks_.WriteSetRecord), [this] { return loop_.engine().Running(); }}),
      legend_(controls.legend, state.settings, std::move(hooks_.ShowLegendMessage)),
      guard_(&controls.window) {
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
  hooks_ = {};
  // Runs in the body, before any member is destroyed, so every watched hold ends while its owner
  // still exists.
  guard_.endAll(platform::HoldEnd::WindowClosed);
}

// At 15 twips to a pixel, a 600-pixel-wide first frame stores an ImgWidth of 9000.
void DisplayObjects::SizeFromFirstFrame(QSize pixels) {
  process_.ImgWidth = platform::PixelsToTwips(pixels.width());
  process_.ImgHeight = platform::PixelsToTwips(pixels.height());
  zoom_.SizeToFrame(pixels);
}

}  // namespace display
