#pragma once
// The display subsystem's named seams, built from Form1's controls and the shared state: the
// one place that says which control of the main window each display object works on.
#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "display/windows/display_objects.h"
#include "display/windows/layer_panel.h"

namespace shell {

inline display::LoopControls DisplayLoopControls(app::Form1Controls& f) {
  return {f,           f.TabStrip1,  f.Timer4,       f.Command18, f.Command19,
          f.Command40, f.Command41,  f.Text11,       f.Command60, f.Command61,
          f.Check4,    f.mnuChekAll, f.mnuUnChekAll, f.Image1,    f.Picture8,
          f.Image2,    f.Line1,      f.Line2,        f.Text3,     f.Label1};
}

inline display::ZoomControls DisplayZoomControls(app::Form1Controls& f) {
  return {f,          f.Command50, f.Command51, f.Text12,   f.Check5,
          f.Picture4, f.Image1,    f.HScroll1,  f.VScroll1, f.Picture5};
}

inline display::StampControls DisplayStampControls(app::Form1Controls& f,
                                                   app::DeferredTimer& deferred) {
  return {f.Text3,     f.Text7,  f.Text1,     f.Picture3,  f.Picture2, f.Picture8,
          f.TabStrip1, f.Label1, f.Command30, f.Command31, deferred};
}

inline display::LegendControls DisplayLegendControls(app::Form1Controls& f) {
  return {f.Command4, f.Frame4, f.Picture9, f.Image4};
}

inline display::LayerPanelControls DisplayLayerPanelControls(app::Form1Controls& f,
                                                             app::DeferredTimer& deferred) {
  return {f,        f.Picture10, f.Command2, f.Frame4, f.Check3, f.Text6, f.Label12,
          f.Label8, f.Label9,    f.Label4,   f.Text5,  deferred, f.Image1};
}

inline display::LayerPanelState DisplayLayerPanelState(app::AppState& st) {
  return {st.settings, st.process, st.form1};
}

inline display::DisplayControls DisplayControlsOf(app::Form1Controls& f,
                                                  app::DeferredTimer& deferred) {
  return {f, DisplayLoopControls(f), DisplayZoomControls(f), DisplayStampControls(f, deferred),
          DisplayLegendControls(f)};
}

inline display::DisplayState DisplayStateOf(app::AppState& st) {
  return {st.settings, st.process, st.form1, st.paths};
}

inline display::StampState DisplayStampState(app::AppState& st) {
  return {st.settings, st.process, st.paths};
}

}  // namespace shell
