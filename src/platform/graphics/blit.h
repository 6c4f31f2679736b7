#pragma once
// Block transfers between picture surfaces, as the program's drawing code uses them. Positions
// and sizes in pixels. The destination rectangle is clipped to the destination surface; a
// destination pixel whose source pixel lies outside the source surface is left alone. Stretches
// use nearest-neighbour sampling (the centre of each destination pixel), so results are exact
// and repeatable. Source and destination may be the same surface.
#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace platform {

// Raster operations.
inline constexpr Long SRCCOPY = 0x00CC0020;     // copy the source
inline constexpr Long NOTSRCCOPY = 0x00330008;  // copy the inverted source

// Copies w x h pixels from (sx, sy) of src to (x, y) of dst. False, and nothing drawn, for a
// width or height below 1 or a raster operation other than the two above.
bool BitBlt(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src, int sx,
            int sy, Long rop);

// Copies the source rectangle (sx, sy, sw, sh) onto the destination rectangle (x, y, w, h),
// stretched or shrunk to fit. False, and nothing drawn, for a size below 1 or another raster
// operation.
bool StretchBlt(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src, int sx,
                int sy, int sw, int sh, Long rop);

// As StretchBlt with SRCCOPY, except that source pixels of exactly `transparent` (&H00BBGGRR)
// are not drawn. The key is tested on the source pixel each destination pixel samples, which
// is the same as scaling a mask made at source resolution without smoothing.
bool TransparentBlt(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src,
                    int sx, int sy, int sw, int sh, Long transparent);

}  // namespace platform
