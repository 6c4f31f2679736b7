/*
 * Tests PictureSurface, a drawing surface whose Point and PSet speak colours as longs with red in
 * the low byte and blue in bits 16 to 23, while its pixels live in a QImage, and which answers -1
 * for coordinates outside it. The helpers build pictures in memory: a two-pixel GIF with a
 * transparent index, and any QImage encoded through a QBuffer into a named format. Each load goes
 * through a real file in a temporary directory. The cases cover drawing and clearing, resizing,
 * loading by content, failed loads that leave the surface as it was, and pixel release, after
 * which the first use repaints the whole surface in the back colour.
 */
#include "platform/graphics/picture_surface.h"

#include "support/temp_dir.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace platform {

namespace {

// A 2 x 1 GIF: pixel 0 red, pixel 1 the transparent index (blue in the table).
QByteArray TwoPixelTransparentGif() {
  const unsigned char bytes[] = {'G',  'I',  'F',  '8',  '9', 'a',  2, 0, 1, 0,
                                 0x80, 0,    0,                            // screen, 2-entry table
                                 0xFF, 0,    0,    0,    0,   0xFF,        // red, blue
                                 0x21, 0xF9, 4,    0x01, 0,   0,    1, 0,  // index 1 transparent
                                 0x2C, 0,    0,    0,    0,   2,    0, 1, 0, 0,  // image 2 x 1
                                 2,    2,    0x44, 0x0A, 0,                      // clear, 0, 1, end
                                 0x3B};
  // The array has no terminating zero, so sizeof is exactly the file's byte count.
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Encodes into the returned array through a QBuffer; a failed save is reported as a test failure,
// but the array is still returned.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// Format_RGB32 is the format setImage accepts, as the last test shows.
QImage Solid(int w, int h, QRgb rgb) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(rgb);
  return image;
}

}  // namespace

TEST(PictureSurface, PointAndPSetSpeakBgrAndIgnoreOutside) {
  PictureSurface s(3, 2, 0x00C0FFEE);
  EXPECT_EQ(s.Point(0, 0), 0x00C0FFEE);
  s.PSet(1, 1, 0x00112233);  // red 0x33, green 0x22, blue 0x11
  EXPECT_EQ(s.Point(1, 1), 0x00112233);
  EXPECT_EQ(qRed(s.image().pixel(1, 1)), 0x33);
  EXPECT_EQ(qBlue(s.image().pixel(1, 1)), 0x11);
  // Writes outside the 3 x 2 area are dropped; the reads below probe both sides of each axis.
  s.PSet(-1, 0, 0);
  s.PSet(3, 0, 0);
  for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
    EXPECT_EQ(s.Point(x, y), -1);
  // setBackColor only records the colour, and Cls is what paints it over everything, including the
  // pixel drawn at 1,1.
  s.setBackColor(0x0000FF);  // no repaint
  EXPECT_EQ(s.Point(0, 0), 0x00C0FFEE);
  s.Cls();
  EXPECT_EQ(s.Point(1, 1), 0x0000FF);
}

TEST(PictureSurface, ResizeKeepsTopLeftAndFillsNewAreaWithBackColor) {
  PictureSurface s(2, 2, 0xFFFFFF);
  s.PSet(1, 1, 0x0000FF);
  s.setBackColor(0x00FF00);
  // Growing from 2 x 2 to 3 x 3 keeps old pixels at their coordinates, and the new row and column
  // take the back colour set after construction, not the one the surface was made with.
  s.Resize(3, 3);
  EXPECT_EQ(s.Point(1, 1), 0x0000FF);
  EXPECT_EQ(s.Point(0, 0), 0xFFFFFF);
  EXPECT_EQ(s.Point(2, 2), 0x00FF00);
  // A negative width leaves an empty surface, on which every read falls outside.
  s.Resize(-5, 1);
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(s.Point(0, 0), -1);
}

TEST(PictureSurface, TransparentGifPixelShowsTheBackColor) {
  testsupport::TempDir tmp;
  const QString path = tmp.write("t.gif", TwoPixelTransparentGif());
  // Three back colours, so a surface that showed one fixed colour for transparency would fail at
  // least two runs.
  for (const Long back : {Long{0xFFFFFF}, Long{0}, Long{0x00FF00}}) {
    PictureSurface s(3, 2, back);
    s.PSet(2, 1, 0x123456);  // an earlier drawing does not survive the load
    QString error;
    ASSERT_TRUE(s.LoadPicture(path, &error)) << error.toStdString();
    EXPECT_EQ(s.Point(0, 0), 0x0000FF) << back;  // red
    EXPECT_EQ(s.Point(1, 0), back);              // transparent
    EXPECT_EQ(s.Point(2, 1), back);              // outside the picture
    EXPECT_EQ(s.Width(), 3);                     // the surface keeps its size
  }
}

TEST(PictureSurface, LoadsJpegAndBmpByContentNotByName) {
  testsupport::TempDir tmp;
  const QImage picture = Solid(16, 8, qRgb(0, 0, 255));
  struct Case {
    const char* name;
    const char* format;
    int tolerance;
  };
  // The third case puts BMP data in a file named .jpg, so a loader choosing by extension would
  // fail it; JPEG is lossy, hence its tolerance of 8 per channel.
  for (const Case& c :
       {Case{"a.bmp", "BMP", 0}, Case{"b.jpg", "JPEG", 8}, Case{"bmp-named.jpg", "BMP", 0}}) {
    const QString path = tmp.write(c.name, Encoded(picture, c.format));
    PictureSurface s(16, 8, 0);
    QString error;
    ASSERT_TRUE(s.LoadPicture(path, &error)) << c.name << ": " << error.toStdString();
    const Long p = s.Point(5, 5);
    // Pure blue reads 255 in bits 16 to 23 and 0 in the low byte.
    EXPECT_NEAR((p >> 16) & 0xFF, 255, c.tolerance) << c.name;
    EXPECT_NEAR(p & 0xFF, 0, c.tolerance) << c.name;
  }
}

TEST(PictureSurface, AFileThatDoesNotDecodeIsAnErrorAndLeavesTheSurfaceAlone) {
  testsupport::TempDir tmp;
  const QImage picture = Solid(40, 30, qRgb(10, 200, 30));
  const QByteArray bmp = Encoded(picture, "BMP");
  const QByteArray jpeg = Encoded(picture, "JPEG");
  const QByteArray gif = TwoPixelTransparentGif();
  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"missing", tmp.file("none.gif")},
      {"directory", tmp.path()},
      {"empty", tmp.write("empty.gif", QByteArray())},
      {"text", tmp.write("text.gif", "not a picture at all")},
      {"png", tmp.write("p.gif", Encoded(picture, "PNG"))},
      {"gif cut in its data", tmp.write("cut.gif", gif.left(gif.size() - 4))},
      {"gif header only", tmp.write("head.gif", gif.left(13))},
      {"jpeg cut", tmp.write("cut.jpg", jpeg.left(jpeg.size() / 2))},
      {"bmp cut", tmp.write("cut.bmp", bmp.left(bmp.size() - 10))},
  };
  // Each case starts from a fresh 4 x 4 surface with one drawn pixel; a failed load must give a
  // non-empty error and leave that pixel as it was. PNG data is refused too, even though QImage
  // can write it.
  for (const Case& c : cases) {
    PictureSurface s(4, 4, 0xFFFFFF);
    s.PSet(0, 0, 0x010203);
    QString error;
    EXPECT_FALSE(s.LoadPicture(c.path, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_EQ(s.Point(0, 0), 0x010203) << c.what;
  }
}

TEST(PictureSurface, ReleasedPixelsComeBackAsTheBackColour) {
  PictureSurface s(30, 20, 0x123456);
  s.PSet(1, 1, 0xFFFFFF);
  s.ReleasePixels();
  // Release frees the pixel memory but keeps the size, so the surface is not empty.
  EXPECT_EQ(s.PixelBytes(), 0);
  EXPECT_EQ(s.Width(), 30);
  EXPECT_EQ(s.Height(), 20);
  EXPECT_FALSE(s.isEmpty());
  EXPECT_EQ(s.Point(1, 1), 0x123456);  // used again: the back colour everywhere
  // 30 x 20 pixels at 4 bytes each, 2400 bytes, come back on first use.
  EXPECT_EQ(s.PixelBytes(), 30 * 20 * 4);
  // Taken over whole while released: a picture of its own size, or one drawn over its size.
  QImage red(30, 20, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  s.ReleasePixels();
  // A released surface can take a same-size image whole.
  EXPECT_TRUE(s.setImage(red));
  EXPECT_EQ(s.Point(29, 19), 0x0000FF);
  s.ReleasePixels();
  // setImage refuses an image of another size, even while released.
  EXPECT_FALSE(s.setImage(QImage(10, 10, QImage::Format_RGB32)));
  // setPicture draws the 10 x 10 picture onto the surface instead, so the width stays 30 and the
  // pixel at 29,19, beyond the picture, shows the back colour.
  s.setPicture(QImage(10, 10, QImage::Format_RGB32));
  EXPECT_EQ(s.Width(), 30);
  EXPECT_EQ(s.Point(29, 19), 0x123456);
  s.ReleasePixels();
  // Resizing a released surface fills the whole new area, old part included, with the back colour.
  s.Resize(40, 20);
  EXPECT_EQ(s.Point(39, 0), 0x123456);
  s.ReleasePixels();
  s.Cls();
  EXPECT_EQ(s.Point(0, 0), 0x123456);
}

TEST(PictureSurface, SetImageTakesOnlyPixelsOfItsOwnSizeAndFormat) {
  PictureSurface s(2, 2, 0);
  // A size of 3 x 2 and the format ARGB32 are each refused; only 2 x 2 RGB32 is taken.
  EXPECT_FALSE(s.setImage(Solid(3, 2, qRgb(1, 2, 3))));
  EXPECT_FALSE(s.setImage(Solid(2, 2, qRgb(1, 2, 3)).convertToFormat(QImage::Format_ARGB32)));
  EXPECT_TRUE(s.setImage(Solid(2, 2, qRgb(1, 2, 3))));
  // qRgb(1, 2, 3) reads back with its bytes swapped, red 1 in the low byte.
  EXPECT_EQ(s.Point(1, 1), 0x030201);
}

}  // namespace platform
