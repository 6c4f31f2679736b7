#pragma once
// Whether the bytes of a GIF, JPEG or BMP file hold the whole picture. Qt's readers give back a
// picture from a cut-off file (the missing part filled in), so a half-written file would pass
// for a good one; these checks find it from the file's own structure.
#include <QByteArray>
#include <QString>

namespace platform {

// GIF: the block structure up to the end of the first image's data sub-blocks.
bool GifDataComplete(const QByteArray& data);
// JPEG: an end-of-image marker after the last start-of-scan marker.
bool JpegDataComplete(const QByteArray& data);
// BMP: the pixel data that the headers announce lie inside the file.
bool BmpDataComplete(const QByteArray& data);

// By format name as Qt's reader reports it ("gif", "jpeg", "bmp"); true for other names.
bool PictureDataComplete(const QByteArray& data, const QByteArray& format);

}  // namespace platform
