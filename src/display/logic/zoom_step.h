#pragma once
// The arithmetic of the zoom buttons and the scroll bars, without controls. Lengths are twips
// (15 to a pixel) as Single; scroll values and maxima are pixels. The zoom factor, its steps
// and limits are single-precision values, and every step is rounded to single precision, so a
// long run of steps drifts from the decimal values exactly as the factor box shows it.
#include <QString>

#include <optional>

#include "platform/system/types.h"

namespace display {

inline constexpr Single kMaxZoom = 5.0f;

// Shift state of exactly 2: Ctrl alone.
inline constexpr bool CtrlAlone(Integer shift) { return shift == 2; }

// One step of the smaller button (Command50): Ctrl takes 1.0 off and stops at 1.0 whatever
// minZoom is; the plain step is 0.1 up to 3.0 and 0.2 above, and stops at minZoom.
Single ZoomOutStep(Single zoom, Single minZoom, Integer shift);
// One step of the larger button (Command51): Ctrl adds 1.0; the plain step is 0.1 below 2.9
// and 0.2 from there; never above 5.0.
Single ZoomInStep(Single zoom, Integer shift);

// The factor as the zoom box shows it: one decimal (half to even), no trailing zeros, no
// leading zero below 1 ("1", "1.1", "2.5", ".6").
QString ZoomText(Single zoom);

// The new scroll offset on one axis that keeps the image point under the middle of the
// viewport there after a step. All inputs are taken before the step except zoomedExtent.
struct CentreInput {
  bool zoomOut = false;
  Single viewExtent = 0;    // VW: the viewport's inner extent less this axis's bar reserve
  Single imageExtent = 0;   // Image1(1).Width (Height) before the step
  Single imagePos = 0;      // Image1(1).Left (Top) before the step, 0 or negative
  Single zoomedExtent = 0;  // the extent after the step
};
struct CentreResult {
  Long offset = 0;          // pixels; 0 puts the image edge at the viewport edge
  bool pastMiddle = false;  // zoom-out only: the viewport's middle lay beyond the image's
};
CentreResult CentreOffset(const CentreInput& in);

// SetImageScrollBars on one axis: the bar reserve by the one reserve rule of the layout, and
// the range (twips the image overflows the viewport; 0 = no bar).
struct AxisBars {
  Single reserve = 0;
  Single range = 0;
};
AxisBars ScrollAxis(Single imageExtent, Single viewportScaleExtent);

// A scroll value or maximum from twips: the pixel count rounded half to even; nothing when it
// does not fit the bar's 16-bit value.
std::optional<Integer> TwipsToBarValue(Single twips);

// Where the layout puts the bars and the corner square after a zoom step.
struct BarPlacement {
  Single vScrollLeft = 0;
  Single vScrollHeight = 0;
  Single hScrollTop = 0;
  Single hScrollWidth = 0;
  Single cornerLeft = 0;
  Single cornerTop = 0;
};
BarPlacement PlaceBars(Single psw, Single psh, Single hReserve, Single vReserve);

}  // namespace display
