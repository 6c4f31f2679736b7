/*
 * Loads a legend image onto a white 600 x 550 surface and copies the kStampStripRect piece onto a
 * white strip surface of that piece's size. It answers that image or the load failure.
 */
#include "display/logic/stamp_strip.h"

#include "platform/graphics/blit.h"
#include "platform/graphics/picture_surface.h"

namespace display {

platform::Result<QImage> CutStampStrip(const QString& legendPath) {
  // The off-screen work surface the legend is loaded into (600 x 550 pixels).
  platform::PictureSurface work(600, 550, 0xFFFFFF);
  QString error;
  if (!work.LoadPicture(legendPath, &error)) {
    // A load that fails without giving a reason gets a generic message.
    if (error.isEmpty()) error = QStringLiteral("The legend file could not be read.");
    return platform::Failure{error};
  }
  platform::PictureSurface strip(kStampStripRect.width(), kStampStripRect.height(), 0xFFFFFF);
  platform::BitBlt(strip, 0, 0, kStampStripRect.width(), kStampStripRect.height(), work,
                   kStampStripRect.x(), kStampStripRect.y(), platform::SRCCOPY);
  return strip.image();
}

}  // namespace display
