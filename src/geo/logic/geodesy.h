#pragma once
// Distances and position text on a local flat-earth model: a degree of latitude has a fixed
// length per ten-degree band, a degree of longitude shrinks with the cosine of the latitude, and
// both are multiplied by the user's calibration factors LatDegAdjust and LonDegAdjust (the
// settings' working copies, passed in by the caller). Angles are decimal degrees, north and east
// positive; distances are statute miles. Values are stored in single precision where the program's
// sequence stores them, so that results match to the last bit.
//
// Nothing here throws: an arithmetic failure (a value that is not a number, or one too large for
// a Single) gives each procedure's fixed answer.
#include <QString>

#include "platform/system/types.h"

namespace geo {

// The user's calibration factors of the two scales (Settings.LatDegAdjust, LonDegAdjust).
struct DegAdjust {
  Single LatDegAdjust = 1.0f;
  Single LonDegAdjust = 1.0f;
};

// Miles per degree of latitude at Lat, by band (68.72 below 10 degrees ... 69.39 from 80 to 90,
// 90 included) times LatDegAdjust; 0 above 90. After a failure 69.0549 x LatDegAdjust; when even
// that is not a finite Single the answer is not finite, and callers treat it as their failure.
Single MilesPerDegLat(Single Lat, Single LatDegAdjust);

// cos(Lat) x 69.0548 x LonDegAdjust; 0 from 90 degrees up. 60 after a failure.
Single MilesPerDegLon(Single Lat, Single LonDegAdjust);

// Distance from point 1 to point 2 to the nearest tenth of a mile (halves up). NorthPart is
// positive when point 2 lies north of point 1, WestPart when it lies west. After a failure the
// answer is -1 and the out values keep what was stored in them before the failure.
Single GeoDistance(Single Lat1, Single Lon1, Single Lat2, Single Lon2, Single& NorthPart,
                   Single& WestPart, const DegAdjust& adjust);

// The degree sign of the readouts (character 176 of Windows-1252).
inline constexpr char16_t kDegreeSign = u'\u00B0';

// A position as readout text. Format 0: decimal degrees to three decimals,
// "47.6° N Lat  122.3° W Lon"; any other Format: degrees, minutes and whole seconds,
// "47° 36' 0\" N Lat  122° 18' 0\" W Lon". The latitude always reads " N Lat  " (negative
// numbers in the south); the longitude's hemisphere follows its sign. Seconds are rounded on
// the whole number of seconds and carried, so 60 seconds or 60 minutes never show. Empty for a
// position that is not finite.
QString FormatLatLon(Single Lat, Single Lon, Integer Format);

// A number as the readouts write it: at most seven significant digits, no trailing zeros, a
// point as separator, and never "-0".
QString ReadoutNumber(double value);

}  // namespace geo
