/*
 * Tests the geodesy helpers: banded miles per degree of latitude, miles per degree of longitude
 * that shrink with the cosine, GeoDistance with its north and west parts and rounding to a tenth,
 * and FormatLatLon in decimal degrees or degrees, minutes and seconds. The fixture holds one
 * DegAdjust and passes it to every call, so a test changes the calibration by writing factors()
 * before calling.
 */
#include "geo/logic/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace geo {

namespace {

constexpr Single kNaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single kInf = std::numeric_limits<Single>::infinity();

class GeodesyTest : public ::testing::Test {
 protected:
  // The calibration factors the procedures are given.
  DegAdjust& factors() { return adjust_; }
  Single Lat(Single lat) const { return MilesPerDegLat(lat, adjust_.LatDegAdjust); }
  Single Lon(Single lat) const { return MilesPerDegLon(lat, adjust_.LonDegAdjust); }
  Single Distance(Single lat1, Single lon1, Single lat2, Single lon2, Single& north,
                  Single& west) const {
    return GeoDistance(lat1, lon1, lat2, lon2, north, west, adjust_);
  }

  // A LatDegAdjust under which one degree of latitude at 0 is exactly `miles` as a Single.
  void SetLatMilesAtEquator(Single miles) {
    // Starting from miles over 68.72, the factor is nudged one Single step at a time, at most 16
    // times, toward the target until the equator band gives exactly that many miles; the ASSERT
    // stops the test when no step gets there.
    Single adjust = static_cast<Single>(miles / 68.72);
    for (int i = 0; i < 16 && MilesPerDegLatWith(adjust) != miles; ++i) {
      adjust = std::nextafter(adjust, MilesPerDegLatWith(adjust) < miles ? 2.0f : 0.0f);
    }
    ASSERT_EQ(MilesPerDegLatWith(adjust), miles);
  }

 private:
  // At latitude 0 the band constant is 68.72, so the answer is 68.72 times the factor as a Single.
  Single MilesPerDegLatWith(Single adjust) {
    factors().LatDegAdjust = adjust;
    return Lat(0.0f);
  }

  DegAdjust adjust_;
};

}  // namespace

// Each latitude takes its band's constant times LatDegAdjust, and a limit belongs to the band
// above it (10 gives 68.76); above 90 and +inf give 0, while -inf falls in the lowest band.
TEST_F(GeodesyTest, MilesPerDegLatTakesTheBandOfTheLatitude) {
  const struct {
    Single lat;
    double constant;  // 0 = no band
  } cases[] = {
      {-45.0f, 68.72}, {0.0f, 68.72},   {9.999f, 68.72}, {10.0f, 68.76},  {19.99f, 68.76},
      {20.0f, 68.835}, {35.0f, 68.935}, {40.0f, 69.055}, {49.9f, 69.055}, {50.0f, 69.175},
      {60.0f, 69.275}, {70.0f, 69.35},  {80.0f, 69.39},  {90.0f, 69.39},  {90.001f, 0.0},
      {-kInf, 68.72},  {kInf, 0.0},
  };
  for (const Single adjust : {1.0f, 1.25f, 0.0001f}) {
    factors().LatDegAdjust = adjust;
    for (const auto& c : cases) {
      EXPECT_EQ(Lat(c.lat), static_cast<Single>(c.constant * adjust))
          << "lat " << c.lat << " adjust " << adjust;
    }
  }
}

TEST_F(GeodesyTest, MilesPerDegLatAnswersItsFallbackAfterAFailure) {
  factors().LatDegAdjust = 2.0f;
  // Not-a-number takes the fallback 69.0549 times the factor.
  EXPECT_EQ(Lat(kNaN), static_cast<Single>(69.0549 * 2.0));
  // The band product overflows a Single, and so does the fallback: no finite answer.
  factors().LatDegAdjust = std::numeric_limits<Single>::max();
  EXPECT_FALSE(std::isfinite(Lat(45.0f)));
}

// The answer is 69.0548 times the cosine times LonDegAdjust, the same north and south; 90 and
// beyond give 0, and non-finite latitudes or an overflowing product give 60.
TEST_F(GeodesyTest, MilesPerDegLonShrinksWithTheCosine) {
  const struct {
    Single lat;
    Single adjust;
    double expected;
    double tolerance;
  } cases[] = {
      {0.0f, 1.0f, 69.0548f, 0},    {0.0f, 2.0f, 2.0 * 69.0548f, 0},
      {60.0f, 1.0f, 34.5274, 1e-3}, {-60.0f, 1.0f, 34.5274, 1e-3},
      {40.0f, 1.0f, 52.8992, 1e-3}, {89.99f, 1.0f, 0.01205, 1e-4},
      {90.0f, 1.0f, 0.0, 0},        {120.0f, 1.0f, 0.0, 0},
      {kNaN, 1.0f, 60.0, 0},        {kInf, 1.0f, 60.0, 0},
      {-kInf, 1.0f, 60.0, 0},       {10.0f, std::numeric_limits<Single>::max(), 60.0, 0},
  };
  for (const auto& c : cases) {
    factors().LonDegAdjust = c.adjust;
    EXPECT_NEAR(Lon(c.lat), c.expected, c.tolerance) << "lat " << c.lat;
  }
  factors().LonDegAdjust = 1.0f;
  EXPECT_EQ(Lon(-60.0f), Lon(60.0f));
}

// North is positive when the second point lies north and west is positive when it lies west; a
// step south from 40 uses the mean of the 35 and 40 band constants, while the step north stays in
// the 40 band.
TEST_F(GeodesyTest, GeoDistanceGivesTheDistanceAndItsParts) {
  const Single lon40 = Lon(40.0f);
  const struct {
    Single lat1, lon1, lat2, lon2;
    double distance, north, west;
  } cases[] = {
      {40, -100, 40, -100, 0.0, 0.0, 0.0},
      {40, -100, 40, -101, 52.9, 0.0, lon40},  // west of point 1
      {40, -100, 40, -99, 52.9, 0.0, -lon40},  // east
      {40, -100, 41, -100, 69.1, 69.055f, 0.0},
      {40, -100, 39, -100, 69.0, -static_cast<Single>((68.935 + 69.055) / 2), 0.0},
  };
  for (const auto& c : cases) {
    Single north = 99;
    Single west = 99;
    EXPECT_FLOAT_EQ(Distance(c.lat1, c.lon1, c.lat2, c.lon2, north, west), c.distance)
        << c.lat2 << "," << c.lon2;
    EXPECT_FLOAT_EQ(north, c.north);
    EXPECT_FLOAT_EQ(west, c.west);
  }
}

// Each factor is tuned so one degree at the equator is exactly trueMiles, which then comes back as
// the north part and, rounded, as the distance.
TEST_F(GeodesyTest, GeoDistanceRoundsToTheTenthThroughASingle) {
  const struct {
    Single trueMiles;
    Single answer;
  } cases[] = {
      {12.34f, 12.3f},
      {12.36f, 12.4f},
      {12.25f, 12.3f},  // halves up
      // 1.15 is 1.1499999762 as a Single; (D + 0.05) x 10 stored as a Single is 12 exactly, so
      // the answer is 1.2 (carried in double precision it would be cut to 1.1).
      {1.15f, 1.2f},
  };
  for (const auto& c : cases) {
    SetLatMilesAtEquator(c.trueMiles);
    Single north = 0;
    Single west = 0;
    EXPECT_EQ(Distance(0.0f, 0.0f, 1.0f, 0.0f, north, west), c.answer) << c.trueMiles;
    EXPECT_EQ(north, c.trueMiles);
  }
}

// A failure answers -1 and never writes WestPart; NorthPart is written only when the latitudes
// went through and the longitudes failed.
TEST_F(GeodesyTest, GeoDistanceAnswersMinusOneAfterAFailure) {
  const Single huge = std::numeric_limits<Single>::max();
  const struct {
    Single lat1, lon1, lat2, lon2;
    bool northStored;  // the failure came after NorthPart was stored
  } cases[] = {
      {40, kNaN, 40, -100, true},
      {40, huge, 40, -huge, true},  // the longitude difference overflows
      {huge, 0, -huge, 0, false},   // the latitude difference overflows
      {kNaN, -100, 40, -100, false},
  };
  for (const auto& c : cases) {
    Single north = 7;
    Single west = 8;
    EXPECT_EQ(Distance(c.lat1, c.lon1, c.lat2, c.lon2, north, west), -1.0f);
    EXPECT_EQ(west, 8.0f) << "WestPart keeps its value";
    EXPECT_EQ(north == 7.0f, !c.northStored);
  }
}

// Format 0 gives up to three decimals, rounded; formats 1 and 2 give degrees, minutes and seconds,
// with a carry when the seconds round up to a minute; a value that rounds to zero shows no sign
// and reads E, and a not-a-number or infinite input gives an empty string.
TEST_F(GeodesyTest, FormatLatLonWritesDecimalDegreesAndDegreesMinutesSeconds) {
  const QString d = QString(QChar(kDegreeSign));
  const struct {
    Single lat, lon;
    Integer format;
    QString text;
  } cases[] = {
      {47.6f, -122.3f, 0, "47.6" + d + " N Lat  122.3" + d + " W Lon"},
      {47.6f, -122.3f, 1, "47" + d + " 36' 0\" N Lat  122" + d + " 18' 0\" W Lon"},
      {47.6f, -122.3f, 2, "47" + d + " 36' 0\" N Lat  122" + d + " 18' 0\" W Lon"},
      {35.1234f, 0.0f, 0, "35.123" + d + " N Lat  0" + d + " E Lon"},
      {45.1235f, 10.0f, 0, "45.124" + d + " N Lat  10" + d + " E Lon"},
      // Rounds to 0: no minus sign and the eastern hemisphere.
      {35.0f, -0.0004f, 0, "35" + d + " N Lat  0" + d + " E Lon"},
      {-0.0f, -0.0f, 0, "0" + d + " N Lat  0" + d + " E Lon"},
      {-0.0f, -0.0f, 1, "0" + d + " 0' 0\" N Lat  0" + d + " 0' 0\" E Lon"},
      {30.5f, 97.75f, 1, "30" + d + " 30' 0\" N Lat  97" + d + " 45' 0\" E Lon"},
      // 59.6 seconds round to a whole minute, which carries; 60 never shows.
      {10.999889f, -100.99989f, 1, "11" + d + " 0' 0\" N Lat  101" + d + " 0' 0\" W Lon"},
      {47.99999f, -100.0f, 1, "48" + d + " 0' 0\" N Lat  100" + d + " 0' 0\" W Lon"},
      {47.5163f, -100.0f, 1, "47" + d + " 30' 59\" N Lat  100" + d + " 0' 0\" W Lon"},
      // The south still reads "N Lat", with negative numbers.
      {-33.5f, 151.25f, 1, "-33" + d + " -30' 0\" N Lat  151" + d + " 15' 0\" E Lon"},
      {-33.5f, 151.25f, 0, "-33.5" + d + " N Lat  151.25" + d + " E Lon"},
      {-47.99999f, 0.0f, 1, "-48" + d + " 0' 0\" N Lat  0" + d + " 0' 0\" E Lon"},
      {kNaN, 0.0f, 0, ""},
      {0.0f, kInf, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLatLon(c.lat, c.lon, c.format), c.text) << c.lat << " " << c.lon;
  }
}

}  // namespace geo
