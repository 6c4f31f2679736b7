// The main window's share of the city markers: the menu command that opens the city-marker
// window, its close when the site changes, and the loop frames composed again after the window
// changed the overlay on disk.
#include "app/logic/working_store.h"
#include "app/state/app_state.h"
#include "geo/logic/click_state.h"
#include "geo/windows/form7_city_markers.h"
#include "shell/form1.h"
#include "display/windows/layer_panel.h"
#include "shell/windows.h"

namespace shell {

geo::Form7* Form1::cityMarkers() { return windows_.form7.get(); }

void Form1::mnuAddCities_Click() {
  app::AppState& st = app::State();
  if (!geo::CitiesMayOpen(st.process, this)) return;
  geo::Form7* form = cityMarkers();
  if (!form || !form->isLoaded()) {
    // A fresh window each time: a closed one keeps nothing.
    geo::CityMarkersHooks hooks;
    hooks.DirectNSEW = geo::DirectNSEW;
    hooks.CitiesSaved = [this] { RecomposeLoadedFrames(); };
    windows_.form7 = std::make_unique<geo::Form7>(
        geo::CityMarkersState{st.paths, st.process, st.geo, st.settings}, std::move(hooks));
  }
  windows_.form7->Show();
}

void Form1::CloseCityMarkersFor(const QString& siteId, const QString& productCode) {
  geo::Form7* form = cityMarkers();
  if (!form || !form->isLoaded()) return;
  if (app::CityOverlayFile(app::State().paths.UserAppDir, siteId, productCode) !=
      form->CityOverlayFile()) {
    form->SiteChanged();
  }
}

// The city overlay changed on disk: every loaded frame is composed again (all or none, as the
// layer panel's Apply does), and then the frames hold the overlay.
void Form1::RecomposeLoadedFrames() {
  if (layerPanel_->RebuildLoadedFrames()) app::State().process.CitiesChanged = 0;
}

}  // namespace shell
