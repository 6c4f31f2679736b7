#pragma once
// The measurement's share of Form1's controls, built here for the shell and for the rig that
// drives the measurement on a plain window whose controls bear the same names.
#include "app/windows/deferred_timer.h"
#include "geo/windows/measurement_clicks.h"

namespace shell {

template <class Controls>
geo::MeasurementControls MeasurementControlsOf(Controls& f, app::DeferredTimer& deferred) {
  return {.tabImages = f.Image1,
          .markers = f.Image2,
          .etaLine = f.Line1,
          .ctrlLine = f.Line2,
          .distanceBox = f.Text1,
          .latLonBox = f.Text7,
          .viewport = f.Picture4,
          .tabs = f.TabStrip1,
          .loop = f.Timer4,
          .deferred = deferred,
          .zoomMarks = f.mnuNaZoomMarks};
}

}  // namespace shell
