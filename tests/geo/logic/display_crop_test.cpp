/*
 * Tests the display sizing: ComputeDisplayCrop turns miles per pixel into a rectangle of the 600
 * by 550 image, a display size and a surface size, N0ZViewScale picks twips per mile by top
 * latitude, ComposePixelScales measures miles per pixel or falls back, and ComputeViewValues maps
 * the shown part back to latitude and longitude. Every case uses Custom to build its CropInput.
 */
#include "geo/logic/display_crop.h"

#include <gtest/gtest.h>

#include <limits>

namespace geo {

namespace {

// Custom turns custom image sizes on; viewScale is the N0Z twips per mile and viewScaleRef the
// short-range one, 31.1 by default.
CropInput Custom(Single x, Single y, bool isN0Z = false, Single viewScale = 0,
                 Single viewScaleRef = 31.1f) {
  CropInput in;
  in.CustomImageSizes = true;
  in.IsN0Z = isN0Z;
  in.scales = {x, y};
  in.ViewScale = viewScale;
  in.ViewScaleRef = viewScaleRef;
  return in;
}

}  // namespace

TEST(ComputeDisplayCrop, CentresAtMostTheLimitAndNeverTallerThanWide) {
  CropInput off = Custom(0.58f, 0.76f);
  off.CustomImageSizes = false;
  const struct {
    const char* name;
    CropInput in;
    Long x, y, w, h, destW, destH;
    Single surfaceW, surfaceH;
  } cases[] = {
      {"option off", off, 0, 0, 600, 550, 600, 550, 9000, 8250},
      // W = 348 and H = 418 miles: both cut to 300.
      {"both cut", Custom(0.58f, 0.76f), 41, 78, 517, 395, 622, 622, 9330, 9330},
      // W = 240 is not cut; H = 275 is cut to the 240 across.
      {"height cut to the width", Custom(0.4f, 0.5f), 0, 35, 600, 480, 498, 498, 7464, 7464},
      {"neither cut", Custom(0.3f, 0.3f), 0, 0, 600, 550, 373, 342, 5598, 5131.5f},
      // "N0Z" cuts at 600 miles and uses its own twips per mile.
      {"N0Z", Custom(1.2f, 1.3f, true, 20), 50, 44, 500, 462, 800, 800, 12000, 12000},
      {"N0Z not cut", Custom(0.9f, 0.9f, true, 26), 0, 0, 600, 550, 936, 858, 14040, 12870},
      // 137.5 display pixels: halves go to the even neighbour.
      {"half to even", Custom(0.25f, 0.25f, false, 0, 15), 0, 0, 600, 550, 150, 138, 2250, 2062.5f},
  };
  for (const auto& c : cases) {
    const auto crop = ComputeDisplayCrop(c.in);
    ASSERT_TRUE(crop) << c.name;
    EXPECT_EQ(crop->CropSrcX, c.x) << c.name;
    EXPECT_EQ(crop->CropSrcY, c.y) << c.name;
    EXPECT_EQ(crop->CropSrcW, c.w) << c.name;
    EXPECT_EQ(crop->CropSrcH, c.h) << c.name;
    EXPECT_EQ(crop->CropDestW, c.destW) << c.name;
    EXPECT_EQ(crop->CropDestH, c.destH) << c.name;
    EXPECT_FLOAT_EQ(crop->SurfaceWidth, c.surfaceW) << c.name;
    EXPECT_FLOAT_EQ(crop->SurfaceHeight, c.surfaceH) << c.name;
  }
}

// Each refusal returns no crop and writes a reason when a reason pointer is given.
TEST(ComputeDisplayCrop, RefusesScalesThatGiveNoPicture) {
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  const struct {
    const char* name;
    CropInput in;
  } cases[] = {
      {"zero", Custom(0, 0.5f)},
      {"negative", Custom(0.5f, -1)},
      {"not a number", Custom(nan, 0.5f)},
      {"below a display pixel", Custom(1e-6f, 1e-6f)},
      {"cut to nothing", Custom(1e30f, 0.5f)},
  };
  for (const auto& c : cases) {
    QString reason;
    EXPECT_FALSE(ComputeDisplayCrop(c.in, &reason)) << c.name;
    EXPECT_FALSE(reason.isEmpty()) << c.name;
  }
}

TEST(N0ZViewScale, FollowsTheTopLatitudeBands) {
  const struct {
    Single topLat;
    Single scale;
  } cases[] = {
      {70, 40},    {60.01f, 40}, {60, 26}, {48.81f, 26}, {48.8f, 23}, {42.41f, 23},
      {42.4f, 20}, {32.01f, 20}, {32, 17}, {0, 17},      {-10, 17},
  };
  for (const auto& c : cases) EXPECT_EQ(N0ZViewScale(c.topLat), c.scale) << c.topLat;
}

TEST(ComposePixelScales, MeasuresTheImageOrFallsBack) {
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  // The short fallback is 15 twips over 31.1 twips a mile; the long one scales 31.1 by 0.64309
  // over 15.
  const Single shortFallback = 15.0f / 31.1f;                             // 0.4823151
  const Single longFallback = static_cast<Single>(31.1f * 0.64309 / 15);  // 1.33334
  const struct {
    const char* name;
    Single top, left, deg;
    Integer isN0Z;
    double x, y, tolerance;
    // Only the failed-distance case changes it: a LatDegAdjust of 1e37 makes the distance fail.
    Single latDegAdjust = 1.0f;
  } cases[] = {
      // 6.6 degrees of longitude at 48.2 N and 6.06 degrees of latitude.
      {"a short-range image", 51.2196f, -125.7957f, 0.011f, 0, 0.5071, 0.7615, 0.002},
      {"no world values", 0, 0, 0, 0, shortFallback, shortFallback, 0},
      {"no world values, N0Z", 0, 0, 0, 1, longFallback, longFallback, 0},
      // GeoDistance fails (-1): a negative scale takes the fallback too.
      {"failed distance", 40, -100, 0.011f, 0, shortFallback, shortFallback, 0, 1e37f},
      {"not a number", 40, nan, 0.011f, 0, shortFallback, shortFallback, 0},
      {"overflow", 40, -100, 3e38f, 1, longFallback, longFallback, 0},
  };
  for (const auto& c : cases) {
    // Any scale that is not a finite positive number takes the fallback for its range, chosen by
    // the N0Z flag.
    const MilesPerPixel scales =
        ComposePixelScales(c.top, c.left, c.deg, c.isN0Z, 31.1f, DegAdjust{c.latDegAdjust, 1.0f});
    EXPECT_NEAR(scales.X, c.x, c.tolerance) << c.name;
    EXPECT_NEAR(scales.Y, c.y, c.tolerance) << c.name;
  }
  EXPECT_NEAR(shortFallback, 0.4823151, 1e-7);
  EXPECT_NEAR(longFallback, 1.33334, 1e-5);
}

// A default DisplayCrop is the whole image, so the view values equal the world ones; a cut moves
// the top and left edges by the cut rows and columns and scales the degrees per pixel by source
// size over display size.
TEST(ComputeViewValues, MapsTheShownPartBackToTheWorld) {
  const DisplayCrop whole;
  auto view = ComputeViewValues(whole, 49.25f, -125.5f, 0.011f);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->ViewTopLat, 49.25f);
  EXPECT_EQ(view->ViewLeftLon, -125.5f);
  EXPECT_EQ(view->ViewLatPerPixel, 0.011f);
  EXPECT_EQ(view->ViewLonPerPixel, 0.011f);

  DisplayCrop cut;
  cut.CropSrcX = 41;
  cut.CropSrcY = 78;
  cut.CropSrcW = 517;
  cut.CropSrcH = 395;
  cut.CropDestW = 622;
  cut.CropDestH = 622;
  view = ComputeViewValues(cut, 49.25f, -125.5f, 0.011f);
  ASSERT_TRUE(view);
  EXPECT_FLOAT_EQ(view->ViewTopLat, 49.25f - 78 * 0.011f);
  EXPECT_FLOAT_EQ(view->ViewLeftLon, -125.5f + 41 * 0.011f);
  EXPECT_FLOAT_EQ(view->ViewLatPerPixel, 395.0f / 622 * 0.011f);
  EXPECT_FLOAT_EQ(view->ViewLonPerPixel, 517.0f / 622 * 0.011f);
}

}  // namespace geo
