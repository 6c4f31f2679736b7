#pragma once
// The main window's own behaviour beyond its life and layout: tooltips, the status-bar clock
// and theme colours, the deferred actions (Timer6), the pop-up menu and keys, the help pages,
// the floating panels, the control frames and the view toggles. Each is an object of app/
// that receives the controls it uses; this class makes them from Form1's controls and wires
// their events.
#include <memory>

#include "platform/system/types.h"

namespace app {
class MainToolTips;
class StatusClock;
class ThemeColors;
class DeferredActionRunner;
class MainMenu;
class HelpPages;
class FloatingPanels;
class ControlFrames;
class ViewToggles;
}  // namespace app

namespace shell {

class Form1;

class FrameObjects {
 public:
  explicit FrameObjects(Form1& form);
  ~FrameObjects();

  // Wires the controls' events to the objects' handlers.
  void Wire();

  void F1ToolT();
  void ClockTick();
  // Runs the pending actions that are due.
  void Timer6_Timer();
  void ArrangeControlFrames();
  void SysInfo1_SysColorsChanged();
  void Form_KeyDown(Integer& KeyCode, Integer Shift);
  void Form_KeyUp(Integer& KeyCode, Integer Shift);
  void Form_KeyPress(Integer& KeyAscii);
  void Form_MouseDown(Integer Button, Integer Shift, Single X, Single Y);

  app::StatusClock& clock() { return *clock_; }
  app::DeferredActionRunner& deferred() { return *deferred_; }
  app::MainMenu& menu() { return *menu_; }
  app::HelpPages& help() { return *help_; }
  app::FloatingPanels& panels() { return *panels_; }
  app::ControlFrames& frames() { return *frames_; }
  app::ViewToggles& toggles() { return *toggles_; }

 private:
  Form1& form_;
  std::unique_ptr<app::MainToolTips> toolTips_;
  std::unique_ptr<app::StatusClock> clock_;
  std::unique_ptr<app::ThemeColors> theme_;
  std::unique_ptr<app::DeferredActionRunner> deferred_;
  std::unique_ptr<app::MainMenu> menu_;
  std::unique_ptr<app::HelpPages> help_;
  std::unique_ptr<app::FloatingPanels> panels_;
  std::unique_ptr<app::ControlFrames> frames_;
  std::unique_ptr<app::ViewToggles> toggles_;
};

}  // namespace shell
