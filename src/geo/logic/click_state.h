#pragma once
// The measurement clicks' shared state and the small procedures over it: the compass heading of
// two points on the shown image, how two headings relate, the eight-point name of a heading, the
// ends of a measuring line drawn across the visible image, and the size of markers by zoom.
#include <QString>

#include "app/state/geo_state.h"
#include "geo/logic/geodesy.h"
#include "platform/system/types.h"

namespace geo {

// What the live distance readout of a pointer move measures from.
enum class DistStart : Integer {
  None = 0,
  EtaStart = 1,  // the start click of an ETA method
  Ctrl = 2,      // the first click of a Ctrl measurement
};

// The three ETA methods, by the stored EtaMethod value.
enum class EtaMethodKind : Integer { OneClick = 0, TwoClick = 1, Continuous = 2 };

struct ClickState {
  DistStart DistStartSet = DistStart::None;  // live distance of an ETA method's start
  Single DistStartX = 0, DistStartY = 0;
  Single DistStartLat = 0, DistStartLon = 0;

  // The Ctrl measurement keeps its own start, so that it never disturbs an ETA in progress.
  Integer CtrlDistActive = 0;
  Single CtrlStartX = 0, CtrlStartY = 0;
  Single CtrlStartLat = 0, CtrlStartLon = 0;

  Single EtaStartX = -1;  // -1: no start click
  Single EtaStartY = 0;
  Integer EtaHeading = -1;  // -1: none
  Single EtaStartLat = 0, EtaStartLon = 0;
  Integer EtaStartTab = 0;  // 0: none, or its frame has no usable time
  Date EtaStartTime = 0;    // UTC
  Date EtaEndTime = 0;      // UTC
  Single EtaSpeed = 0;      // units per hour; 0: none measured
  Single MarkerScale = 1;
  Single SpeedEndX = 0, SpeedEndY = 0;
  Single SpeedEndLat = 0, SpeedEndLon = 0;

  // The last ETA shown, in UTC (converted to local time only for display), and its speed text;
  // "Cleared" when there is none.
  Date EtaTimeUtc = 0;
  QString EtaText = QStringLiteral("Cleared");
};

inline const QString kClearedText = QStringLiteral("Cleared");

// Forgets every click in progress (the readouts and markers are the caller's).
void ClearClickState(ClickState& state);

// The view the clicks are mapped through: the geo-reference and the zoom of the shown image.
struct ClickView {
  const app::GeoState& geo;
  Single Zoom = 1;
  DegAdjust Adjust;  // the user's calibration of the distances
};

// Heading 0..359 of point 2 seen from point 1 (twips over the shown image), or -1 when the two
// positions coincide or cannot be computed. ExactDeg gets the unrounded heading, 0 up to below
// 360, and is left alone on -1.
Integer ComputeBearing(const ClickView& view, Single X1, Single Y1, Single X2, Single Y2,
                       double& ExactDeg);

// +1 when H2 lies strictly within 30 degrees of H1, -1 when strictly within 30 degrees of its
// reverse, else 0 (a negative H2 never matches).
Single CompareHeadings(Integer H1, Integer H2);

// "N", "NE", ... "NW" by the half-way points rounded half to even (22, 68, 112, 158, 202, 248,
// 292, 338); empty from 360 up.
QString DirectNSEW(Integer Crse);

struct LineEnds {
  Single X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The ends of a line through two points of the viewport (viewport twips, SW x SH visible) that
// runs from edge to edge; Heading picks the slant.
LineEnds TrackLineEnds(Single x1, Single y1, Single x2, Single y2, Single SW, Single SH,
                       double Heading);

// The size factor of markers and lines at a zoom: 1 while ZoomMarks is 1, else by zoom and by
// whether the long-range product is shown.
Single MarkerScaleFor(Single Zoom, Integer ZoomMarks, Integer ViewIsN0Z);

// A line's border width for a marker scale (half to even, at least 1).
Integer LineWidthFor(Single MarkerScale);

}  // namespace geo
