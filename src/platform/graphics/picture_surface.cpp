/*
 * Keeps a picture box's pixels in an RGB32 QImage and converts between the program's BGR colours
 * and Qt's RGB on each read and write. A released surface holds no pixels but keeps its size:
 * Width and Height answer from releasedSize_, and every path that needs pixels first calls
 * takeBack, which rebuilds the surface in the back colour. Cls and setPicture build a new image
 * instead of writing over pixels another image shares.
 */
#include "platform/graphics/picture_surface.h"

#include <QPainter>

#include <algorithm>

#include "platform/graphics/bgr.h"
#include "platform/graphics/load_picture.h"

namespace platform {

namespace {
QImage Filled(int width, int height, Long backColor) {
  // Negative sizes become 0, which gives a null image.
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image.fill(BgrToRgb(backColor));
  return image;
}
}  // namespace

PictureSurface::PictureSurface(int width, int height, Long backColor)
    : image_(Filled(width, height, backColor & 0xFFFFFF)), backColor_(backColor & 0xFFFFFF) {}

void PictureSurface::ReleasePixels() {
  // A second call while released returns here, before releasedSize_ would be overwritten with the
  // null image's size.
  if (released_ || image_.isNull()) return;
  releasedSize_ = image_.size();
  released_ = true;
  image_ = QImage();
}

void PictureSurface::takeBack() const {
  // This is const because image() const calls it; image_ and released_ are mutable for that
  // reason.
  image_ = Filled(releasedSize_.width(), releasedSize_.height(), backColor_);
  released_ = false;
}

void PictureSurface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // This check comes before takeBack, so resizing a released surface to its own size keeps it
  // released.
  if (width == Width() && height == Height()) return;
  // image_ must have the old size for the copy below. For example, when a 4x3 surface is resized
  // to 2x5, the top-left 2x3 pixels stay and rows 3 and 4 take the back colour.
  if (released_) takeBack();
  QImage resized = Filled(width, height, backColor_);
  const int w = std::min(width, Width());
  const int h = std::min(height, Height());
  for (int y = 0; y < h; ++y) {
    std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w,
                reinterpret_cast<QRgb*>(resized.scanLine(y)));
  }
  image_ = std::move(resized);
}

void PictureSurface::Cls() {
  if (released_) {
    // Taking the pixels back already fills them with the back colour.
    takeBack();
    return;
  }
  if (image_.isNull()) return;
  // Pixels shared with a picture taken from the surface (a composed frame, a cached layer) are
  // left to it: a fresh filled image, not a copy that is then filled over.
  if (image_.isDetached()) {
    image_.fill(BgrToRgb(backColor_));
  } else {
    image_ = Filled(Width(), Height(), backColor_);
  }
}

Long PictureSurface::Point(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
  return RgbToBgr(reinterpret_cast<const QRgb*>(image().constScanLine(y))[x]);
}

void PictureSurface::PSet(int x, int y, Long bgr) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  reinterpret_cast<QRgb*>(image().scanLine(y))[x] = BgrToRgb(bgr);
}

bool PictureSurface::LoadPicture(const QString& path, QString* error) {
  const LoadedPicture loaded = LoadPictureFile(path, backColor_);
  if (!loaded.ok()) {
    if (error) *error = loaded.error;
    return false;
  }
  // When the sizes match, the loaded image is taken over as it is. Otherwise it is drawn on a
  // back-colour canvas of the surface's size.
  if (loaded.image.size() == QSize(Width(), Height())) {
    image_ = loaded.image;  // the common case: no second copy
    released_ = false;
  } else {
    setPicture(loaded.image);
  }
  return true;
}

void PictureSurface::setPicture(const QImage& picture) {
  // A larger picture is clipped at the right and bottom; a smaller one leaves back colour around
  // it.
  QImage canvas = Filled(Width(), Height(), backColor_);
  released_ = false;
  if (!picture.isNull() && !canvas.isNull()) {
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, picture);
  }
  image_ = std::move(canvas);
}

bool PictureSurface::setImage(const QImage& pixels) {
  // Only an exact match of size and RGB32 is taken, which keeps the promise image() makes about
  // format and size.
  if (pixels.size() != QSize(Width(), Height()) || pixels.format() != QImage::Format_RGB32)
    return false;
  image_ = pixels;
  released_ = false;
  return true;
}

}  // namespace platform
