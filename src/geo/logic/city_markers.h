#pragma once
// The city overlay and the arithmetic of the city-marker window. The overlay is a 600 x 550
// picture in the loop frame's pixel grid: black is "no marker", every other pixel belongs to a
// marker. A marker is the picture of its text ("+" and the city name, white on black), copied
// into the overlay as a whole rectangle, its black background included.
//
// Positions on the map: latitude = WorldTopLat - y x WorldDegPerPixel, longitude = WorldLeftLon
// + x x WorldDegPerPixel (x, y in pixels of the 600 x 550 frame; one value for both axes).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "geo/logic/geodesy.h"
#include "platform/system/types.h"

namespace geo {

inline constexpr int kOverlayWidth = 600;
inline constexpr int kOverlayHeight = 550;

// The top-left corner of a marker's rectangle for a press at (X, Y) pixels: X and Y rounded to
// whole pixels (halves to even), minus 2 and 8 so that the "+" sits on the pressed point, each
// raised to 0 when negative (cut, not shifted).
QPoint MarkerOrigin(Single X, Single Y);

// Copies the whole marker picture into the overlay with its top-left corner at `origin`. What
// would lie beyond the overlay's right or bottom edge is left out (the overlay's edge pixels
// are not overwritten by the marker's further columns or rows).
void StampMarker(QImage& overlay, const QImage& marker, QPoint origin);

// Blacks out every overlay pixel of `area` that lies inside the overlay.
void EraseArea(QImage& overlay, const QRect& area);

// The outline box in pixels (fractions kept, as the pointer gives them).
struct OutlineBox {
  Single Left = 0;
  Single Top = 0;
  Single Width = 0;
  Single Height = 0;
};

// The outline between the press at `start` and the pointer: the rectangle that has the two
// points as opposite corners, whichever way the pointer went, with the pointer held inside the
// map (0 to width, 0 to height) when it leaves it.
OutlineBox OutlineBetween(Single startX, Single startY, Single X, Single Y,
                          int mapWidth = kOverlayWidth, int mapHeight = kOverlayHeight);

// The overlay pixels an outline covers: its left, top, width and height rounded to whole pixels
// (halves to even), clipped to the overlay.
QRect OutlinePixels(const OutlineBox& box);

// The world values that map a pixel of the frame to a position.
struct WorldGrid {
  Single TopLat = 0;
  Single LeftLon = 0;
  Single DegPerPixel = 0;
};

Single PixelLat(const WorldGrid& world, Single y);
Single PixelLon(const WorldGrid& world, Single x);

// The course heading from pixel point 1 to pixel point 2: 0 north, 90 east, ... rounded to a
// whole degree (halves to even; may be 360). -1 when the two positions coincide, ExactDeg then
// untouched; otherwise ExactDeg gets the unrounded heading.
Integer CityDistanceHeading(const WorldGrid& world, const DegAdjust& adjust, Single x1, Single y1,
                            Single x2, Single y2, double& ExactDeg);

// The distance readout: the distance in units rounded to one decimal (halves to even), a blank,
// the unit, two blanks, the heading (below 0 or above 359 read as 0), the degree sign, a blank
// and the heading's compass name: "12.3 mi  45° NE".
QString CityReadoutText(Single miles, Single unitFactor, const QString& unitAbbrev, Integer heading,
                        const QString& compassName);

}  // namespace geo
