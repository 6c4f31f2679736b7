#pragma once
// Reading picture files: GIF, JPEG and BMP, recognised by their content, never by the name.
#include <QImage>
#include <QString>

#include "platform/system/plain_file.h"
#include "platform/system/types.h"

namespace platform {

// The largest picture read (64 MB as RGB32); a file declaring more is refused before any
// memory is taken for it.
inline constexpr qint64 kMaxPicturePixels = 4096LL * 4096LL;
// The largest picture file read: more than such a picture takes in any of the formats read.
inline constexpr qint64 kMaxPictureFileBytes = 96LL * 1024 * 1024;

struct LoadedPicture {
  QImage image;   // Format_RGB32, the picture's own size; null on failure
  QString error;  // why the file could not be read; empty on success
  bool ok() const { return error.isEmpty(); }
};

// Decodes the file and renders it over `backColor` (&H00BBGGRR), so transparent pixels take
// that colour. A missing or unreadable file (a pipe or a device too), another format, or data
// that does not decode to the end is a failure with a reason, never an empty picture; so is a
// file larger than kMaxPictureFileBytes, a picture larger than kMaxPicturePixels or one there is
// no memory for.
// A link at the path is refused unless atLink says Follow (the pictures shipped with the
// program): a picture of the store or of the user's is the file itself.
LoadedPicture LoadPictureFile(const QString& path, Long backColor, AtLink atLink = AtLink::Refuse);

// Renders a decoded picture over `backColor` into an opaque RGB32 image of the same size.
QImage FlattenOverBackColor(const QImage& picture, Long backColor);

}  // namespace platform
