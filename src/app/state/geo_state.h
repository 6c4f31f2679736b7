#pragma once
// The display crop of the current site and product, in pixels: the rectangle of the 600 x 550
// layer images that is shown and the size of the composed frame. Until the crop is computed it
// is the whole image.
//
// Beside it, the geo-reference of the shown image: the world values of the 600 x 550 radar
// image, the miles per image pixel, and the view values the measurement maps clicks with. All
// are written by ComposeLatScales only (CenterLat by the frame loaders).
#include "platform/system/types.h"

namespace app {

struct GeoState {
  Long CropSrcX = 0;
  Long CropSrcY = 0;
  Long CropSrcW = 600;
  Long CropSrcH = 550;
  Long CropDestW = 600;  // the destination rectangle starts at 0, 0
  Long CropDestH = 550;

  // World values: the top-left pixel of the radar image and degrees per image pixel (both
  // axes). West longitudes are negative.
  Single WorldTopLat = 0;
  Single WorldLeftLon = 0;
  Single WorldDegPerPixel = 0;
  // Miles per image pixel across and down; recomputed only while custom image sizes are on.
  Single XMilesPerPixel = 0;
  Single YMilesPerPixel = 0;
  // 1 while the long-range product "N0Z" is shown.
  Integer ViewIsN0Z = 0;
  // The shown part: latitude of its top edge, longitude of its left edge, and degrees per
  // display pixel at zoom 1. A point X, Y in twips at zoom Z lies at
  // ViewTopLat - (Y / 15) * ViewLatPerPixel / Z, ViewLeftLon + (X / 15) * ViewLonPerPixel / Z.
  Single ViewTopLat = 0;
  Single ViewLeftLon = 0;
  Single ViewLatPerPixel = 0;
  Single ViewLonPerPixel = 0;
  // False while the image has no usable geo-reference (no world file and no site record, or a
  // failed computation): positions and distances must not be read from the view values then.
  bool GeoValid = false;
  // Latitude of the centre of the shown frame; 0 before a frame was shown.
  Single CenterLat = 0;
};

}  // namespace app
