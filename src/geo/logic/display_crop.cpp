/*
 * Works out miles per image pixel from the world values, the N0Z display scale by latitude, the
 * centred crop of the 600 x 550 image, and the view values that map the shown picture back to
 * latitude and longitude. ComposePixelScales supplies the scales that ComputeDisplayCrop cuts by,
 * and its crop then feeds ComputeViewValues. Each intermediate value passes through StoreSingle. A
 * value it rejects becomes a fallback scale in ComposePixelScales, or no result in the other two
 * functions.
 */
#include "geo/logic/display_crop.h"

#include <cmath>

#include "geo/logic/geodesy.h"
#include "geo/logic/single_store.h"
#include "platform/system/numbers.h"
#include "platform/system/twips.h"

namespace geo {

namespace {

// A pixel count: the quotient stored in single precision, rounded half to even.
std::optional<Long> RoundPixels(double quotient) {
  const auto stored = StoreSingle(quotient);
  if (!stored) return std::nullopt;
  return platform::ToLong(*stored);
}

void SetReason(QString* reason, const QString& text) {
  if (reason) *reason = text;
}

}  // namespace

MilesPerPixel ComposePixelScales(Single WorldTopLat, Single WorldLeftLon, Single WorldDegPerPixel,
                                 Integer IsN0Z, Single ViewScaleRef, const DegAdjust& adjust) {
  // If even the fallback cannot be stored or is not above 0, fixed numbers for ViewScaleRef 31.1
  // take over, so both scales returned are always positive.
  const auto fallback = StoreSingle(
      IsN0Z == 0 ? static_cast<double>(platform::TwipsPerPixel) / ViewScaleRef
                 : ViewScaleRef * 0.64309 / static_cast<double>(platform::TwipsPerPixel));
  // ViewScaleRef is 31.1 from every start; a broken one still leaves a usable scale.
  const Single fallbackScale = fallback && *fallback > 0.0f ? *fallback
                               : IsN0Z == 0                 ? platform::TwipsPerPixel / 31.1f
                                                            : 1.33334f;
  const auto usable = [fallbackScale](std::optional<Single> scale) {
    return scale && *scale > 0.0f ? *scale : fallbackScale;
  };

  std::optional<Single> x;
  std::optional<Single> y;
  const double top = WorldTopLat;
  const double left = WorldLeftLon;
  const double deg = WorldDegPerPixel;
  // x is the distance along the row 275 pixels down, from the left edge to 601 pixels right,
  // divided by 600. y is the distance down the left column to 551 pixels, divided by 550.
  const auto midLat = StoreSingle(top - 275.0 * deg);
  const auto right = StoreSingle(left + 601.0 * deg);
  const auto bottom = StoreSingle(top - 551.0 * deg);
  if (midLat && right && bottom) {
    Single north = 0;
    Single west = 0;
    x = StoreSingle(static_cast<double>(
                        GeoDistance(*midLat, WorldLeftLon, *midLat, *right, north, west, adjust)) /
                    600.0);
    y = StoreSingle(static_cast<double>(GeoDistance(WorldTopLat, WorldLeftLon, *bottom,
                                                    WorldLeftLon, north, west, adjust)) /
                    550.0);
  }
  if (!x || !y) return {fallbackScale, fallbackScale};
  // GeoDistance's -1 on failure and any zero distance both fall back here. For example, world
  // values all 0 give distances of 0, so both scales become 15 / 31.1, about 0.482 miles per
  // pixel.
  return {usable(x), usable(y)};
}

Single N0ZViewScale(Single WorldTopLat) {
  if (WorldTopLat > 60.0f) return 40.0f;
  if (WorldTopLat > 48.8f) return 26.0f;
  if (WorldTopLat > 42.4f) return 23.0f;
  if (WorldTopLat > 32.0f) return 20.0f;
  return 17.0f;
}

std::optional<DisplayCrop> ComputeDisplayCrop(const CropInput& in, QString* reason) {
  DisplayCrop crop;
  // Without custom sizes, the default crop shows the whole image at one pixel per pixel.
  if (!in.CustomImageSizes) return crop;

  const double xScale = in.scales.X;
  const double yScale = in.scales.Y;
  const auto width = StoreSingle(xScale * kImageWidth);
  const auto height = StoreSingle(yScale * kImageHeight);
  if (!width || !height || !(xScale > 0) || !(yScale > 0)) {
    SetReason(reason, QStringLiteral("the miles per pixel are not usable"));
    return std::nullopt;
  }
  // Example: at 1 mile per pixel the image is 600 miles wide. A short-range cut then gives x =
  // (600 - 300) / 2 = 150 and w = 300 pixels.
  const double limit = in.IsN0Z ? 600.0 : 300.0;

  // Across: centred, at most `limit` miles.
  double spanAcross = *width;
  if (*width > limit) {
    const auto x = RoundPixels((*width - limit) / 2.0 / xScale);
    const auto w = RoundPixels(limit / xScale);
    if (!x || !w) {
      SetReason(reason, QStringLiteral("the crop lies beyond the pixel range"));
      return std::nullopt;
    }
    crop.CropSrcX = *x;
    crop.CropSrcW = *w;
    spanAcross = limit;
  }
  // Down: centred, never taller than the span across.
  double spanDown = *height;
  // The height is compared with the span left after any cut across. At 1 mile per pixel both ways,
  // a height of 550 is cut to h = 300 with y = (550 - 300) / 2 = 125.
  if (*height > spanAcross) {
    const auto y = RoundPixels((*height - spanAcross) / 2.0 / yScale);
    const auto h = RoundPixels(spanAcross / yScale);
    if (!y || !h) {
      SetReason(reason, QStringLiteral("the crop lies beyond the pixel range"));
      return std::nullopt;
    }
    crop.CropSrcY = *y;
    crop.CropSrcH = *h;
    spanDown = spanAcross;
  }

  std::optional<Single> surfaceW;
  std::optional<Single> surfaceH;
  // N0Z sizes by ViewScale, adjusted by ViewScaleRef relative to 31.1. The short-range products
  // size by ViewScaleRef alone. Example: 300 miles at 31.1 twips per mile gives 9330 twips, which
  // is 622 pixels at 15 twips per pixel.
  if (in.IsN0Z) {
    const double factor = static_cast<double>(in.ViewScaleRef) / 31.1;
    surfaceW = StoreSingle(static_cast<double>(in.ViewScale) * spanAcross * factor);
    surfaceH = StoreSingle(static_cast<double>(in.ViewScale) * spanDown * factor);
  } else {
    surfaceW = StoreSingle(static_cast<double>(in.ViewScaleRef) * spanAcross);
    surfaceH = StoreSingle(static_cast<double>(in.ViewScaleRef) * spanDown);
  }
  const auto destW = surfaceW ? RoundPixels(*surfaceW / platform::TwipsPerPixel) : std::nullopt;
  const auto destH = surfaceH ? RoundPixels(*surfaceH / platform::TwipsPerPixel) : std::nullopt;
  // A crop or display size that rounds below one pixel gives no picture.
  if (!destW || !destH || *destW < 1 || *destH < 1 || crop.CropSrcW < 1 || crop.CropSrcH < 1) {
    SetReason(reason, QStringLiteral("the shown picture would have no size"));
    return std::nullopt;
  }
  // The display size must stay within what a picture surface can hold.
  constexpr Long kMaxPixels = 32767;
  if (*destW > kMaxPixels || *destH > kMaxPixels) {
    SetReason(reason, QStringLiteral("the shown picture would be too large"));
    return std::nullopt;
  }
  crop.CropDestW = *destW;
  crop.CropDestH = *destH;
  // The surface keeps the unrounded twips, while the destination size uses the rounded pixels.
  crop.SurfaceWidth = *surfaceW;
  crop.SurfaceHeight = *surfaceH;
  return crop;
}

std::optional<ViewValues> ComputeViewValues(const DisplayCrop& crop, Single WorldTopLat,
                                            Single WorldLeftLon, Single WorldDegPerPixel) {
  const double deg = WorldDegPerPixel;
  // The crop offsets move the corner: the top falls by CropSrcY rows and the left grows by
  // CropSrcX columns of WorldDegPerPixel.
  const auto top = StoreSingle(WorldTopLat - crop.CropSrcY * deg);
  const auto left = StoreSingle(WorldLeftLon + crop.CropSrcX * deg);
  // This also guards the divisions by the destination size below.
  if (crop.CropDestW < 1 || crop.CropDestH < 1) return std::nullopt;
  // Example: 300 source pixels at 0.01 degree shown over 622 pixels give about 0.00482 degrees per
  // display pixel.
  const auto latPer = StoreSingle(static_cast<double>(crop.CropSrcH) / crop.CropDestH * deg);
  const auto lonPer = StoreSingle(static_cast<double>(crop.CropSrcW) / crop.CropDestW * deg);
  if (!top || !left || !latPer || !lonPer) return std::nullopt;
  return ViewValues{*top, *left, *latPer, *lonPer};
}

}  // namespace geo
