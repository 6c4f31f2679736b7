#include "display/logic/stamp_strip.h"

#include "platform/graphics/blit.h"
#include "platform/graphics/picture_surface.h"

namespace display {

StripResult CutStampStrip(const QString& legendPath) {
  StripResult out;
  // The off-screen work surface the legend is loaded into (600 x 550 pixels).
  platform::PictureSurface work(600, 550, 0xFFFFFF);
  if (!work.LoadPicture(legendPath, &out.error)) {
    if (out.error.isEmpty()) out.error = QStringLiteral("The legend file could not be read.");
    return out;
  }
  platform::PictureSurface strip(kStampStripRect.width(), kStampStripRect.height(), 0xFFFFFF);
  platform::BitBlt(strip, 0, 0, kStampStripRect.width(), kStampStripRect.height(), work,
                   kStampStripRect.x(), kStampStripRect.y(), platform::SRCCOPY);
  out.strip = strip.image();
  return out;
}

}  // namespace display
