#pragma once
// The main window's layout as pure geometry: ArrangeControls computes where every region and
// control group of Form1 goes from the client size and a few state values, without widgets.
// All measures are twips (15 to a pixel) as Single. The window binds the result one way: it
// applies each set value of a Placement to the control of the same name and leaves the unset
// ones as they are, then calls SetImageScrollBars, PlaceZoomImage(0, 0) and
// LocTimeStmpImgTxtBox in that order.
//
// A size that would come out negative in a window too small for the layout is 0.
#include <optional>

#include "platform/system/types.h"

namespace app {

// What the layout sets on one control; an unset value stays as the control has it.
struct Placement {
  std::optional<Single> Left;
  std::optional<Single> Top;
  std::optional<Single> Width;
  std::optional<Single> Height;
  std::optional<bool> Visible;
};

// Top-left corner of a floating panel in the client area.
struct PanelPosition {
  Single Left = 0;
  Single Top = 0;
};

// The floating panels' own sizes (Width x Height).
inline constexpr Single Picture9Width = 2235;  // legend panel
inline constexpr Single Picture9Height = 4860;
inline constexpr Single Picture10Width = 2175;  // layer panel
inline constexpr Single Picture10Height = 3495;
inline constexpr Single Picture13Width = 3060;  // alternate selector panel
inline constexpr Single Picture13Height = 2190;

// Width of a scroll bar and of the corner square; also the reserve of a needed bar.
inline constexpr Single ScrollBarReserve = 240;

// The note box (Text5) lies this far inside its group (Frame6) at each side; the group is shown
// only from NoteFrameMinWidth on, where the box has room for "Navigating" at 8 points.
inline constexpr Single NoteBoxInset = 45;
inline constexpr Single NoteFrameMinWidth = 870;

struct LayoutInput {
  Single ScaleWidth = 0;        // Form1.ScaleWidth: the client width
  Single ScaleHeight = 0;       // Form1.ScaleHeight: the client height
  Single CtrlPanelShift = 0;    // 570 while the control panel is collapsed
  Single StatusBarShift = 0;    // 270 while the status bar is hidden
  Single SidePaneWidth = 1770;  // 0 while the side pane is off
  Single ThemePad = 0;          // 15 while a visual theme is active
  Integer StampBoxHidden = 0;   // non-zero hides the date-time shift buttons
  Single Zoom = 1;
  Single ImageBaseWidth = 9000;  // the displayed image at zoom 1.0
  Single ImageBaseHeight = 9000;
  Integer MapParked = 0;  // 0: the national map lies over the viewport

  // Geometry the layout reads but never changes.
  Single Picture3Left = 45;   // main pane in the form
  Single Picture4Left = 105;  // viewport in the main pane
  Single Picture4Top = 750;
  Single Picture4Border = 60;  // Picture4.Width - ScaleWidth (and Height - ScaleHeight)
  Single Picture12Border = 0;  // Picture12.Height - ScaleHeight
  Single Frame6Width = 1530;   // Frame6's current width (Text5 follows it while Frame6 is hidden)
  Single nImage2Height = 0;    // the side pane's pictures centred down the pane
  Single nImage4Height = 0;
  PanelPosition Picture9{6900, 1560};  // the floating panels where they are now
  PanelPosition Picture10{3495, 2850};
  PanelPosition Picture13{0, 0};
};

struct MainLayout {
  Placement Picture1;     // control panel along the top (Left, Top, Width)
  Placement Picture3;     // main pane (Top, Width, Height)
  Placement TabStrip1;    // image tabs filling the main pane (Width, Height)
  Placement Picture4;     // image viewport inside Picture3 (Width, Height)
  Placement Frame4;       // "Misc." group in Picture1 (Width)
  Placement Picture15;    // strip inside Frame4 with the Layers/Legend/Files/Map buttons (Width)
  Placement Command4;     // "Legend" button in Picture15 (Visible)
  Placement Command5;     // "Files" button in Picture15 (Left)
  Placement Command1;     // "Map" button in Picture15 (Left)
  Placement Frame6;       // group holding the note box, in Picture1 (Visible, Width)
  Placement Text5;        // note box in Frame6 (Width)
  Placement Picture12;    // side pane at the right of the form (Left, Top, Height)
  Placement nImage1_0;    // nImage1(0) in Picture12 (Height)
  Placement nImage1_2;    // nImage1(2) in Picture12 (Top)
  Placement nImage3;      // in Picture12 (Top)
  Placement nImage2;      // in Picture12 (Visible; Top only when centring leaves room)
  Placement nImage4;      // site-title picture in Picture12 (Visible; Top: centred, >= 0)
  Placement WebBrowser1;  // browser working out of sight, right of the window (Left)
  Placement WebBrowser3;  // the same (Left)
  Placement WebBrowser2;  // national-map browser: over the viewport or parked (all four)
  Placement VScroll1;     // vertical scroll bar in Picture4 (Left, Height)
  Placement HScroll1;     // horizontal scroll bar in Picture4 (Top, Width)
  Placement Picture5;     // corner square between the bars in Picture4 (Left, Top)
  Placement Picture9;     // floating legend panel (Left, Top)
  Placement Picture10;    // floating layer panel (Left, Top)
  Placement Picture13;    // floating alternate selector panel (Left, Top)
  Placement Command13;    // collapse bar at the bottom of Picture1 (Width)
  Placement Command30;    // date-time "-" in Picture3 (Visible; Left when shown)
  Placement Command31;    // date-time "+" in Picture3 (Visible; Left when shown)
  Placement Command60;    // previous-frame "<" in Picture3 (Visible; Left when shown)
  Placement Command61;    // next-frame ">" in Picture3 (Visible; Left when shown)
  Placement Check1;       // "click" auto-click box in Picture3 (Visible; Left when shown)

  // The layout fields the window keeps.
  Single HScrollReserve = 0;
  Single VScrollReserve = 0;
  Integer MapParked = 0;  // 0 or 1
};

// Lays out the whole window.
MainLayout ArrangeControls(const LayoutInput& in);

// The reserve for one scroll bar: 240 when the zoomed image is more than one pixel (15 twips)
// larger than the viewport's inner size, else 0. The one rule for the layout and the zoom code,
// so that both agree at exactly the threshold.
Single ScrollReserve(Single zoomedExtent, Single viewportScaleExtent);

// A floating panel of the given size moved as far as needed to lie inside a client area of
// clientWidth x clientHeight. When the client area is smaller than the panel, the left and top
// edges win, so that the title (drag handle) and the close label along its top stay reachable.
PanelPosition ClampPanel(PanelPosition position, Single panelWidth, Single panelHeight,
                         Single clientWidth, Single clientHeight);

// The status bar along the bottom of the client area, and the progress bar laid over it.
struct StatusBarLayout {
  Placement StatusBar1;    // aligned to the bottom: Left, Top, Width, Height
  Single Panel1Width = 0;  // StatusBar1's panel 1
  Placement ProgressBar1;  // Left, Top
};
StatusBarLayout ArrangeStatusBar(Single scaleWidth, Single scaleHeight);

}  // namespace app
