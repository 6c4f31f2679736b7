/*
 * Builds the main window's helper objects from app/, handing each the Form1 controls it acts on,
 * the parts of the shared AppState it reads or changes, and hooks back into Form1. The constructor
 * only makes them; Wire must run afterwards to connect the controls' events to their handlers, and
 * the forwarding methods at the end let Form1 pass timer ticks, key strokes, colour changes and
 * form clicks on. The control panel's right click is settled here: the pop-up menu opens on its
 * bare surface, and on a control frame only when the right button is pressed and released on that
 * same frame.
 */
#include "shell/frame_objects.h"

#include <QWidget>
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "shell/form1.h"
#include "shell/windows.h"
#include "app/state/app_state.h"
#include "app/windows/control_frames.h"
#include "app/windows/deferred_action_runner.h"
#include "app/windows/floating_panels.h"
#include "app/windows/form4_options.h"
#include "app/windows/form5_link_opener.h"
#include "app/windows/help_pages.h"
#include "app/windows/main_menu.h"
#include "app/windows/main_tooltips.h"
#include "app/windows/status_clock.h"
#include "app/windows/theme_colors.h"
#include "app/windows/view_toggles.h"
#include "platform/forms/units.h"
#include "retrieval/windows/site_choice.h"
#include "sets/windows/set_commands.h"

namespace shell {

// The hooks below keep references to f and st, so they hold only while the form and the shared
// state live. toggles_ is made before menu_, whose hook calls it.
FrameObjects::FrameObjects(Form1& f) : form_(f) {
  app::AppState& st = app::State();
  toolTips_ =
      std::make_unique<app::MainToolTips>(app::ToolTipControlsOf(f), st.settings, st.process);
  clock_ = std::make_unique<app::StatusClock>(app::StatusClockControls{f.StatusBar1}, st.settings);
  theme_ = std::make_unique<app::ThemeColors>(
      app::ThemeColorControls{.distance = f.Text1,
                              .stamp = f.Text3,
                              .latLon = f.Text7,
                              .timeMinus = f.Command30,
                              .timePlus = f.Command31,
                              .stepBack = f.Command60,
                              .stepFwd = f.Command61,
                              .autoClickTab = f.Check1},
      st.form1,
      app::ThemeColorHooks{[] { return false; },  // no visual theme on this platform
                           [&st] { return st.form1.OptionsOpen == 1; },
                           [&f] {
                             // The options window may not exist; its colours are redone only when
                             // it does, and are otherwise left alone.
                             if (app::Form4* options = f.optionsWindow()) options->ThemeColors4();
                           }});
  // The runner shares the form's deferred timer and the sets state; its hooks reopen a saved set,
  // reload the image set, load the site map or rebuild the layers when a pending action becomes
  // due.
  deferred_ = std::make_unique<app::DeferredActionRunner>(
      app::DeferredControls{.distance = f.Text1,
                            .countDown = f.Text2,
                            .stamp = f.Text3,
                            .latLon = f.Text7,
                            .loopDelay = f.Text11,
                            .zoomFactor = f.Text12,
                            .note = f.Text5},
      f.deferredTimer(), st.sets,
      app::DeferredHooks{
          [&f](const QString& path, const QString& file) { f.sets().OpenSavedSet(path, file); },
          [&f] { f.sets().ReloadImageSet(); }, [&f] { f.siteChoice()->LoadSiteMap(); },
          [&f] { f.RebuildLayers(); }});
  // A toggle that shows or hides a bar or the side pane calls back into ArrangeControls or
  // FitFormToImage, so the window is laid out again after it.
  toggles_ = std::make_unique<app::ViewToggles>(
      app::ViewToggleControls{.window = f,
                              .controlPanel = f.Picture1,
                              .showHideBar = f.Command13,
                              .statusBar = f.StatusBar1,
                              .progressBar = f.ProgressBar1,
                              .sidePane = f.Picture12,
                              .sidePaneItem = f.mnuShowNWSGraphics,
                              .statusBarItem = f.mnuStatusBar,
                              .autoClickTab = f.Check1,
                              .fitToImage = f.Check5},
      st.settings, st.form1,
      app::ViewToggleHooks{[&f] { f.ArrangeControls(); }, [&f] { f.FitFormToImage(); }});
  // The first hook hands a button to the show/hide bar's mouse-down handler, looked up through
  // this at call time; the second is left empty.
  menu_ = std::make_unique<app::MainMenu>(
      app::MainMenuControls{.menuButton = f.Command3,
                            .menu = f.mnuPop1,
                            .offline = f.mnuOffline,
                            .autoConnect = f.mnuAutoConnect,
                            .statusBar = f.mnuStatusBar,
                            .sidePane = f.mnuShowNWSGraphics,
                            .zoomMarks = f.mnuNaZoomMarks},
      st.process, st.settings,
      app::MainMenuHooks{[this](Integer button) { toggles_->Command13_MouseDown(button); },
                         nullptr});
  // A help page opens through the link opener when it exists; without it the request is dropped.
  help_ = std::make_unique<app::HelpPages>(st.paths, [&f](const QString& url) {
    if (app::Form5* opener = f.linkOpener()) opener->OpenPage(url);
  });
  panels_ = std::make_unique<app::FloatingPanels>(
      app::FloatingPanelControls{.window = f,
                                 .legendPanel = f.Picture9,
                                 .legendTitle = f.Label6,
                                 .legendClose = f.Label5,
                                 .layerPanel = f.Picture10,
                                 .layerTitle = f.Label7,
                                 .layerClose = f.Label4,
                                 .layerCancel = f.Label9,
                                 .selectorPanel = f.Picture13,
                                 .selectorTexts = f.Label11,
                                 .selectorClose = f.Label13,
                                 .nationalMap = f.WebBrowser2});
  frames_ = std::make_unique<app::ControlFrames>(app::ControlFrameControls{f.Frame1}, st.settings);
}

// Defined here rather than in the header, which only declares the app classes: unique_ptr needs
// the complete types where the destructor is made.
FrameObjects::~FrameObjects() = default;

namespace {

// What lies under a point of the control panel (twips): free is true on the panel's own surface
// and on a group's surface (no control there); frame is k on the surface of control frame k.
struct PanelSpot {
  // The default {false, 0} stands for a point over a control, where the panel's menu must not
  // open.
  bool free = false;
  int frame = 0;
};

// Trace: no panel widget gives {false, 0}; nothing under the point gives {true, 0}; a control
// gives {false, 0}; the surface of Frame1(2), or of a group box lying inside it, gives {true, 2};
// any other group gives {true, 0}.
PanelSpot PanelSpotAt(Form1& f, Single x, Single y) {
  QWidget* panel = f.Picture1.widget();
  if (!panel) return {};
  // The event reports twips; childAt works in pixels.
  QWidget* under = panel->childAt(QPoint(platform::TwipsToPixels(x), platform::TwipsToPixels(y)));
  if (!under) return {true, 0};
  // The groups and the bare boxes that hold a group's controls.
  const platform::Control* groups[] = {&f.Frame1(1), &f.Frame1(2), &f.Frame1(3), &f.Frame4,
                                       &f.Frame6,    &f.Picture15, &f.Picture18};
  // childAt returns the deepest child under the point, so a hit on a group itself means no control
  // of it lies there.
  if (std::none_of(std::begin(groups), std::end(groups),
                   [under](const platform::Control* g) { return g->widget() == under; })) {
    return {};
  }
  // Frame1(1) to Frame1(3) are tried in that order and the first that is, or contains, the widget
  // under the point wins.
  for (int k = 1; k <= 3; ++k) {
    const QWidget* frame = f.Frame1(k).widget();
    if (frame == under || frame->isAncestorOf(under)) return {true, k};
  }
  return {true, 0};
}

}  // namespace

void FrameObjects::Wire() {
  Form1& f = form_;
  // Status bar: the clock's format and on/off, the side pane's panel.
  f.StatusBar1.MouseDown = [this](Integer b, Integer, Single, Single) {
    clock_->StatusBar1_MouseDown(b);
  };
  f.StatusBar1.PanelDblClick = [this](int panel) { clock_->StatusBar1_PanelDblClick(panel); };
  f.StatusBar1.PanelClick = [this](int panel) { toggles_->StatusBar1_PanelClick(panel); };

  // Deferred actions: the boxes whose right click only keeps their edit menu shut.
  f.Text2.MouseDown = [this](Integer b, Integer, Single, Single) { deferred_->Text2_MouseDown(b); };
  f.Text11.MouseDown = [this](Integer b, Integer, Single, Single) {
    deferred_->Text11_MouseDown(b);
  };
  f.Text12.MouseDown = [this](Integer b, Integer, Single, Single) {
    deferred_->Text12_MouseDown(b);
  };
  f.Text5.MouseUp = [this](Integer b, Integer, Single, Single) {
    // Only the left button's release (1) counts as a click on the note box.
    if (b == 1) deferred_->Text5_Click();
  };

  // Pop-up menu: its button, the control panel's free surface, and the entries of this window.
  f.Command3.Click = [this] { menu_->Command3_Click(); };
  // Anywhere but on a control: a control's own right click is its own. The right button on a
  // control frame drags it onto another, so there the menu waits for the release on that frame.
  auto pressedFrame = std::make_shared<int>(0);
  // Button 2 is the right button. The frame pressed on is kept in the shared int even when no menu
  // opens here, for the release to compare against.
  f.Picture1.MouseDown = [this, &f, pressedFrame](Integer b, Integer, Single x, Single y) {
    if (b != 2) return;
    const PanelSpot spot = PanelSpotAt(f, x, y);
    *pressedFrame = spot.frame;
    if (spot.free && spot.frame == 0) menu_->PopupAtPointer(f.Picture1.widget(), x, y);
  };
  f.Picture1.MouseUp = [this, &f, pressedFrame](Integer b, Integer, Single x, Single y) {
    if (b != 2) return;
    // Read and reset together, so a release with no right press before it finds 0 and opens
    // nothing.
    const int pressed = std::exchange(*pressedFrame, 0);
    const PanelSpot spot = PanelSpotAt(f, x, y);
    // Example: press on Frame1(2) stores 2; releasing on Frame1(2) opens the menu, releasing on
    // Frame1(3) or on the bare panel (frame 0) does not.
    if (pressed != 0 && spot.free && spot.frame == pressed) {
      menu_->PopupAtPointer(f.Picture1.widget(), x, y);
    }
  };
  f.mnuStatusBar.Click = [this] { toggles_->mnuStatusBar_Click(); };
  f.mnuShowNWSGraphics.Click = [this] { toggles_->mnuShowNWSGraphics_Click(); };
  f.mnuHelp.Click = [this] { help_->mnuHelp_Click(); };
  f.mnuHelpUpdates.Click = [this] { help_->mnuHelpUpdates_Click(); };
  // mnuClosWind has no handler: picking it only closes the menu. The menu's other entries are
  // wired by the objects that handle them (sets, connection, measurement, Form1's own).

  // Help pages from the side pane's pictures.
  f.nImage1(1).Click = [this] { help_->nImage1_Click(1); };
  // Both side-pane pictures go to one handler, told apart by their index.
  f.nImage1(2).Click = [this] { help_->nImage1_Click(2); };
  f.nImage3.Click = [this] { help_->nImage3_Click(); };

  // Panels, frames and toggles.
  panels_->Wire();
  frames_->Wire();
  // The same handler is reached from the menu's hook set up in the constructor.
  f.Command13.MouseDown = [this](Integer b, Integer, Single, Single) {
    toggles_->Command13_MouseDown(b);
  };
  f.Check1.Click = [this] { toggles_->Check1_Click(); };
  f.Check5.Click = [this] { toggles_->Check5_Click(); };
}

void FrameObjects::F1ToolT() { toolTips_->F1ToolT(); }
void FrameObjects::ClockTick() { clock_->ClockTick(); }
void FrameObjects::Timer6_Timer() { deferred_->Timer6_Timer(); }
void FrameObjects::ArrangeControlFrames() { frames_->ArrangeControlFrames(); }
void FrameObjects::SysInfo1_SysColorsChanged() { theme_->SysInfo1_SysColorsChanged(); }
// KeyCode goes by reference, so the menu can change or clear it before the form goes on with the
// key.
void FrameObjects::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  menu_->Form_KeyDown(KeyCode, Shift);
}
void FrameObjects::Form_KeyUp(Integer& KeyCode, Integer Shift) {
  menu_->Form_KeyUp(KeyCode, Shift);
}

// A key is handed only to the check box that has focus; a control without a widget never counts as
// focused.
void FrameObjects::Form_KeyPress(Integer& KeyAscii) {
  Form1& f = form_;
  const auto focused = [](platform::Control& c) { return c.widget() && c.widget()->hasFocus(); };
  if (focused(f.Check1)) toggles_->Check1_KeyPress(KeyAscii);
  if (focused(f.Check5)) toggles_->Check5_KeyPress(KeyAscii);
}

void FrameObjects::Form_MouseDown(Integer Button, Integer, Single X, Single Y) {
  // A right click on the form's own surface opens the menu at that point, placed relative to the
  // form.
  if (Button == 2) menu_->PopupAtPointer(&form_, X, Y);
}

}  // namespace shell
