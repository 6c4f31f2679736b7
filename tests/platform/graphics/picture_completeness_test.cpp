/*
 * Checks PictureDataComplete, which tells whether the bytes of a GIF, JPEG or BMP file reach the
 * format's end or were cut short; data in any other format is reported as complete. The JPEG and
 * BMP samples come from Qt's own writers, while the GIF is built by hand.
 */
#include "platform/graphics/picture_completeness.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace platform {

namespace {
// Qt writes a 64 x 48 gradient into memory in the named format, so the expected file ends come
// from a real encoder.
QByteArray Encoded(const char* format) {
  QImage image(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 3));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}
}  // namespace

TEST(PictureDataComplete, FindsFilesCutShort) {
  const QByteArray jpeg = Encoded("JPEG");
  const QByteArray bmp = Encoded("BMP");
  // A GIF with a comment extension before the image and two data sub-blocks.
  QByteArray gif("GIF87a\x01\x00\x01\x00\x00\x00\x00", 13);
  // The comment extension gives a place to cut the file outside the image data.
  gif += QByteArray(
      "\x21\xFE\x03"
      "abc"
      "\x00",
      7);
  gif += QByteArray("\x2C\0\0\0\0\x01\0\x01\0\0", 10);
  gif += QByteArray("\x08\x02\x01\x02\x01\x00\x00\x3B", 8);
  struct Case {
    const char* what;
    QByteArray data;
    const char* format;
    bool complete;
  };
  // A GIF missing only its trailer byte still counts as complete, but one that also lacks the
  // block terminator does not, and a GIF with no image block is incomplete.
  const Case cases[] = {
      {"gif", gif, "gif", true},
      {"gif without trailer", gif.left(gif.size() - 1), "gif", true},
      {"gif without block terminator", gif.left(gif.size() - 2), "gif", false},
      {"gif cut in a sub-block", gif.left(gif.size() - 4), "gif", false},
      {"gif cut in the extension", gif.left(17), "gif", false},
      {"gif with no image", QByteArray("GIF89a\1\0\1\0\0\0\0\x3B", 14), "gif", false},
      {"jpeg", jpeg, "jpeg", true},
      {"jpeg without its end marker", jpeg.left(jpeg.size() - 2), "jpeg", false},
      {"jpeg cut in the scan", jpeg.left(jpeg.size() - 200), "jpeg", false},
      {"bmp", bmp, "bmp", true},
      {"bmp one byte short", bmp.left(bmp.size() - 1), "bmp", false},
      {"bmp header only", bmp.left(54), "bmp", false},
      {"other formats are not judged", QByteArray("x"), "png", true},
  };
  // Each case passes the format name along with the bytes, which is how the PNG case is left
  // unjudged.
  for (const Case& c : cases) {
    EXPECT_EQ(PictureDataComplete(c.data, c.format), c.complete) << c.what;
  }
}

}  // namespace platform
