#pragma once
// A picture surface: an off-screen 32-bit RGB bitmap with a back colour, the stand-in for a
// picture box's persistent image and its device context. Sizes and positions are in pixels.
#include <QImage>
#include <QString>

#include "platform/system/types.h"

namespace platform {

class PictureSurface {
 public:
  // A surface of the given size filled with its back colour (&H00BBGGRR).
  explicit PictureSurface(int width = 0, int height = 0, Long backColor = 0xFFFFFF);

  int Width() const { return released_ ? releasedSize_.width() : image_.width(); }
  int Height() const { return released_ ? releasedSize_.height() : image_.height(); }
  bool isEmpty() const { return Width() == 0 || Height() == 0; }

  // New size; what lay inside both sizes stays at the top-left corner, the new area takes the
  // back colour. Sizes below 0 count as 0.
  void Resize(int width, int height);

  Long BackColor() const { return backColor_; }
  // Only sets the colour that Cls and picture loading use; the surface is not repainted.
  void setBackColor(Long bgr) { backColor_ = bgr & 0xFFFFFF; }

  // Fills the whole surface with the back colour.
  void Cls();

  // The colour at (x, y) as &H00BBGGRR; -1 outside the surface.
  Long Point(int x, int y) const;
  // Sets one pixel; nothing outside the surface.
  void PSet(int x, int y, Long bgr);

  // Loads a GIF, JPEG or BMP file (recognised by its content) as the surface's picture: the
  // picture is drawn at the top-left corner over the back colour, so a transparent GIF pixel
  // shows the back colour, and any area the picture does not cover shows it too. The surface
  // keeps its size. On failure (missing, unreadable, not one of the three formats, or not
  // decodable) answers false with the reason in *error and leaves the surface as it was.
  bool LoadPicture(const QString& path, QString* error = nullptr);
  // The same drawing for a picture already in memory (any format Qt knows).
  void setPicture(const QImage& picture);

  // The pixels, always QImage::Format_RGB32 with the surface's size. Writers must keep the
  // format and the size.
  const QImage& image() const {
    if (released_) takeBack();
    return image_;
  }
  QImage& image() {
    if (released_) takeBack();
    return image_;
  }

  // Gives the memory of the pixels back while the surface is not used: it keeps its size and
  // back colour, and when it is used again its pixels are the back colour. For work surfaces
  // whose pixels are always drawn anew before they are read.
  void ReleasePixels();
  // Bytes of pixels held now (0 while released; pixels shared with a picture count too).
  qsizetype PixelBytes() const { return released_ ? 0 : image_.sizeInBytes(); }
  // Takes over pixels of the surface's own size and format (shared, not copied); false and no
  // change when they do not fit.
  bool setImage(const QImage& pixels);

 private:
  void takeBack() const;

  mutable QImage image_;
  Long backColor_;
  mutable bool released_ = false;
  QSize releasedSize_;
};

}  // namespace platform
