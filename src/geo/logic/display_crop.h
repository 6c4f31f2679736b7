#pragma once
// The display crop: which part of the 600 x 550 radar image is shown and at what size. With
// custom image sizes the image is cut, centred, to at most 300 miles across (600 for the
// long-range product "N0Z") and never taller than wide, and shown at a fixed number of display
// twips per mile; without them it is shown whole at one display pixel per image pixel.
// All arithmetic as the program stores it: single precision, whole pixels by rounding the
// single-precision quotient half to even.
#include <QString>
#include <optional>

#include "geo/logic/geodesy.h"
#include "platform/system/twips.h"
#include "platform/system/types.h"

namespace geo {

inline constexpr int kImageWidth = 600;  // pixels of every layer image
inline constexpr int kImageHeight = 550;

struct MilesPerPixel {
  Single X = 0;  // across
  Single Y = 0;  // down
};

// The miles per image pixel of an image with these world values, measured by GeoDistance
// (with the user's calibration factors) across the middle row and down the left column. A scale
// that comes out at or below 0, or not as a number, takes its fallback: 15 / ViewScaleRef for the
// short-range products, ViewScaleRef x 0.64309 / 15 for "N0Z" (IsN0Z not 0).
MilesPerPixel ComposePixelScales(Single WorldTopLat, Single WorldLeftLon, Single WorldDegPerPixel,
                                 Integer IsN0Z, Single ViewScaleRef, const DegAdjust& adjust);

// Display twips per mile of "N0Z" by the latitude of the image's top edge: 40 above 60 degrees,
// 26 above 48.8, 23 above 42.4, 20 above 32, else 17.
Single N0ZViewScale(Single WorldTopLat);

struct CropInput {
  bool CustomImageSizes = false;
  bool IsN0Z = false;
  MilesPerPixel scales;     // used with custom image sizes only
  Single ViewScale = 0;     // twips per mile of "N0Z"
  Single ViewScaleRef = 0;  // twips per mile of the short-range products
};

struct DisplayCrop {
  Long CropSrcX = 0;
  Long CropSrcY = 0;
  Long CropSrcW = kImageWidth;
  Long CropSrcH = kImageHeight;
  Long CropDestW = kImageWidth;
  Long CropDestH = kImageHeight;
  // Size of the compositing surface in twips, unrounded.
  Single SurfaceWidth = platform::PixelsToTwips(kImageWidth);
  Single SurfaceHeight = platform::PixelsToTwips(kImageHeight);
};

// The crop; nothing, with the reason in *reason, when the numbers give no picture (a size that
// rounds below one pixel, or beyond the range of the pixel counts).
std::optional<DisplayCrop> ComputeDisplayCrop(const CropInput& in, QString* reason = nullptr);

struct ViewValues {
  Single ViewTopLat = 0;
  Single ViewLeftLon = 0;
  Single ViewLatPerPixel = 0;
  Single ViewLonPerPixel = 0;
};

// The view values of a crop of an image with these world values. Nothing when a value does not
// fit a Single.
std::optional<ViewValues> ComputeViewValues(const DisplayCrop& crop, Single WorldTopLat,
                                            Single WorldLeftLon, Single WorldDegPerPixel);

}  // namespace geo
