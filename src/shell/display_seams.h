/*
 * Maps Form1's numbered controls and the shared AppState onto the named fields of the display
 * subsystem's control and state bundles, each built by an inline function from designated or
 * positional initialisers. The loop, zoom, stamp and legend bundles are also gathered into one
 * DisplayControls by DisplayControlsOf. The layer panel gets its own controls and state bundles
 * instead. The stamp and layer panel bundles also take the caller's DeferredTimer.
 */
#pragma once
// The display subsystem's named seams, built from Form1's controls and the shared state: the
// one place that says which control of the main window each display object works on.
#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "display/windows/display_objects.h"
#include "display/windows/layer_panel.h"

namespace shell {

inline display::LoopControls DisplayLoopControls(app::Form1Controls& f) {
  // Designated initialisers must follow the struct's declaration order, so a field moved in
  // LoopControls has to move here too.
  return {.window = f,
          .tabs = f.TabStrip1,
          .loopTimer = f.Timer4,
          .runStop = f.Command18,
          .loopRock = f.Command19,
          .delayDown = f.Command40,
          .delayUp = f.Command41,
          .loopDelay = f.Text11,
          .stepBack = f.Command60,
          .stepForward = f.Command61,
          .skipBoxes = f.Check4,
          .checkAll = f.mnuChekAll,
          .uncheckAll = f.mnuUnChekAll,
          .tabImages = f.Image1,
          .stampStrips = f.Picture8,
          .clickMarkers = f.Image2,
          .measureLine = f.Line1,
          .ctrlLine = f.Line2,
          .stampBox = f.Text3,
          .tabNumber = f.Label1};
}

// Image1 appears here, in the loop bundle and in the layer panel bundle, so a change of the tab
// images' control touches all three.
inline display::ZoomControls DisplayZoomControls(app::Form1Controls& f) {
  return {.window = f,
          .zoomOut = f.Command50,
          .zoomIn = f.Command51,
          .zoomFactor = f.Text12,
          .fitWindow = f.Check5,
          .viewport = f.Picture4,
          .tabImages = f.Image1,
          .hScroll = f.HScroll1,
          .vScroll = f.VScroll1,
          .barCorner = f.Picture5};
}

// The deferred timer is passed through from the caller rather than taken from Form1Controls.
inline display::StampControls DisplayStampControls(app::Form1Controls& f,
                                                   app::DeferredTimer& deferred) {
  return {.stampBox = f.Text3,
          .latLonBox = f.Text7,
          .distanceBox = f.Text1,
          .mainPane = f.Picture3,
          .stripBox = f.Picture2,
          .stampStrips = f.Picture8,
          .tabs = f.TabStrip1,
          .tabNumber = f.Label1,
          .timeBack = f.Command30,
          .timeForward = f.Command31,
          .deferred = deferred};
}

inline display::LegendControls DisplayLegendControls(app::Form1Controls& f) {
  return {.legendButton = f.Command4,
          .miscGroup = f.Frame4,
          .panel = f.Picture9,
          .builtInLegends = f.Image4};
}

// Built apart from DisplayControlsOf, so the layer panel's controls reach it only through this
// function.
inline display::LayerPanelControls DisplayLayerPanelControls(app::Form1Controls& f,
                                                             app::DeferredTimer& deferred) {
  return {.window = f,
          .panel = f.Picture10,
          .layersButton = f.Command2,
          .miscGroup = f.Frame4,
          .layerOn = f.Check3,
          .orderBoxes = f.Text6,
          .colorLabels = f.Label12,
          .apply = f.Label8,
          .cancel = f.Label9,
          .closeBox = f.Label4,
          .note = f.Text5,
          .deferred = deferred,
          .tabImages = f.Image1};
}

inline display::LayerPanelState DisplayLayerPanelState(app::AppState& st) {
  // Positional: settings, process and form1 must match LayerPanelState's member order.
  return {st.settings, st.process, st.form1};
}

inline display::DisplayControls DisplayControlsOf(app::Form1Controls& f,
                                                  app::DeferredTimer& deferred) {
  // Each sub-bundle comes from its own builder, so a control is assigned in one place only.
  return {.window = f,
          .loop = DisplayLoopControls(f),
          .zoom = DisplayZoomControls(f),
          .stamps = DisplayStampControls(f, deferred),
          .legend = DisplayLegendControls(f)};
}

inline display::DisplayState DisplayStateOf(app::AppState& st) {
  // Positional: this order must match DisplayState's members.
  return {st.settings, st.process, st.form1, st.paths};
}

inline display::StampState DisplayStampState(app::AppState& st) {
  // StampState leaves out form1 and takes paths instead.
  return {st.settings, st.process, st.paths};
}

}  // namespace shell
