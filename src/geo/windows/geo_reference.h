#pragma once
// The main window's share of the geo-reference: ComposeLatScales with what it does to windows,
// namely the site-title picture in the side pane, the size of the compositing surface
// (Form2.Picture2), and the message after a failure.
#include "geo/logic/compose_lat_scales.h"
#include "geo/windows/site_title_picture.h"
#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace platform {
class Form;
}

namespace geo {

class GeoReference {
 public:
  // The title picture, the compositing surface, the window messages are shown over and the
  // state parts the geo-reference is computed from and into; all must outlive this object (the
  // owner may be null).
  GeoReference(SiteTitlePicture& title, platform::PictureSurface& Picture2, platform::Form* owner,
               const LatScalesState& state);

  // NoWorldFile 0 reads the world file first; any other value takes the world values from the
  // site record. Computes the world, crop and view values (geo::ComposeLatScales), shows the
  // site's title, and sizes the compositing surface to CropDestW x CropDestH pixels (the
  // surface size in twips / 15). A failure shows "Error in Sub ComposeLatScales" with an OK
  // button; the whole image is then shown and positions are not read.
  LatScalesResult ComposeLatScales(Integer NoWorldFile);

 private:
  SiteTitlePicture& title_;
  platform::PictureSurface& Picture2_;
  platform::Form* owner_;
  LatScalesState state_;
};

}  // namespace geo
