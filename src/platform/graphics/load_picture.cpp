/*
 * Loads a picture file into an opaque RGB32 image. LoadPictureFile reads the whole file under a
 * size cap, lets QImageReader name the format from the content, and refuses other formats, data
 * cut short and declared sizes over the pixel limit; only then does Decode run, trying the quick
 * GIF reader before Qt's. Qt's result is composited over the back colour by FlattenOverBackColor.
 * Every failure comes back as an error text with a null image, including running out of memory
 * while decoding.
 */
#include "platform/graphics/load_picture.h"

#include <QBuffer>
#include <QImageReader>

#include <new>
#include <utility>
#include <QPainter>

#include "platform/graphics/bgr.h"
#include "platform/graphics/gif_fast_decoder.h"
#include "platform/graphics/picture_completeness.h"
#include "platform/system/bounded_read.h"

namespace platform {

QImage FlattenOverBackColor(const QImage& picture, Long backColor) {
  if (picture.isNull()) return {};
  // A picture without alpha needs no mixing, only conversion.
  if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(argb.size(), QImage::Format_RGB32);
  const QRgb back = BgrToRgb(backColor);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = src[x];
      const int a = qAlpha(p);
      if (a == 255) {
        dst[x] = p;
      } else if (a == 0) {
        dst[x] = back;  // a GIF's transparent colour
      } else {
        // The sum is rounded to the nearest value: a = 128, s = 255, b = 0 gives (32640 + 127) /
        // 255 = 128.
        const auto mix = [a](int s, int b) { return (s * a + b * (255 - a) + 127) / 255; };
        dst[x] = qRgb(mix(qRed(p), qRed(back)), mix(qGreen(p), qGreen(back)),
                      mix(qBlue(p), qBlue(back)));
      }
    }
  }
  return out;
}

namespace {

// The data, known to be a whole picture of an allowed size, decoded.
LoadedPicture Decode(const QString& path, const QByteArray& data, const QByteArray& format,
                     QImageReader& reader, Long backColor) {
  LoadedPicture result;
  if (format == "gif") {
    // The program's own GIF files are read by the quick reader; anything else by Qt.
    if (std::optional<QImage> plain = DecodePlainGif(data, backColor)) {
      result.image = std::move(*plain);
      return result;
    }
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    result.error =
        QStringLiteral("Cannot decode picture \"%1\": %2").arg(path, reader.errorString());
    return result;
  }
  // Qt may return any format, with or without alpha, so the result is brought to opaque RGB32
  // here.
  result.image = FlattenOverBackColor(image, backColor);
  return result;
}

}  // namespace

LoadedPicture LoadPictureFile(const QString& path, Long backColor, AtLink atLink) {
  LoadedPicture result;
  // Never a pipe, and never more than the largest picture read takes.
  Result<QByteArray> read = ReadWholeFile(path, kMaxPictureFileBytes, atLink);
  if (!read) {
    result.error = read.error();
    return result;
  }
  QByteArray data = std::move(read).value();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The format comes from the bytes alone; the buffer carries no file name.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "gif" && format != "jpeg" && format != "bmp") {
    result.error = QStringLiteral("\"%1\" is not a GIF, JPEG or BMP picture").arg(path);
    return result;
  }
  // The completeness check runs before any decoding, so a file cut short is refused rather than
  // decoded in part.
  if (!PictureDataComplete(data, format)) {
    result.error = QStringLiteral("The picture \"%1\" is cut short or damaged").arg(path);
    return result;
  }
  // The size comes from the header, before decoding. The product is taken in 64 bits so large
  // dimensions cannot overflow; a size the reader cannot tell skips this check.
  const QSize declared = reader.size();
  if (declared.isValid() &&
      static_cast<qint64>(declared.width()) * declared.height() > kMaxPicturePixels) {
    result.error = QStringLiteral("The picture \"%1\" is too large (%2 x %3 pixels)")
                       .arg(path)
                       .arg(declared.width())
                       .arg(declared.height());
    return result;
  }
  // An allocation failure inside Decode, while the image is made or converted, is turned into an
  // error text instead of leaving the function.
  try {
    return Decode(path, data, format, reader, backColor);
  } catch (const std::bad_alloc&) {
    result.error =
        QStringLiteral("There is not enough memory to read the picture \"%1\"").arg(path);
    return result;
  }
}

}  // namespace platform
