#pragma once
// The display subsystem's share of Form1: one object that owns the loop player, the zoom view,
// the stamps and the legend panel, answers the other subsystems' DisplayServices calls and hooks
// the events of the controls it owns. The main window makes it with its controls; the hooks give
// it what lies outside the subsystem.
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

#include "app/form1_controls/display_services.h"
#include "app/state/form1_state.h"
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/forms/hold_guard.h"
#include "display/windows/legend_panel.h"
#include "display/windows/loop_player.h"
#include "display/windows/stamp_display.h"
#include "display/windows/zoom_view.h"

namespace display {

struct DisplayHooks {
  std::function<void()> ClearClicks;           // the measurement's clicks cleared
  std::function<void()> FitFormToImage;        // Form1::FitFormToImage
  std::function<void()> WriteSetRecord;        // the loop's record written
  LegendPanel::ShowMessage ShowLegendMessage;  // Form6
};

// The controls of Form1 the display subsystem uses, by the object that uses them.
struct DisplayControls {
  platform::Form& window;  // Form1: its holds end when it loses focus, hides or closes
  LoopControls loop;
  ZoomControls zoom;
  StampControls stamps;
  LegendControls legend;
};

// The parts of the shared state the display subsystem reads and writes.
struct DisplayState {
  app::Settings& settings;
  app::ProcessState& process;
  app::Form1State& form1;
  const app::Paths& paths;
};

class DisplayObjects : public app::DisplayServices {
 public:
  // Wires the controls' events at once (except Timer4's tick, which the main window forwards to
  // Timer4_Timer).
  DisplayObjects(const DisplayControls& controls, const DisplayState& state, DisplayHooks hooks);
  ~DisplayObjects() override;

  void SetImageScrollBars() override { zoom_.SetImageScrollBars(); }
  void PlaceZoomImage(Integer KeepVert, Integer KeepHorz) override {
    zoom_.PlaceZoomImage(KeepVert, KeepHorz);
  }
  void SizeFromFirstFrame(QSize pixels) override;
  void LocTimeStmpImgTxtBox() override { stamps_.LocTimeStmpImgTxtBox(); }
  void LodTimStmpImg(const QString& ImmgFi, Integer Imiix, Integer Lodall) override {
    stamps_.LodTimStmpImg(ImmgFi, Imiix, Lodall);
  }
  void Timer4_Timer() { loop_.Timer4_Timer(); }

  void ComposeLegendPanel(const QString& path) override { legend_.ComposeLegendPanel(path); }
  void LoadLegendImage(const QString& path, Integer n) override {
    legend_.LoadLegendImage(path, n);
  }
  void StopLoop() override { loop_.engine().EnterStopped(); }

  LoopPlayer& loop() { return loop_; }
  ZoomView& zoom() { return zoom_; }
  StampDisplay& stamps() { return stamps_; }
  LegendPanel& legend() { return legend_; }
  platform::HoldGuard& holdGuard() { return guard_; }

 private:
  // The hooks the objects below call; cleared when the display goes.
  DisplayHooks hooks_;
  app::ProcessState& process_;
  LoopPlayer loop_;
  ZoomView zoom_;
  StampDisplay stamps_;
  LegendPanel legend_;
  platform::HoldGuard guard_;
};

}  // namespace display
