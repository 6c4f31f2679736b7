#pragma once
// The main window: its controls (Form1Controls), its life (load, first activation, resize,
// close) and its layout, and the objects of the other subsystems that handle its controls'
// events, made with the window in one place (composition.cpp). Each of those objects wires the
// events it handles in its own Wire(); wireEvents() wires the timers and the window's own entries.
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/form1_controls/form1_controls.h"
#include "app/windows/deferred_timer.h"
#include "platform/system/result.h"

namespace geo {
class Form7;
class GeoReference;
class MeasurementClicks;
struct MeasurementHooks;
class SiteTitlePicture;
}  // namespace geo
namespace display {
class DisplayObjects;
struct DisplayHooks;
class LayerPanel;
struct LayerPanelHooks;
}  // namespace display
namespace retrieval {
class ConnectionMenu;
class LatestFilesBuilder;
class RefreshProcess;
struct ProcessHooks;
class SiteChoice;
struct SiteChoiceHooks;
}  // namespace retrieval
namespace sets {
class SetCommands;
struct SetHooks;
}  // namespace sets
namespace app {
class Form4;
class Form5;
}  // namespace app

namespace shell {

struct Windows;
class CloseRouting;
class FrameObjects;

class Form1 : public app::Form1Controls {
  Q_OBJECT

 public:
  // `windows` gives the other windows: the first start places Form8, the close unloads them.
  explicit Form1(Windows& windows);
  ~Form1() override;

  // Runs when the close begins, before its waits (the start-up marks the program as closing).
  std::function<void()> onClosing;

  // The subsystem objects, made with the window.
  display::DisplayObjects& display() { return *display_; }
  geo::MeasurementClicks& geo() { return *measurement_; }
  sets::SetCommands& sets() { return *sets_; }
  FrameObjects& frame() { return *frame_; }
  // Arms the deferred actions of Timer6.
  app::DeferredTimer& deferredTimer() { return deferred_; }
  // The link-opener window (null before start-up made it).
  app::Form5* linkOpener();

  // Lays out the whole window from its client size (the layout model, bound one way), then
  // brings the tab images, scroll bars and stamp row in line.
  void ArrangeControls();
  // Sizes the window around the zoomed image, within the work area; only while normal.
  void FitFormToImage();
  // Sends the browsers to their local pages and waits for them (the close's first step).
  void ParkBrowsers();

  // The auto-refresh process.
  retrieval::RefreshProcess* refreshProcess() { return process_.get(); }
  // The national map: WebBrowser2's page view and site pick, the Map button.
  retrieval::SiteChoice* siteChoice() { return siteChoice_.get(); }
  // The site's title down the side pane.
  geo::SiteTitlePicture* siteTitle() { return siteTitle_.get(); }
  // Starts a process for a site and product (the site pick calls it).
  void StartRefreshProcess(const QString& host, const QString& siteUrl, const QString& productCode,
                           const QString& siteId);
  // Stops (false) and restores (true) the process and loop timers around work that renames or
  // deletes frames; brackets nest.
  void DisableEnableTimers(bool Enabl);

  // The layer panel Picture10.
  display::LayerPanel* layerPanel() { return layerPanel_.get(); }
  // The options window (mnuOptionsSett): made on first use, shown modeless, brought forward
  // when it is open.
  void mnuOptionsSett_Click();
  app::Form4* optionsWindow();
  // The deferred action of the layer panel's Apply: rebuilds the loaded frames from their
  // layers, and the loop's record then carries the layers chosen.
  void RebuildLayers();
  // The city-marker window: opened by mnuAddCities once frames are loaded, closed when a new
  // process is for another site or range (null while never opened).
  void mnuAddCities_Click();
  geo::Form7* cityMarkers();
  void CloseCityMarkersFor(const QString& siteId, const QString& productCode);
  // Composes every loaded frame again (the city overlay changed on disk).
  void RecomposeLoadedFrames();

  // Where the last close wrote the settings file, or why it did not ("" when written).
  QString lastSettingsWriteError() const { return lastWriteError_; }

  // Who asked the program to close: the user (close box, Alt+F4, the Close entry) or the
  // session (SIGTERM, SIGINT, SIGHUP).
  enum class CloseRequest { User, Session };
  // Closes the program as the close box does, whatever it is doing (close_requests.cpp): at
  // once from the event loop; during a download, which it abandons, right after the step under
  // way; an open message closes with the answer that changes nothing. A request is never lost.
  void RequestClose(CloseRequest by);
  // Esc while a download has stalled: the pass under way fetches nothing more.
  void GiveUpDownloads();
  // Installs the ways a close request reaches RequestClose (close_requests.h); the start-up
  // calls it once the window is shown.
  void RouteCloseRequests();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;
  void Form_KeyDown(Integer& KeyCode, Integer Shift) override;
  void Form_KeyUp(Integer& KeyCode, Integer Shift) override;
  void Form_KeyPress(Integer& KeyAscii) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A palette change is this platform's system-colour change.
  void changeEvent(QEvent* event) override;

 private:
  void wireEvents();
  // Makes the subsystem objects in the order they need each other (composition.cpp).
  void Compose();
  display::DisplayHooks displayHooks();
  retrieval::ProcessHooks processHooks();
  retrieval::SiteChoiceHooks siteChoiceHooks();
  display::LayerPanelHooks layerPanelHooks();
  sets::SetHooks setHooks();
  geo::MeasurementHooks measurementHooks();
  // Fills in, once for both, the hooks the process and the set reload share (composition.cpp).
  template <class Hooks>
  void fillLoopHooks(Hooks& hooks);
  // What both the process and the set reload ask of the main window.
  void ComposeLatScales(Integer noWorldFile);
  void ShowCenterReadout();
  void MuteSkipClick();
  // Frame n composed in Form2 from its layer files, or why not: the one way every caller
  // (the process, the set reload, the layer panel) composes a frame.
  platform::Result<QImage> ComposeFrame(Integer n);
  void ApplySettingsToControls();
  void StoreWindowRect();
  void WriteSettings();
  void CloseFromEventLoop();
  // One try of a close that was asked for; the retry timer makes the next.
  void CloseNow();

  Windows& windows_;
  app::DeferredTimer deferred_;
  // In the order Compose() makes them; they go in the reverse order.
  std::unique_ptr<geo::SiteTitlePicture> siteTitle_;
  std::unique_ptr<geo::GeoReference> geoReference_;  // null without the compositing window
  std::unique_ptr<display::DisplayObjects> display_;
  std::unique_ptr<retrieval::LatestFilesBuilder> latestFiles_;  // null without Form8
  std::unique_ptr<retrieval::RefreshProcess> process_;
  std::unique_ptr<retrieval::ConnectionMenu> connectionMenu_;
  std::unique_ptr<retrieval::SiteChoice> siteChoice_;
  std::unique_ptr<display::LayerPanel> layerPanel_;
  std::unique_ptr<sets::SetCommands> sets_;
  std::unique_ptr<FrameObjects> frame_;
  std::unique_ptr<geo::MeasurementClicks> measurement_;
  int resizeDepth_ = 0;
  bool recolouring_ = false;
  QString lastWriteError_;
  CloseRequest closeRequest_ = CloseRequest::User;
  bool closeAsked_ = false;
  bool closeStarted_ = false;  // Form_QueryUnload has begun
  static constexpr int kCloseRetryMs = 250;
  QTimer closeRetry_;
  std::unique_ptr<CloseRouting> closeRouting_;
};

}  // namespace shell
