/*
 * Holds the arithmetic behind zooming: the zoom steps, the zoom readout, the offset that keeps the
 * viewport's centre on the same image point, and the scroll bars' ranges, values and positions.
 */
#include "display/logic/zoom_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/logic/main_layout.h"
#include "platform/system/numbers.h"
#include "platform/system/twips.h"

namespace display {

Single ZoomOutStep(Single zoom, Single minZoom, Integer shift) {
  if (CtrlAlone(shift)) {
    const Single z = zoom - 1.0f;
    return z < 1.0f ? 1.0f : z;
  }
  // Steps are 0.1 up to zoom 3.0 and 0.2 above it, so 3.2 goes to 3.0 and 3.0 to 2.9; Ctrl alone
  // steps by 1, with a floor of 1.0.
  const Single step = zoom <= 3.0f ? 0.1f : 0.2f;
  const Single z = zoom - step;
  return z < minZoom ? minZoom : z;
}

Single ZoomInStep(Single zoom, Integer shift) {
  Single z;
  if (CtrlAlone(shift)) {
    z = zoom + 1.0f;
  } else {
    // Zooming in switches to 0.2 from 2.9, so 2.8 goes to 2.9 and 2.9 to 3.1, which zooming out
    // reverses.
    const Single step = zoom < 2.9f ? 0.1f : 0.2f;
    z = zoom + step;
  }
  return z > kMaxZoom ? kMaxZoom : z;
}

QString ZoomText(Single zoom) {
  // Rounds to tenths, half to even: 1.25 gives 12.5, then 12, and reads "1.2"; 2.0 reads "2" and
  // 0.5 reads ".5".
  const double tenths = platform::RoundHalfEven(static_cast<double>(zoom) * 10.0);
  if (!std::isfinite(tenths)) return QString();
  const auto k = static_cast<long long>(tenths);
  const long long whole = k / 10;
  const long long digit = k % 10;
  const QString sign = k < 0 ? QStringLiteral("-") : QString();
  const long long w = whole < 0 ? -whole : whole;
  const long long d = digit < 0 ? -digit : digit;
  if (d == 0) return sign + QString::number(w);
  return sign + (w == 0 ? QString() : QString::number(w)) + QLatin1Char('.') + QString::number(d);
}

CentreResult CentreOffset(const CentreInput& in) {
  CentreResult out;
  const Single vw = in.viewExtent;
  if (in.zoomOut && vw > in.zoomedExtent) return out;
  Single r = 0;
  const bool scrolled = in.zoomOut ? in.imagePos < 0 : in.imagePos <= 0;
  if (vw < in.imageExtent && scrolled) {
    // c is the view centre's distance from the image's leading edge, and r is the image size over
    // c, so the same point sits at zoomedExtent / r after the zoom.
    const Single c = -in.imagePos + vw / 2;
    if (c > 0) r = in.imageExtent / c;
  }
  Single t = 0;
  if (r > 0) {
    // For example, an image of 12000 at -3000 in a 6000 view gives c = 6000 and r = 2; at a zoomed
    // extent of 24000, t = 12000 - 3000 = 9000 twips, then rounded to whole pixels.
    t = in.zoomedExtent / r - vw / 2;
    t = static_cast<Single>(
            platform::RoundHalfEven(static_cast<double>(t / platform::TwipsPerPixel))) *
        platform::TwipsPerPixel;
  }
  // Offsets of one pixel or less are not set.
  if (t > platform::TwipsPerPixel) {
    const double px = platform::RoundHalfEven(static_cast<double>(t / platform::TwipsPerPixel));
    out.offset = px > std::numeric_limits<Long>::max() ? std::numeric_limits<Long>::max()
                                                       : static_cast<Long>(px);
  }
  // An r below 2 means the centre was past the image's middle.
  out.pastMiddle = in.zoomOut && r > 0 && r < 2;
  return out;
}

AxisBars ScrollAxis(Single imageExtent, Single viewportScaleExtent) {
  AxisBars bars;
  bars.reserve = app::ScrollReserve(imageExtent, viewportScaleExtent);
  const Single range = imageExtent - (viewportScaleExtent - bars.reserve);
  bars.range = range > 0 ? range : 0;
  return bars;
}

std::optional<Integer> TwipsToBarValue(Single twips) {
  const double px = platform::RoundHalfEven(static_cast<double>(twips) / platform::TwipsPerPixel);
  if (!std::isfinite(px) || px < std::numeric_limits<Integer>::min() ||
      px > std::numeric_limits<Integer>::max()) {
    return std::nullopt;
  }
  return static_cast<Integer>(px);
}

BarPlacement PlaceBars(Single psw, Single psh, Single hReserve, Single vReserve) {
  BarPlacement p;
  p.vScrollLeft = psw - vReserve;
  p.vScrollHeight = std::max<Single>(0, psh - hReserve - 15);
  p.hScrollTop = psh - hReserve;
  p.hScrollWidth = std::max<Single>(0, psw - vReserve - 15);
  p.cornerLeft = psw - hReserve;
  p.cornerTop = psh - vReserve;
  return p;
}

}  // namespace display
