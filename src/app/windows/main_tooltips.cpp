/*
 * Gathers the main window's tooltip-bearing controls into one table of references and writes every
 * tooltip text in a single pass. ToolTipControlsOf picks each control out of Form1Controls.
 * MainToolTips reads ToolTipsOff and the refresh process's running state only when F1ToolT runs,
 * so F1ToolT must be called again after either changes for the texts to follow. While tooltips are
 * off, each control listed here gets an empty text rather than keeping its old one.
 */
#include "app/windows/main_tooltips.h"

#include <utility>
#include <vector>

#include "app/form1_controls/form1_controls.h"

namespace app {

// The table holds references only, so the Form1Controls passed in must outlive every MainToolTips
// built from the result.
ToolTipControls ToolTipControlsOf(Form1Controls& f) {
  // Only element 0 of the Label12 array is taken, while frames, skipBoxes and homePages refer to
  // whole arrays indexed later.
  return {.frames = f.Frame1,
          .map = f.Command1,
          .layers = f.Command2,
          .menu = f.Command3,
          .legend = f.Command4,
          .files = f.Command5,
          .shutDownRestart = f.Command7,
          .pauseResume = f.Command9,
          .showHideControls = f.Command13,
          .runStop = f.Command18,
          .loopRock = f.Command19,
          .intervalDown = f.Command20,
          .intervalUp = f.Command21,
          .loopDelayDown = f.Command40,
          .loopDelayUp = f.Command41,
          .zoomOut = f.Command50,
          .zoomIn = f.Command51,
          .distance = f.Text1,
          .countDown = f.Text2,
          .stamp = f.Text3,
          .interval = f.Text4,
          .latLon = f.Text7,
          .loopDelay = f.Text11,
          .zoomFactor = f.Text12,
          .autoClickTab = f.Check1,
          .fitToImage = f.Check5,
          .statusBar = f.StatusBar1,
          .skipBoxes = f.Check4,
          .legendClose = f.Label5,
          .layersApply = f.Label8,
          .layerColor = f.Label12(0),
          .homePages = f.nImage1,
          .weatherPortal = f.nImage3};
}

void MainToolTips::F1ToolT() {
  // Any nonzero ToolTipsOff counts as off.
  const bool off = settings_.ToolTipsOff != 0;
  // Each text is a narrow literal widened as Latin-1; off gives a null QString, which clears the
  // tip.
  const auto tip = [off](platform::Control& control, const char* text) {
    control.setToolTipText(off ? QString() : QString::fromLatin1(text));
  };
  // Panels are 1-based and checked against PanelCount, so on a bar with 3 panels only the tips for
  // 1 and 2 are set and 4 and 5 are skipped.
  const auto panelTip = [this, off](int panel, const char* text) {
    if (panel <= c_.statusBar.PanelCount()) {
      c_.statusBar.Panels(panel).setToolTipText(off ? QString() : QString::fromLatin1(text));
    }
  };
  // Frame1 elements 1 to 3 must exist in the array.
  tip(c_.frames(1), "Refresh Controls (Right-Click to Move)");
  tip(c_.frames(2), "Zoom Controls (Right-Click to Move)");
  tip(c_.frames(3), "Loop Controls (Right-Click to Move)");
  tip(c_.map, "Show/Hide National Selector Map (Right-Click For Alternate Map Selector)");
  tip(c_.layers, "Show Menu With Image Layer Selections");
  tip(c_.menu, "Show Menu");
  tip(c_.legend, "Show Warnings And Radar DBZ Legends");
  tip(c_.files, "Show Latest 20 Date-Time Files List Window");
  // The refresh process marks itself running with True (-1), not 1.
  tip(c_.shutDownRestart,
      process_.ProcRunning == ProcRun::Running ? ToolTipShutDown : ToolTipRestart);
  tip(c_.pauseResume, "Pause/Resume Auto-Refreshes");
  tip(c_.showHideControls, "Show/Hide Controls");
  tip(c_.runStop, "Start/Stop Loop");
  tip(c_.loopRock, "Loop (just forward) or Rock (forward & backward)");
  tip(c_.intervalDown, "Decrease Auto-Refresh Interval");
  tip(c_.intervalUp, "Increase Auto-Refresh Interval");
  tip(c_.loopDelayDown, "Decrease Loop Delay");
  tip(c_.loopDelayUp, "Increase Loop Delay");
  tip(c_.zoomOut, "Zoom Image Smaller .1x (w/Ctrl Key 1x)");
  tip(c_.zoomIn, "Zoom Image Larger .1x (w/Ctrl Key 1x)");
  tip(c_.distance, "Distance, Speed, Heading, ETA (click image)(right-clk time format)");
  tip(c_.countDown, "Auto-Refresh Count Down (min:sec till refresh)");
  tip(c_.stamp, "Image Date-Time Stamp (right-click format)");
  tip(c_.interval, "Auto-Refresh Interval (min.)");
  tip(c_.latLon, "Lattitude - Longitude (right-click format)");
  tip(c_.loopDelay, "Loop Delay (ms, 1000 = 1 sec)");
  tip(c_.zoomFactor, "Zoom Factor");
  tip(c_.autoClickTab, "Auto-Click Tab When Auto-Refresh Loads Next Image");
  tip(c_.fitToImage, "Resize Window To Fit Image (within screen size)");
  // Panel 3 gets no tooltip from this method.
  panelTip(1, "Refresh Mode..Red=On, And Browser Messages");
  panelTip(2, "Progress Bar Applies To Browser Navs");
  panelTip(4, "Date-Time now (dbl-clk on/off) (right-clk format)");
  panelTip(5, "Click To Show/Hide NWS Graphics");
  // Only the first and last of the twenty skip boxes get a tip here; boxes 2 to 19 are left as
  // they are.
  tip(c_.skipBoxes(1), "Check To Skip An Image When Looping");
  tip(c_.skipBoxes(20), "Check To Skip An Image When Looping");
  tip(c_.legendClose, "Close");
  tip(c_.layersApply, "Save image layer settings, and apply.");
  tip(c_.layerColor, "Choose back color to use for radar images, when Topography is not selected");
  tip(c_.homePages(1), "Go to the NOAA Homepage");
  tip(c_.homePages(2), "Go to the NWS Homepage");
  tip(c_.weatherPortal, "Go to the NWS Homepage");
}

}  // namespace app
