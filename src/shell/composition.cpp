// The one place where the main window's subsystem objects are made: in the order they need each
// other, each with its controls, its state and its hooks as constructor arguments. The hooks
// reach the other objects through Form1 when they run, never while the objects are made, so the
// subsystems may call each other both ways (the display clears the measurement's clicks, the
// measurement places the display's readouts).
#include "app/state/app_state.h"
#include "app/windows/form4_options.h"
#include "app/windows/form5_link_opener.h"
#include "display/windows/display_objects.h"
#include "display/windows/layer_panel.h"
#include "geo/logic/geodesy.h"
#include "geo/logic/view_position.h"
#include "geo/windows/form9_result_list.h"
#include "geo/windows/geo_reference.h"
#include "geo/windows/measurement_clicks.h"
#include "geo/windows/site_title_picture.h"
#include "platform/inet/url_download.h"
#include "retrieval/logic/get_site_name.h"
#include "retrieval/logic/nav_window_question.h"
#include "retrieval/logic/product_table.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/logic/site_table.h"
#include "retrieval/windows/connection_menu.h"
#include "retrieval/windows/frm_msg_wind_nav.h"
#include "retrieval/windows/latest_files_builder.h"
#include "retrieval/windows/refresh_process.h"
#include "retrieval/windows/site_choice.h"
#include "sets/windows/set_commands.h"
#include "sets/windows/sets_objects.h"
#include "shell/display_seams.h"
#include "shell/form1.h"
#include "shell/frame_objects.h"
#include "shell/geo_seams.h"
#include "shell/retrieval_seams.h"
#include "shell/sets_seams.h"
#include "shell/windows.h"

namespace shell {

// The order matters where one constructor takes another object: siteTitle_ before geoReference_,
// process_ before connectionMenu_ (its dialUp()), latestFiles_ before processHooks() (which tests
// it while building). Hooks capture this and reach measurement_, display_ or sets_ only when run,
// so measurement_ being made last is sound as long as no hook runs before Compose ends. Each
// object is wired right after it is made.
void Form1::Compose() {
  app::AppState& st = app::State();
  siteTitle_ = std::make_unique<geo::SiteTitlePicture>(nImage4, Picture12, st.paths);
  // Without form2 there is no geoReference_; ComposeLatScales then does nothing.
  if (windows_.form2) {
    geoReference_ = std::make_unique<geo::GeoReference>(
        *siteTitle_, windows_.form2->Picture2, this,
        geo::LatScalesState{st.paths, st.process, st.settings, st.geo});
  }
  display_ = std::make_unique<display::DisplayObjects>(DisplayControlsOf(*this, deferred_),
                                                       DisplayStateOf(st), displayHooks());
  // The latest-files list in Form8, rebuilt from the directory pages the process loads.
  if (windows_.form8) {
    // Without form8 latestFiles_ stays null; ClearLatestFiles checks it when run, the process's
    // latest-files hooks are left empty.
    latestFiles_ = std::make_unique<retrieval::LatestFilesBuilder>(
        retrieval::LatestFilesControls{
            .dirPageBrowser = WebBrowser3, .owner = *this, .rebuild = Command5},
        *windows_.form8, st.process);
    latestFiles_->Wire();
  }
  process_ = std::make_unique<retrieval::RefreshProcess>(
      ProcessControlsOf(*this), retrieval::ProcessStatePartsOf(st), processHooks());
  process_->Wire();
  connectionMenu_ = std::make_unique<retrieval::ConnectionMenu>(ConnectionMenuControlsOf(*this),
                                                                st.process, process_->dialUp());
  connectionMenu_->Wire();
  siteChoice_ = std::make_unique<retrieval::SiteChoice>(
      SiteChoiceControlsOf(*this), retrieval::SiteChoiceStatePartsOf(st), siteChoiceHooks());
  siteChoice_->Wire();
  layerPanel_ = std::make_unique<display::LayerPanel>(
      DisplayLayerPanelControls(*this, deferred_), DisplayLayerPanelState(st), layerPanelHooks());
  layerPanel_->Wire();
  // SetCommands takes ownership of the SetsObjects made here; both work on the same st.sets, while
  // SetsObjects sees paths, process and settings only as const.
  sets_ = std::make_unique<sets::SetCommands>(
      SetControlsOf(*this, deferred_), setHooks(),
      sets::SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1},
      std::make_unique<sets::SetsObjects>(
          sets::SetsControls{StatusBar1},
          sets::SetsStateParts{st.paths, st.process, st.settings, st.sets}));
  sets_->Wire();
  frame_ = std::make_unique<FrameObjects>(*this);
  frame_->Wire();
  // Made last: the display, layer panel and set hooks call measurement_->ClearClicks() only after
  // this.
  measurement_ = std::make_unique<geo::MeasurementClicks>(
      MeasurementControlsOf(*this, deferred_), st.settings, st.geo, st.process, measurementHooks());
  measurement_->Wire();
}

// What more than one subsystem asks of the main window.

void Form1::ComposeLatScales(Integer noWorldFile) {
  if (geoReference_) geoReference_->ComposeLatScales(noWorldFile);
}

// The centre comes from the geo state, the image's size and the zoom; CenterLat is updated only
// when a centre exists, so without a geo-reference it keeps its earlier value.
void Form1::ShowCenterReadout() {
  app::AppState& st = app::State();
  const auto centre =
      geo::ImageCenterLatLon(st.geo, st.process.ImgWidth, st.process.ImgHeight, st.settings.Zoom);
  // Without a geo-reference the readout says so, as the mouse readout does.
  if (!centre) {
    Text7.setText(QLatin1String(geo::kNoGeoReferenceText));
    return;
  }
  Text7.setText(geo::FormatLatLon(centre->Lat, centre->Lon, st.settings.LatLonFormat));
  st.geo.CenterLat = centre->Lat;
}

// Assumes display_, which Compose always makes.
void Form1::MuteSkipClick() { display_->loop().engine().MuteSkipClick = 1; }

// Each object's hooks.

display::DisplayHooks Form1::displayHooks() {
  // The hooks are given by position, so their order must follow the members of DisplayHooks.
  return {[this] { measurement_->ClearClicks(); }, [this] { FitFormToImage(); },
          [this] { sets_->WriteSetRecord(); },
          [this](const QImage& picture, const QString& caption) {
            if (windows_.form6) windows_.form6->ShowLegendMessage(picture, caption);
          }};
}

// Shared by ProcessHooks and SetHooks: any hooks type with these members gets the same loop
// services, so the process and the set reload compose and show frames the same way.
template <class Hooks>
void Form1::fillLoopHooks(Hooks& hooks) {
  hooks.Display = [this]() -> app::DisplayServices& { return *display_; };
  hooks.ComposeLatScales = [this](Integer noWorldFile) { ComposeLatScales(noWorldFile); };
  hooks.ComposeImageLayers = [this](Integer n) { return ComposeFrame(n); };
  hooks.ShowCenterReadout = [this] { ShowCenterReadout(); };
  hooks.MuteSkipClick = [this] { MuteSkipClick(); };
  hooks.ClearClicks = [this] { measurement_->ClearClicks(); };
  hooks.ClearLatestFiles = [this] {
    if (latestFiles_) latestFiles_->Clear();
  };
}

retrieval::ProcessHooks Form1::processHooks() {
  retrieval::ProcessHooks hooks;
  fillLoopHooks(hooks);
  // No Form1 state is used; the url, path and limit go straight to the download call.
  hooks.Download = [](const QString& url, const QString& path, qint64 most) {
    return platform::URLDownloadToFileA(url, path, nullptr, most);
  };
  hooks.WriteSetRecord = [this] { sets_->WriteSetRecord(); };
  // Read at call time, so the answer follows the options window as it is then.
  hooks.OptionsOpen = [] { return app::State().form1.OptionsOpen == 1; };
  hooks.ShowOptionsWindow = [this](bool show) {
    // Does nothing when the options window does not exist or is not loaded.
    if (app::Form4* form = optionsWindow(); form && form->isLoaded()) {
      if (show) {
        form->Show();
      } else {
        form->Hide();
      }
    }
  };
  hooks.ShowRestartWindow = [this] {
    return retrieval::ShowNavWindow(app::NavWindowMode::Restart, QString(), this, &Text4);
  };
  hooks.PressMapButton = [this] { siteChoice_->Command1_Click(); };
  hooks.MapMovedAside = [this] { siteChoice_->ShowLoopSidePicture(); };
  // Decided while the hooks are built, not when they run.
  if (latestFiles_) {
    hooks.BuildLatestFiles = [this](retrieval::DirPageDocument& page) {
      latestFiles_->BuildFromPage(page);
    };
    hooks.RebuildLatestFiles = [this] { latestFiles_->BuildFromBrowser(); };
  }
  return hooks;
}

retrieval::SiteChoiceHooks Form1::siteChoiceHooks() {
  // Given by position, in the order of SiteChoiceHooks' members.
  return {[this](const retrieval::SiteStart& start) {
            StartRefreshProcess(start.serverRoot, start.link, start.productCode, start.siteId);
          },
          // A page the map opens in a new window goes to the link opener.
          [this](const QString& url) {
            // With no link opener the url is dropped.
            if (app::Form5* opener = linkOpener())
              opener->TakeOverNewWindow(url, WebBrowser2.browser().LocationURL());
          },
          // The map browser's loads of a start (its world file) go to the process.
          [this](const QString& url) { process_->WebBrowser2_DocumentComplete(url); },
          [this](const QString& url, Long status) {
            process_->WebBrowser2_NavigateError(url, status);
          }};
}

display::LayerPanelHooks Form1::layerPanelHooks() {
  display::LayerPanelHooks hooks;
  hooks.ClearClicks = [this] { measurement_->ClearClicks(); };
  hooks.SetComposeBackColor = [this](Long color) {
    if (windows_.form2) windows_.form2->Picture2.setBackColor(color);
  };
  // Frame 1 composes the latitude scales first, as ReloadImageSet does before it composes frame 1.
  hooks.ComposeFrame = [this](Integer n) {
    if (n == 1) ComposeLatScales(1);
    return ComposeFrame(n);
  };
  hooks.FramesReplaced = [this](QSize pixels) { display_->SizeFromFirstFrame(pixels); };
  return hooks;
}

sets::SetHooks Form1::setHooks() {
  sets::SetHooks hooks;
  fillLoopHooks(hooks);
  hooks.FitFormToImage = [this] { FitFormToImage(); };
  hooks.DisableEnableTimers = [this](bool on) { DisableEnableTimers(on); };
  // Sets both MapMoved and MapParked before moving the browser; with SidePaneWidth 200 and a
  // Picture3 300 wide, its left becomes 1800 + 200 + 300 = 2300.
  hooks.MoveMapAside = [this] {
    app::AppState& st = app::State();
    st.process.MapMoved = 1;
    st.form1.MapParked = 1;
    WebBrowser2.setLeft(1800 + st.settings.SidePaneWidth + Picture3.Width());
  };
  hooks.ParkWebBrowser1 = [this] { WebBrowser1.Navigate(app::State().paths.StartBlankUrl); };
  hooks.GetSiteName = [](const QString& id) { return retrieval::GetSiteName(id); };
  // A site is known only when FindRadarSite finds an entry for its id.
  hooks.IsKnownSite = [](const QString& id) { return retrieval::FindRadarSite(id) != nullptr; };
  hooks.ProductIndex = retrieval::ProductIndexForCode;
  hooks.ProductCaptionName = retrieval::ProductCaptionName;
  hooks.ProductListName = [](const QString& code) {
    // An unknown code gives an empty name; a found index is used directly to index ProductTable().
    const auto i = retrieval::ProductIndexForCode(code);
    return i ? QString::fromLatin1(
                   retrieval::ProductTable()[static_cast<std::size_t>(*i)].setListName)
             : QString();
  };
  hooks.BuildOverlayUrls = [](const QString& base, const QString& code, const QString& site) {
    retrieval::BuildOverlayUrls(app::State().process, base, code, site);
  };
  return hooks;
}

geo::MeasurementHooks Form1::measurementHooks() {
  // Result rows are added only while form9 exists; otherwise they are dropped.
  return {[this](const QString& row) {
            if (windows_.form9) windows_.form9->AddRow(row);
          },
          [this] { display_->LocTimeStmpImgTxtBox(); }};
}

}  // namespace shell
