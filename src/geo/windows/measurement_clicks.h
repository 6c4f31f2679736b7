#pragma once
// The measurement clicks on the loop image: the mouse handlers of the tab images and of the
// markers, the readouts Text1 (distance, speed, ETA) and Text7 (position), the markers and the
// measuring lines, and the menu entry that keeps the markers' size. The decisions are made by
// geo::Measurement; this object reads the program's state for it and shows the effects.
#include <QString>
#include <functional>

#include "app/state/geo_state.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "app/windows/deferred_timer.h"
#include "geo/logic/measurement.h"
#include "platform/forms/control_array.h"
#include "platform/forms/image.h"
#include "platform/forms/line.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/timing/timer.h"

namespace geo {

struct MeasurementControls {
  platform::ControlArray<platform::Image>& tabImages;  // Image1(1..20)
  platform::ControlArray<platform::Image>& markers;    // Image2(1..3) click markers, 4 Ctrl start
  platform::Line& etaLine;                             // Line1: measuring line of the ETA methods
  platform::Line& ctrlLine;                            // Line2: line of a Ctrl measurement
  platform::TextBox& distanceBox;                      // Text1: distance, speed, ETA
  platform::TextBox& latLonBox;                        // Text7: latitude - longitude
  platform::PictureBox& viewport;                      // Picture4: the image viewport
  platform::TabStrip& tabs;                            // TabStrip1: the selected frame
  platform::Timer& loop;                               // Timer4: loop animation (running or not)
  app::DeferredTimer& deferred;                        // Timer6: deferred actions
  platform::MenuItem& zoomMarks;                       // mnuNaZoomMarks: "&Don't Zoom Markers"
};

struct MeasurementHooks {
  // Appends a row to the result list window (showing it).
  std::function<void(const QString&)> AddListRow;
  // Places the readout boxes again after Text7 changed its width.
  std::function<void()> LocTimeStmpImgTxtBox;
};

class MeasurementClicks {
 public:
  MeasurementClicks(MeasurementControls controls, app::Settings& settings, const app::GeoState& geo,
                    const app::ProcessState& process, MeasurementHooks hooks);

  // Gives the tab images, the markers over them, the readouts' right button and
  // mnuNaZoomMarks their handlers (once).
  void Wire();

  void ClearClicks();
  void ResetEtaStart();
  void SetEtaTextCleared();

  void Image1_MouseDown(Integer Index, Integer Button, Integer Shift, Single X, Single Y);
  void Image1_MouseMove(Integer Index, Integer Button, Integer Shift, Single X, Single Y);
  void Image2_MouseDown(Integer Index, Integer Button, Integer Shift, Single X, Single Y);
  void Image2_MouseMove(Integer Index, Integer Button, Integer Shift, Single X, Single Y);
  void mnuNaZoomMarks_Click();
  void Text1_MouseDown(Integer Button, Integer Shift, Single X, Single Y);
  void Text7_MouseDown(Integer Button, Integer Shift, Single X, Single Y);

  const Measurement& measurement() const { return measurement_; }

 private:
  MeasureContext Context() const;
  void Apply(const MeasureEffects& fx);
  void SetText1(const QString& text);
  void PlaceMarker(int k, const MarkerChange& change);
  void PlaceLine(platform::Line& line, const LineChange& change);

  MeasurementControls c_;
  app::Settings& settings_;
  const app::GeoState& geo_;
  const app::ProcessState& process_;
  MeasurementHooks hooks_;
  Measurement measurement_;
};

}  // namespace geo
