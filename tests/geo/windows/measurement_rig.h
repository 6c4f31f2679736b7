#pragma once
// The main window's share that the measurement uses, on a plain window, with the measurement
// object built over it (for the measurement's window tests and its benchmark).
#include <utility>

#include "app/state/form1_state.h"
#include "app/state/geo_state.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "geo/windows/measurement_clicks.h"
#include "platform/forms/form.h"
#include "shell/geo_seams.h"

namespace geo {

struct MeasurementRig {
  platform::Form form;
  platform::PictureBox Picture4{form};
  platform::ControlArray<platform::Image> Image1{1, 20, Picture4};
  platform::ControlArray<platform::Image> Image2{1, 4, Picture4};
  platform::Line Line1{Picture4};
  platform::Line Line2{Picture4};
  platform::TextBox Text1{form};
  platform::TextBox Text7{form};
  platform::TabStrip TabStrip1{form};
  platform::Timer Timer4;
  platform::Timer Timer6;
  platform::PopupMenu menu;
  platform::MenuItem& mnuNaZoomMarks = menu.Add(QStringLiteral("&Don't Zoom Markers"));
  app::Settings settings;
  app::GeoState geo;
  app::ProcessState process;
  app::Form1State form1;
  app::DeferredTimer deferred{Timer6, form1.DeferredAction};
  MeasurementClicks clicks;

  explicit MeasurementRig(MeasurementHooks hooks = {})
      : clicks{shell::MeasurementControlsOf(*this, deferred), settings, geo, process,
               std::move(hooks)} {}
};

}  // namespace geo
