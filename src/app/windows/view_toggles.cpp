/*
 * Handles the main window's view toggles. Each handler changes Settings, Form1State or controls,
 * then lays the window out through the hooks, which do nothing when unset. CtrlPanelShift and
 * StatusBarShift in Form1State tell the layout how much room the collapsed panel and the hidden
 * status bar free.
 */
#include "app/windows/view_toggles.h"

#include "app/form1_controls/form1_controls.h"
#include "platform/forms/keys.h"

namespace app {

namespace {
constexpr Single CollapsedTop = -570;  // only the 105-twip bar of the panel stays in view
// SidePaneWidth when the side pane is shown.
constexpr Single ShownSidePane = 1770;
constexpr Single StatusBarHeight = 270;
}  // namespace

void ViewToggles::arrange() {
  if (hooks_.ArrangeControls) hooks_.ArrangeControls();
}
void ViewToggles::fit() {
  if (hooks_.FitFormToImage) hooks_.FitFormToImage();
}

void ViewToggles::Command13_MouseDown(Integer Button) {
  if (Button != 1) return;
  platform::PictureBox& panel = c_.controlPanel;
  // A panel whose Top is neither 0 nor -570 is not moved, but the shifts and layout below still
  // run.
  if (panel.Top() == 0) {
    panel.setTop(CollapsedTop);
  } else if (panel.Top() == CollapsedTop) {
    panel.setTop(0);
  }
  c_.showHideBar.setWidth(panel.Width() - 30);
  // 570 while collapsed, 0 while shown.
  form1_.CtrlPanelShift = -panel.Top();
  // Collapsing hides the status and progress bars together.
  if (form1_.CtrlPanelShift == -CollapsedTop && c_.statusBar.Visible()) {
    c_.statusBar.setVisible(false);
    c_.progressBar.setVisible(false);
    form1_.StatusBarShift = StatusBarHeight;
  }
  // Expanding brings back only the status bar, and only if the menu has not hidden it.
  if (form1_.CtrlPanelShift == 0 && settings_.StatusBarHidden == 0 && !c_.statusBar.Visible()) {
    c_.statusBar.setVisible(true);
    form1_.StatusBarShift = 0;
  }
  arrange();
  if (c_.fitToImage.Value() == 1) fit();
}

void ViewToggles::Check1_Click() { settings_.AutoClickTab = c_.autoClickTab.Value(); }

// The window is fitted before FitToImage is stored.
void ViewToggles::Check5_Click() {
  if (c_.fitToImage.Value() == 1) fit();
  settings_.FitToImage = c_.fitToImage.Value();
}

void ViewToggles::Check1_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == platform::vbKeyReturn) {
    c_.autoClickTab.setValue(c_.autoClickTab.Value() == 1 ? 0 : 1);
  }
}

void ViewToggles::Check5_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == platform::vbKeyReturn) {
    c_.fitToImage.setValue(c_.fitToImage.Value() == 1 ? 0 : 1);
  }
}

void ViewToggles::mnuShowNWSGraphics_Click() {
  // Widths above 1500 count as shown: 1770 becomes 0, and any width up to 1500 becomes 1770.
  if (settings_.SidePaneWidth > 1500) {
    c_.sidePaneItem.setChecked(false);
    settings_.SidePaneWidth = 0;
  } else {
    c_.sidePaneItem.setChecked(true);
    settings_.SidePaneWidth = ShownSidePane;
  }
  if (c_.fitToImage.Value() == 1) fit();
  // Laid out at once rather than through a width nudge, whose two resize events the window
  // system may fold into none.
  arrange();
  // The pane is set visible in both branches.
  c_.sidePane.setVisible(true);
}

void ViewToggles::StatusBar1_PanelClick(int panel) {
  if (panel == PanelGraphics) mnuShowNWSGraphics_Click();
}

void ViewToggles::mnuStatusBar_Click() {
  // The item's check mark is the current state, which the branches flip.
  if (c_.statusBarItem.Checked()) {
    settings_.StatusBarHidden = 1;
    c_.statusBar.setVisible(false);
    c_.progressBar.setVisible(false);
    // 270 twips are freed for the layout.
    form1_.StatusBarShift = StatusBarHeight;
    c_.statusBarItem.setChecked(false);
  } else {
    settings_.StatusBarHidden = 0;
    c_.statusBar.setVisible(true);
    form1_.StatusBarShift = 0;
    c_.statusBarItem.setChecked(true);
  }
  arrange();
}

}  // namespace app
