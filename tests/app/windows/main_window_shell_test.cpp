// The main window's own objects on its real controls: the pop-up menu, the floating panels,
// the control frames and the view toggles.
#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "app/windows/control_frames.h"
#include "app/windows/floating_panels.h"
#include "app/windows/main_menu.h"
#include "app/windows/main_tooltips.h"
#include "app/windows/view_toggles.h"
#include "platform/forms/units.h"
#include "platform/inet/lan_connection.h"

namespace app {

namespace {

// Gives each test a main window built from Form1Controls, its own app state and a LAN connection.
// Members are built in declaration order, so the state and the connection exist before the
// controls, and the controls are torn down first.
class ShellFixture : public ::testing::Test {
 protected:
  // useLine_ is bound to line_ here, and the tests then drive line_ directly, as the menu test
  // does with setWorkOffline.
  ShellFixture() : useLine_(line_) {
    // Sized in twips, shown, and pending events run, so every widget has its geometry before a
    // test maps points to the screen or drags a panel.
    f_.Move(0, 0, 12000, 9000);
    f_.Show();
    QCoreApplication::processEvents();
  }
  AppState& st() { return state_.state(); }
  // Designated initializers must follow MainMenuControls' member order, so a new role goes in its
  // declared place.
  MainMenuControls menuControls() {
    return {.menuButton = f_.Command3,
            .menu = f_.mnuPop1,
            .offline = f_.mnuOffline,
            .autoConnect = f_.mnuAutoConnect,
            .statusBar = f_.mnuStatusBar,
            .sidePane = f_.mnuShowNWSGraphics,
            .zoomMarks = f_.mnuNaZoomMarks};
  }
  // The whole Label11 array goes in as the selector's texts, and the selector test drags the panel
  // by element 2.
  FloatingPanelControls panelControls() {
    return {.window = f_,
            .legendPanel = f_.Picture9,
            .legendTitle = f_.Label6,
            .legendClose = f_.Label5,
            .layerPanel = f_.Picture10,
            .layerTitle = f_.Label7,
            .layerClose = f_.Label4,
            .layerCancel = f_.Label9,
            .selectorPanel = f_.Picture13,
            .selectorTexts = f_.Label11,
            .selectorClose = f_.Label13,
            .nationalMap = f_.WebBrowser2};
  }

  ScopedAppState state_;
  platform::LanConnection line_;
  platform::ScopedConnection useLine_;
  Form1Controls f_;
};

// Mouse events on a control's widget, at (x, y) twips of the control.
void Mouse(platform::Control& c, QEvent::Type type, Single x, Single y,
           Qt::MouseButton button = Qt::LeftButton) {
  // The same local point, converted from twips, feeds both the event's local position and its
  // screen position, so handlers reading either agree.
  const QPointF local(platform::TwipsToPixels(x), platform::TwipsToPixels(y));
  // As in Qt, the released button is no longer among the held ones on a release, while on a press
  // or move it is.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, local, c.widget()->mapToGlobal(local), button, held, Qt::NoModifier);
  // sendEvent delivers at once, so the next line can check positions without running the event
  // loop.
  QCoreApplication::sendEvent(c.widget(), &event);
}

}  // namespace

// Each case opens the menu by its button and reads the ticks. Offline comes from the connection,
// auto-connect and zoom marks tick when 1, the status bar ticks when not hidden, and the side pane
// ticks above 1500 twips. In the last case, StatusBarHidden 1 and width 0 leave both of these
// entries unticked.
TEST_F(ShellFixture, MenuTicksFollowTheStateAndEntriesKeepTheirOwnersEnabledState) {
  std::vector<QPoint> shownAt;
  // The first hook is not needed here; the second receives the screen point where the menu opens
  // and only records it.
  MainMenu menu(menuControls(), st().process, st().settings,
                MainMenuHooks{nullptr, [&shownAt](const QPoint& p) { shownAt.push_back(p); }});
  struct Case {
    const char* state;
    Integer procRunning;  // the refresh process: 0 shut down, -1 running
    bool offline;
    Integer autoConnect, statusBarHidden, zoomMarks;
    Single sidePane;
  };
  const Case cases[] = {
      {"no process, defaults", 0, false, 0, 0, 0, 1770},
      {"process running", -1, false, 0, 0, 0, 1770},
      {"running, offline outside the program", -1, true, 0, 0, 0, 1770},
      {"auto-connect, markers not zoomed", 0, false, 1, 0, 1, 1770},
      {"status bar and side pane hidden", -1, false, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    st().process.ProcRunning = static_cast<ProcRun>(c.procRunning);
    // Offline is set on the connection only, and the check below shows that opening the menu
    // copies it into WorkOffline as -1 or 0.
    line_.setWorkOffline(c.offline);
    st().process.AutoConnect = c.autoConnect;
    st().settings.StatusBarHidden = c.statusBarHidden;
    st().settings.ZoomMarks = c.zoomMarks;
    st().settings.SidePaneWidth = c.sidePane;
    // Its owner disabled the network editor's entry (the editor is missing); opening the menu
    // used to enable every entry again.
    f_.mnuIEnetOptions.setEnabled(false);
    menu.Command3_Click();
    EXPECT_EQ(st().process.WorkOffline, c.offline ? -1 : 0);
    EXPECT_EQ(f_.mnuOffline.Checked(), c.offline);
    EXPECT_EQ(f_.mnuAutoConnect.Checked(), c.autoConnect == 1);
    EXPECT_EQ(f_.mnuStatusBar.Checked(), c.statusBarHidden == 0);
    EXPECT_EQ(f_.mnuShowNWSGraphics.Checked(), c.sidePane > 1500);
    EXPECT_EQ(f_.mnuNaZoomMarks.Checked(), c.zoomMarks == 1);
    // Disabled before opening, still disabled after; the two entries that were enabled stay
    // enabled.
    EXPECT_FALSE(f_.mnuIEnetOptions.Enabled());
    EXPECT_TRUE(f_.mnuReOpenCurrSet.Enabled());
    EXPECT_TRUE(f_.mnuOptionsSett.Enabled());
    // The other entries carry no tick.
    for (platform::MenuItem* item :
         {&f_.mnuReOpenCurrSet, &f_.mnuRefresh, &f_.mnuDelete, &f_.mnuHelp, &f_.mnuClosWind}) {
      EXPECT_FALSE(item->Checked());
    }
  }
}

// Three openings are recorded in order: by the button, at a pointer position, and by the button
// again after the control panel has moved up.
TEST_F(ShellFixture, MenuOpensBelowItsButtonAndAtThePointerOnTheScreen) {
  std::vector<QPoint> shownAt;
  MainMenu menu(menuControls(), st().process, st().settings,
                MainMenuHooks{nullptr, [&shownAt](const QPoint& p) { shownAt.push_back(p); }});
  // Moved away from the screen origin so that window and screen coordinates differ, which the last
  // check relies on.
  f_.Move(3000, 1500, 12000, 9000);
  QCoreApplication::processEvents();
  QWidget* button = f_.Command3.widget();
  // Taken before the panel moves: 24 pixels below the button's top-left corner, in screen
  // coordinates.
  const QPoint belowButton = button->mapToGlobal(QPoint(0, 24));
  menu.Command3_Click();
  // Given in the form's twips; 4500 and 3000 come out as the window point (300, 200), at 15 twips
  // to the pixel.
  menu.PopupAtPointer(&f_, 4500, 3000);
  // The control panel collapsed: the button moved up with it, and so does the menu.
  f_.Picture1.setTop(-570);
  menu.Command3_Click();
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_EQ(shownAt[0], belowButton);
  EXPECT_EQ(shownAt[1], f_.mapToGlobal(QPoint(300, 200)));
  EXPECT_EQ(shownAt[2], button->mapToGlobal(QPoint(0, 24)));
  EXPECT_EQ(shownAt[2].y(), shownAt[0].y() - 38);
  EXPECT_NE(shownAt[1], QPoint(300, 200));  // screen, not window, coordinates
}

// The codes follow the trailing comments: 18 with shift state 4 is Alt, 17 with 2 is Ctrl, and 16
// with 3 adds Shift. A modifier pressed and released with no other key in between is a tap. Only
// an Alt tap opens the menu; Ctrl tapped with Shift or with Alt hands 1 or 2 to the toggle hook.
TEST_F(ShellFixture, KeysOpenTheMenuOrToggleTheControlsOnlyOnTheirOwnKeys) {
  int menus = 0;
  std::vector<Integer> toggles;
  MainMenu menu(menuControls(), st().process, st().settings,
                MainMenuHooks{[&toggles](Integer b) { toggles.push_back(b); },
                              [&menus](const QPoint&) { ++menus; }});
  // A sequence of key presses (+code) and releases (-code) with the modifiers then held.
  const auto keys = [&menu](std::initializer_list<std::pair<Integer, Integer>> seq) {
    for (auto [code, shift] : seq) {
      Integer k = code < 0 ? -code : code;
      if (code > 0) {
        menu.Form_KeyDown(k, shift);
      } else {
        menu.Form_KeyUp(k, shift);
      }
    }
  };
  // Each of these sequences has another key between the press and the release, so none of them is
  // a tap and neither hook fires.
  keys({{18, 4}, {70, 4}, {-70, 4}, {-18, 0}});                     // Alt+F
  keys({{17, 2}, {16, 3}, {65, 3}, {-65, 3}, {-16, 2}, {-17, 0}});  // Shift+Ctrl+A
  keys({{18, 4}, {115, 4}, {-115, 4}, {-18, 0}});                   // Alt+F4, the desktop's close
  EXPECT_EQ(menus, 0);
  EXPECT_TRUE(toggles.empty());
  keys({{18, 4}});
  EXPECT_EQ(menus, 0) << "the menu waits for the release: Alt may start Alt+Tab or Alt+F4";
  keys({{-18, 0}});
  EXPECT_EQ(menus, 1);
  // A repeated Alt key-down, as auto-repeat sends, still gives a single opening on the release.
  keys({{18, 4}, {18, 4}, {-18, 0}});  // held long enough to repeat
  EXPECT_EQ(menus, 2);
  // A mouse press between (Alt+drag) or the window losing the focus ends the tap.
  keys({{18, 4}});
  // CancelShortcut drops the pending Alt tap, so the release that follows opens nothing.
  menu.CancelShortcut();
  keys({{-18, 0}});
  EXPECT_EQ(menus, 2);
  // Ctrl then Shift with nothing else gives 1, and Ctrl then Alt gives 2. The earlier Shift+Ctrl+A
  // gave nothing because A came in between.
  keys({{17, 2}, {16, 3}, {-16, 2}, {-17, 0}});
  keys({{17, 2}, {18, 6}, {-18, 2}, {-17, 0}});
  EXPECT_EQ(toggles, (std::vector<Integer>{1, 2}));
}

// The pointer keeps its grab offset of (465, 150) from the panel's corner, so a pointer at (4995,
// 4005) puts the panel at (4530, 3855). The left is held between 0 and ScaleWidth - 2175, and the
// top between 0 and ScaleHeight - 3495.
TEST_F(ShellFixture, PanelDraggedByItsTitleFollowsThePointerAndStopsAtEachEdge) {
  FloatingPanels panels(panelControls());
  panels.Wire();
  f_.Picture10.setVisible(true);
  const Single sw = f_.ScaleWidth();
  const Single sh = f_.ScaleHeight();
  // Grab the title 150 x 60 twips in; the title lies at (315, 90) in the panel.
  const Single grabX = 315 + 150, grabY = 90 + 60;
  Mouse(f_.Label7, QEvent::MouseButtonPress, 150, 60);
  struct Step {
    Single x, y;  // the pointer, client twips
    Single left, top;
  };
  const Step steps[] = {
      {4995, 4005, 4995 - grabX, 4005 - grabY}, {5010, 4035, 5010 - grabX, 4035 - grabY},
      {-3000, 4005, 0, 4005 - grabY},            // left edge
      {1995, 3000, 1995 - grabX, 3000 - grabY},  // back under the same spot
      {1995, -3000, 1995 - grabX, 0},            // top edge
      {30000, 3000, sw - 2175, 3000 - grabY},    // right edge
      {3000, 30000, 3000 - grabX, sh - 3495},    // bottom edge
      {4500, 3600, 4500 - grabX, 3600 - grabY},
  };
  // The label moves with the panel, so each pointer position is turned into label twips using the
  // panel's and the label's current positions.
  for (const Step& s : steps) {
    // The event lands on the label where it is now.
    Mouse(f_.Label7, QEvent::MouseMove, s.x - f_.Picture10.Left() - f_.Label7.Left(),
          s.y - f_.Picture10.Top() - f_.Label7.Top());
    EXPECT_FLOAT_EQ(f_.Picture10.Left(), s.left) << s.x << "," << s.y;
    EXPECT_FLOAT_EQ(f_.Picture10.Top(), s.top) << s.x << "," << s.y;
  }
  // After the release a move drags nothing, and the left stays at 4500 - 465 = 4035.
  Mouse(f_.Label7, QEvent::MouseButtonRelease, 0, 0);
  Mouse(f_.Label7, QEvent::MouseMove, 3000, 3000);
  EXPECT_FLOAT_EQ(f_.Picture10.Left(), 4500 - grabX);
  // Closed by its "X"; the other panels by theirs.
  Mouse(f_.Label4, QEvent::MouseButtonPress, 30, 30);
  Mouse(f_.Label4, QEvent::MouseButtonRelease, 30, 30);
  EXPECT_FALSE(f_.Picture10.Visible());
}

// A press on element 2 of Label11 drags the selector. A pointer far past the corner stops the
// panel at ScaleWidth - 3060 and ScaleHeight - 2190, limits that differ from the layer panel's.
TEST_F(ShellFixture, SelectorPanelIsDraggedByAnyOfItsLabelsWithinItsOwnSize) {
  FloatingPanels panels(panelControls());
  panels.Wire();
  f_.Picture13.setVisible(true);
  Mouse(f_.Label11(2), QEvent::MouseButtonPress, 0, 0);
  Mouse(f_.Label11(2), QEvent::MouseMove, 30000, 30000);
  EXPECT_FLOAT_EQ(f_.Picture13.Left(), f_.ScaleWidth() - 3060);
  EXPECT_FLOAT_EQ(f_.Picture13.Top(), f_.ScaleHeight() - 2190);
  panels.Label13_Click();
  EXPECT_FALSE(f_.Picture13.Visible());
}

// FrameOrder holds each frame's slot by frame index, with element 0 left at 0. So {0, 3, 1, 2}
// puts frame 2 first, frame 3 second and frame 1 third. Frames are laid out from 315 twips with
// 15-twip gaps, and the sums imply that 1110 and 1995 are the widths of frames 2 and 3.
TEST_F(ShellFixture, ControlFramesReorderByARightButtonDragAndStayInLine) {
  ControlFrames frames(ControlFrameControls{f_.Frame1}, st().settings);
  frames.Wire();
  st().settings.FrameOrder = {0, 1, 2, 3};
  frames.ArrangeControlFrames();
  // "Refresh Controls" dragged onto "Loop Controls": Zoom, Loop, Refresh.
  Mouse(f_.Frame1(1), QEvent::MouseButtonPress, 60, 60, Qt::RightButton);
  // A point in frame 1's own twips that lies 100 twips inside frame 3's left edge.
  const Single overLoop = f_.Frame1(3).Left() + 100 - f_.Frame1(1).Left();
  Mouse(f_.Frame1(1), QEvent::MouseButtonRelease, overLoop, 60, Qt::RightButton);
  EXPECT_EQ(st().settings.FrameOrder, (std::array<Integer, 4>{0, 3, 1, 2}));
  EXPECT_FLOAT_EQ(f_.Frame1(2).Left(), 315);
  EXPECT_FLOAT_EQ(f_.Frame1(3).Left(), 315 + 1110 + 15);
  EXPECT_FLOAT_EQ(f_.Frame1(1).Left(), 315 + 1110 + 15 + 1995 + 15);
  // A left-button drag, or a drop outside every frame, changes nothing.
  Mouse(f_.Frame1(2), QEvent::MouseButtonPress, 60, 60);
  Mouse(f_.Frame1(2), QEvent::MouseButtonRelease, 3000, 60);
  Mouse(f_.Frame1(2), QEvent::MouseButtonPress, 60, 60, Qt::RightButton);
  Mouse(f_.Frame1(2), QEvent::MouseButtonRelease, 60, 3000, Qt::RightButton);
  EXPECT_EQ(st().settings.FrameOrder, (std::array<Integer, 4>{0, 3, 1, 2}));
}

// The hooks count how often the window is laid out again and how often the image is fitted.
TEST_F(ShellFixture, ViewTogglesChangeTheirValuesAndLayTheWindowOut) {
  int arranged = 0, fitted = 0;
  ViewToggles toggles(ViewToggleControls{.window = f_,
                                         .controlPanel = f_.Picture1,
                                         .showHideBar = f_.Command13,
                                         .statusBar = f_.StatusBar1,
                                         .progressBar = f_.ProgressBar1,
                                         .sidePane = f_.Picture12,
                                         .sidePaneItem = f_.mnuShowNWSGraphics,
                                         .statusBarItem = f_.mnuStatusBar,
                                         .autoClickTab = f_.Check1,
                                         .fitToImage = f_.Check5},
                      st().settings, st().form1,
                      ViewToggleHooks{[&arranged] { ++arranged; }, [&fitted] { ++fitted; }});
  Settings& s = st().settings;
  Form1State& w = st().form1;
  // Wired so that setting a checkbox's value runs its click handler, which the last block relies
  // on.
  f_.Check5.Click = [&toggles] { toggles.Check5_Click(); };
  f_.Check1.Click = [&toggles] { toggles.Check1_Click(); };
  f_.Check5.setValue(0);
  f_.StatusBar1.setVisible(true);
  f_.ProgressBar1.setVisible(true);
  f_.mnuStatusBar.setChecked(true);

  // Collapse: the panel slides up, the status bar goes with it; restore brings it back.
  toggles.Command13_MouseDown(2);
  EXPECT_FLOAT_EQ(f_.Picture1.Top(), 0);
  EXPECT_EQ(arranged, 0);
  // With 1, the first call collapses the panel: it rises by 570 twips, both bars hide,
  // StatusBarShift becomes 270, and the show/hide bar spans the panel's width less 30 twips.
  toggles.Command13_MouseDown(1);
  EXPECT_FLOAT_EQ(f_.Picture1.Top(), -570);
  EXPECT_FLOAT_EQ(w.CtrlPanelShift, 570);
  EXPECT_FALSE(f_.StatusBar1.Visible());
  EXPECT_FALSE(f_.ProgressBar1.Visible());
  EXPECT_FLOAT_EQ(w.StatusBarShift, 270);
  EXPECT_FLOAT_EQ(f_.Command13.Width(), f_.Picture1.Width() - 30);
  // The second call restores: both shifts return to 0 and the status bar comes back, but the
  // progress bar stays hidden. Each call asked for one layout and neither for a fit.
  toggles.Command13_MouseDown(1);
  EXPECT_FLOAT_EQ(w.CtrlPanelShift, 0);
  EXPECT_TRUE(f_.StatusBar1.Visible());
  EXPECT_FALSE(f_.ProgressBar1.Visible());
  EXPECT_FLOAT_EQ(w.StatusBarShift, 0);
  EXPECT_EQ(arranged, 2);
  EXPECT_EQ(fitted, 0);

  // The status bar switched off by the menu stays off through a collapse and restore.
  toggles.mnuStatusBar_Click();
  EXPECT_EQ(s.StatusBarHidden, 1);
  EXPECT_FALSE(f_.mnuStatusBar.Checked());
  EXPECT_FALSE(f_.StatusBar1.Visible());
  toggles.Command13_MouseDown(1);
  toggles.Command13_MouseDown(1);
  EXPECT_FALSE(f_.StatusBar1.Visible());
  toggles.mnuStatusBar_Click();
  EXPECT_EQ(s.StatusBarHidden, 0);
  EXPECT_TRUE(f_.StatusBar1.Visible());
  EXPECT_FLOAT_EQ(w.StatusBarShift, 0);

  // The side pane by the menu and by panel 5 (other panels do nothing).
  s.SidePaneWidth = 1770;
  toggles.mnuShowNWSGraphics_Click();
  EXPECT_FLOAT_EQ(s.SidePaneWidth, 0);
  EXPECT_FALSE(f_.mnuShowNWSGraphics.Checked());
  EXPECT_TRUE(f_.Picture12.Visible());
  toggles.StatusBar1_PanelClick(4);
  EXPECT_FLOAT_EQ(s.SidePaneWidth, 0);
  toggles.StatusBar1_PanelClick(5);
  EXPECT_FLOAT_EQ(s.SidePaneWidth, 1770);
  EXPECT_TRUE(f_.mnuShowNWSGraphics.Checked());
  // 1500 is not above 1500, so the menu reads the pane as hidden and the click sets 1770 rather
  // than 0.
  s.SidePaneWidth = 1500;
  toggles.mnuShowNWSGraphics_Click();
  EXPECT_FLOAT_EQ(s.SidePaneWidth, 1770);

  // Ticking Check5 fits at once; unticking it does not.
  const int fitsBefore = fitted;
  f_.Check5.setValue(1);
  EXPECT_EQ(s.FitToImage, 1);
  EXPECT_EQ(fitted, fitsBefore + 1);
  f_.Check5.setValue(0);
  EXPECT_EQ(s.FitToImage, 0);
  EXPECT_EQ(fitted, fitsBefore + 1);
}

// F1ToolT builds the tips from the settings and the process, so it is called again after each
// change. Some array members and panels get no tip, such as Check4(2) and panel 3.
TEST_F(ShellFixture, ToolTipsFollowTheOptionAndTheProcess) {
  MainToolTips tips(ToolTipControlsOf(f_), st().settings, st().process);
  st().process.ProcRunning = ProcRun::Running;
  tips.F1ToolT();
  EXPECT_EQ(f_.Command7.ToolTipText(), QStringLiteral("Shut-Down Auto-Refresh Process"));
  EXPECT_EQ(
      f_.Command1.ToolTipText(),
      QStringLiteral("Show/Hide National Selector Map (Right-Click For Alternate Map Selector)"));
  EXPECT_EQ(f_.Check4(20).ToolTipText(), QStringLiteral("Check To Skip An Image When Looping"));
  EXPECT_EQ(f_.Check4(2).ToolTipText(), QString());
  EXPECT_EQ(f_.StatusBar1.Panels(4).ToolTipText(),
            QStringLiteral("Date-Time now (dbl-clk on/off) (right-clk format)"));
  EXPECT_EQ(f_.StatusBar1.Panels(3).ToolTipText(), QString());
  EXPECT_EQ(f_.Frame1(2).ToolTipText(), QStringLiteral("Zoom Controls (Right-Click to Move)"));
  st().process.ProcRunning = ProcRun::Stopped;
  tips.F1ToolT();
  EXPECT_EQ(f_.Command7.ToolTipText(),
            QStringLiteral("Restart The Previous, Shut-Down, Auto-Refresh Process"));
  // With ToolTipsOff at 1, every listed control and all five status panels lose their tips.
  st().settings.ToolTipsOff = 1;
  tips.F1ToolT();
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &f_.Command7, &f_.Command1, &f_.Check4(20), &f_.Check4(1), &f_.Text12, &f_.nImage3,
           &f_.Frame1(1), &f_.Label12(0)}) {
    EXPECT_EQ(c->ToolTipText(), QString());
  }
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(f_.StatusBar1.Panels(p).ToolTipText(), QString());
}

}  // namespace app

namespace app {

// Qt stacks siblings in the order of their parent's children list, with the last one on top. A
// larger index therefore means drawn above; Picture13 must be above the map even though it is not
// shown.
TEST_F(ShellFixture, PanelsStayAboveTheNationalMapWhenItIsRaised) {
  FloatingPanels panels(panelControls());
  panels.Wire();
  f_.Picture9.setVisible(true);
  f_.WebBrowser2.widget()->raise();  // the map shown over the image
  const QObjectList& stack = f_.children();
  const auto place = [&stack](platform::Control& c) { return stack.indexOf(c.widget()); };
  EXPECT_GT(place(f_.Picture9), place(f_.WebBrowser2));
  EXPECT_GT(place(f_.Picture13), place(f_.WebBrowser2));
  // Separators of the menu draw as lines only.
  EXPECT_EQ(f_.mnuSep096.Caption(), QStringLiteral("-"));
  EXPECT_TRUE(f_.mnuSep096.action()->text().isEmpty());
}

}  // namespace app
