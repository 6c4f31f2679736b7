// The image-set commands and what they need of the other subsystems.
#include "app/state/app_state.h"
#include "display/windows/display_services.h"
#include "geo/windows/geo_reference.h"
#include "retrieval/logic/get_site_name.h"
#include "retrieval/logic/product_table.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/refresh_process.h"
#include "sets/windows/set_commands.h"
#include "sets/windows/sets_objects.h"
#include "shell/form1.h"
#include "shell/windows.h"

namespace app {

namespace {

std::optional<Integer> ProductRowIndex(const QString& code) {
  return retrieval::ProductIndexForCode(code);
}

}  // namespace

// The controls are given by position, so their order must match SetControls' fields, as
// SetControlsOf in sets_seams.h names them.
void Form1::makeSetCommands() {
  sets::SetControls controls{
      *this,          Text2,      Text4,      Text5,      Check5,       Command7,
      Command9,       StatusBar1, ImageList1, Timer3,     Timer4,       deferred_,
      TabStrip1,      Image1,     Check4,     Picture8,   mnuDelete,    mnuReOpenCurrSet,
      mnuOpenSetWind, mnuSave,    mnuOpenSet, mnuSaveSet, mnuDeleteSet, mnuReset};
  sets::SetHooks hooks;
  hooks.Display = [this]() -> DisplayServices& { return *display_; };
  // Without a process the four hooks below stay empty.
  if (process_) {
    const retrieval::ProcessHooks& p = process_->hooks();
    hooks.ComposeLatScales = p.ComposeLatScales;
    hooks.ComposeImageLayers = p.ComposeImageLayers;
    hooks.ShowCenterReadout = p.ShowCenterReadout;
    hooks.MuteSkipClick = p.MuteSkipClick;
  }
  // Looked up at each call, so it works once the process and its hook exist, and does nothing
  // while either is missing.
  hooks.ClearLatestFiles = [this] {
    if (process_ && process_->hooks().ClearLatestFiles) process_->hooks().ClearLatestFiles();
  };
  hooks.ClearClicks = [this] { geo_->ClearClicks(); };
  hooks.FitFormToImage = [this] { FitFormToImage(); };
  hooks.DisableEnableTimers = [this](bool on) { DisableEnableTimers(on); };
  hooks.MoveMapAside = [this] {
    AppState& st = State();
    st.process.MapMoved = 1;
    st.form1.MapParked = 1;
    // Example: a side pane 2000 wide and Picture3 9000 wide put the map's left edge at 12800.
    // MapParked is read by the next layout.
    WebBrowser2.setLeft(1800 + st.settings.SidePaneWidth + Picture3.Width());
  };
  hooks.ParkWebBrowser1 = [this] { WebBrowser1.Navigate(State().paths.StartBlankUrl); };
  hooks.GetSiteName = [](const QString& id) { return retrieval::GetSiteName(id); };
  hooks.ProductIndex = ProductRowIndex;
  hooks.ProductCaptionName = retrieval::ProductCaptionName;
  hooks.ProductListName = [](const QString& code) {
    const auto i = ProductRowIndex(code);
    // An unknown code gives an empty name; a known one is read from the product table row as
    // Latin-1.
    return i ? QString::fromLatin1(
                   retrieval::ProductTable()[static_cast<std::size_t>(*i)].setListName)
             : QString();
  };
  hooks.BuildOverlayUrls = [](const QString& base, const QString& code, const QString& site) {
    // The URLs are built into the shared process state, not returned.
    retrieval::BuildOverlayUrls(State().process, base, code, site);
  };
  auto commands = std::make_unique<sets::SetCommands>(
      controls, std::move(hooks),
      sets::SetStateParts{State().process, State().settings, State().sets, State().paths,
                          State().form1},
      std::make_unique<sets::SetsObjects>(
          sets::SetsControls{StatusBar1},
          sets::SetsStateParts{State().paths, State().process, State().settings, State().sets}));
  // Wired before the pointer moves into sets_; the object stays where it is on the heap, so the
  // wiring still points at it.
  commands->Wire();
  sets_ = std::move(commands);
}

}  // namespace app
