#pragma once
// What the main window calls in the other subsystems, and what it forwards to them. Each
// subsystem fills in its part by deriving from its class here and handing Form1 the object
// (Form1::setDisplayServices ...); until then the defaults below do nothing visible.
#include <QString>

#include "platform/system/types.h"

namespace app {

// Loop, date-time stamps, zoom and legends.
class DisplayServices {
 public:
  virtual ~DisplayServices() = default;
  // Called in this order by everything that moves, sizes or refills the tab images.
  virtual void SetImageScrollBars() {}
  virtual void PlaceZoomImage(Integer /*KeepVert*/, Integer /*KeepHorz*/) {}
  // Places the stamp box and the readouts in a row over the image.
  virtual void LocTimeStmpImgTxtBox() {}
  virtual void LodTimStmpImg(const QString& /*ImmgFi*/, Integer /*Imiix*/, Integer /*Lodall*/) {}
  // A tab became the selected tab, by the user or by code.
  virtual void TabStrip1_Click() {}
  virtual void Timer4_Timer() {}  // loop tick
  // Cuts the colour scales of a legend file into the legend panel (frame 1's legend).
  virtual void ComposeLegendPanel(const QString& /*path*/) {}
  // Shows a legend file that carries a message in place of a legend in the legend window.
  virtual void LoadLegendImage(const QString& /*path*/, Integer /*n*/) {}
  // Stops the loop: a process start does this before it clears the tabs.
  virtual void StopLoop() {}
};

// The auto-refresh process, the browsers' pages and the connection.
class RetrievalServices {
 public:
  virtual ~RetrievalServices() = default;
  // The navigation state flags that ParkBrowsers clears before it parks the browsers.
  virtual void ClearNavigationFlags() {}
  virtual void Timer1_Timer() {}  // refresh trigger
  virtual void Timer2_Timer() {}  // count-down work of the one-second timer
  virtual void Timer3_Timer() {}  // download step
  virtual void Timer7_Timer() {}
  virtual void Timer8_Timer() {}
  virtual void Timer9_Timer() {}  // back-fill step
  // Pop-up menu entries of the connection.
  virtual void mnuIEnetOptions_Click() {}
  virtual void mnuInetConnect_Click() {}
  virtual void mnuAutoConnect_Click() {}
  virtual void mnuOffline_Click() {}
};

// Measurement clicks.
class GeoServices {
 public:
  virtual ~GeoServices() = default;
  virtual void ClearClicks() {}
  // At the main window's load: no measurement start point (EtaStartX = -1).
  virtual void ResetEtaStart() {}
  // At its first activation: EtaText = "Cleared".
  virtual void SetEtaTextCleared() {}
  // The loop image (Index = tab 1..20) and the click markers (Index = marker).
  virtual void Image1_MouseDown(Integer /*Index*/, Integer /*Button*/, Integer /*Shift*/,
                                Single /*X*/, Single /*Y*/) {}
  virtual void Image1_MouseMove(Integer /*Index*/, Integer /*Button*/, Integer /*Shift*/,
                                Single /*X*/, Single /*Y*/) {}
  virtual void Image2_MouseDown(Integer /*Index*/, Integer /*Button*/, Integer /*Shift*/,
                                Single /*X*/, Single /*Y*/) {}
  virtual void Image2_MouseMove(Integer /*Index*/, Integer /*Button*/, Integer /*Shift*/,
                                Single /*X*/, Single /*Y*/) {}
  // The readouts' right button and the "&Don't Zoom Markers" menu entry.
  virtual void Text1_MouseDown(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {}
  virtual void Text7_MouseDown(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {}
  virtual void mnuNaZoomMarks_Click() {}
};

// Image sets.
class SetsServices {
 public:
  virtual ~SetsServices() = default;
  virtual void ReloadImageSet() {}
  virtual void OpenSavedSet(const QString& /*SetPath*/, const QString& /*SetFile*/) {}
  virtual void WriteSetRecord() {}
  // The set shown now; written into the last-set fields at close.
  virtual QString CurrSetPath() const { return QString(); }
  virtual QString CurrSetFile() const { return QString(); }
  // The pop-up menu's set and frame entries.
  virtual void mnuReOpenCurrSet_Click() {}
  virtual void mnuOpenSetWind_Click() {}
  virtual void mnuSave_Click() {}
  virtual void mnuOpenSet_Click() {}
  virtual void mnuSaveSet_Click() {}
  virtual void mnuDeleteSet_Click() {}
  virtual void mnuDelete_Click() {}
  virtual void mnuReset_Click() {}
};

// The main window's own later parts: tooltips and clock, deferred actions, control frames,
// the pop-up menu and keys, the view toggles.
class FrameServices {
 public:
  virtual ~FrameServices() = default;
  virtual void F1ToolT() {}
  // The clock part of the one-second timer (after the count-down work).
  virtual void ClockTick() {}
  virtual void Timer6_Timer() {}  // deferred-action dispatcher
  virtual void ArrangeControlFrames() {}
  // The system colours (the application palette) changed.
  virtual void SysInfo1_SysColorsChanged() {}
  // Keys seen before the focused control (key preview).
  virtual void Form_KeyDown(Integer& /*KeyCode*/, Integer /*Shift*/) {}
  virtual void Form_KeyUp(Integer& /*KeyCode*/, Integer /*Shift*/) {}
  virtual void Form_KeyPress(Integer& /*KeyAscii*/) {}
  // A mouse-down on the window's own surface, (X, Y) twips of its client area.
  virtual void Form_MouseDown(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {}
};

}  // namespace app
