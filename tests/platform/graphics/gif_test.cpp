#include "platform/graphics/gif.h"

#include "platform/graphics/gif_color_cube.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <sys/resource.h>

#include <csignal>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace platform {

namespace {

QImage Solid(int w, int h, QRgb rgb) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(rgb);
  return image;
}

// An image of random cube colours (each pixel one of the 125 entries).
QImage RandomCube(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      line[x] = qRgb(kCubeLevels[rng() % 5], kCubeLevels[rng() % 5], kCubeLevels[rng() % 5]);
    }
  }
  return image;
}

std::uint8_t At(const QByteArray& b, qsizetype i) { return static_cast<std::uint8_t>(b[i]); }
int WordAt(const QByteArray& b, qsizetype i) { return At(b, i) | (At(b, i + 1) << 8); }

// The 9-bit codes of a file written by the writer, read from its data sub-blocks.
std::vector<int> Codes(const QByteArray& file, bool useTrans) {
  qsizetype pos = (useTrans ? 789 : 781) + 11;
  QByteArray data;
  while (pos < file.size() && At(file, pos) != 0) {
    const int count = At(file, pos);
    data += file.mid(pos + 1, count);
    pos += 1 + count;
  }
  std::vector<int> codes;
  const qsizetype bits = data.size() * 8;
  for (qsizetype bit = 0; bit + 9 <= bits; bit += 9) {
    int code = 0;
    for (int k = 0; k < 9; ++k) {
      if (At(data, (bit + k) / 8) & (1 << ((bit + k) % 8))) code |= 1 << k;
    }
    codes.push_back(code);
    if (code == 257) break;
  }
  return codes;
}

QImage Decode(const QByteArray& file) {
  QByteArray copy = file;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage image;
  EXPECT_TRUE(reader.read(&image)) << reader.errorString().toStdString();
  return image.convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels where two pictures differ in colour.
int Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

// The whole file as the writer's rules describe it, written the plain way: pixel strings as
// keys of three digits per pixel in a map, codes packed bit by bit.
QByteArray ReferenceFile(const QImage& image, bool useTrans, Long transColor) {
  QByteArray out(useTrans ? "GIF89a" : "GIF87a");
  const auto word = [&out](int v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
  };
  word(image.width());
  word(image.height());
  out.append("\xF7\x00\x00", 3);
  out.append(reinterpret_cast<const char*>(CubeColorTable().data()), 768);
  if (useTrans) {
    out.append("\x21\xF9\x04\x09\x00\x00", 6);
    out.append(static_cast<char>(TransIndexOf(transColor)));
    out.append('\0');
  }
  out.append('\x2C');
  word(0);
  word(0);
  word(image.width());
  word(image.height());
  out.append("\x07\x08", 2);
  QByteArray block(1, '\0');  // the count, then the data bytes
  int bitPosition = 8;
  const auto put = [&](int code) {
    for (int bit = 0; bit < 9; ++bit) {
      if (bitPosition == 8) {
        if (static_cast<std::uint8_t>(block[0]) == 255) {
          out.append(block);
          block = QByteArray(1, '\1');
        } else {
          block[0] = static_cast<char>(static_cast<std::uint8_t>(block[0]) + 1);
        }
        block.append('\0');
        bitPosition = 0;
      }
      if (code & (1 << bit))
        block[block.size() - 1] = static_cast<char>(block.back() | (1 << bitPosition));
      ++bitPosition;
    }
  };
  const auto key = [](int index) {
    return QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
  };
  for (int y = 0; y < image.height(); ++y) {
    std::map<QString, int> dictionary;
    put(256);
    int code = CubeIndex(image.pixel(0, y));
    QString string = key(code);
    for (int x = 1; x < image.width(); ++x) {
      const int pixel = CubeIndex(image.pixel(x, y));
      string += key(pixel);
      if (const auto it = dictionary.find(string); it != dictionary.end()) {
        code = it->second;
        continue;
      }
      put(code);
      if (dictionary.size() == 253) {
        dictionary.clear();
        put(256);
      } else {
        const int next = 258 + static_cast<int>(dictionary.size());
        dictionary[string] = next;
      }
      string = key(pixel);
      code = pixel;
    }
    put(code);
  }
  put(257);
  out.append(block);
  out.append("\x00\x3B", 2);
  return out;
}

// A frame like the loop's: a shaded ground, lines, echoes in steps, a few noisy pixels.
QImage BusyFrame() {
  QImage image(600, 550, QImage::Format_RGB32);
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 600; ++x) {
      QRgb c = qRgb(40 + (x / 60) * 20, 60 + (y / 55) * 15, 30);
      if ((x + y / 4) % 37 == 0 || (y + x / 9) % 29 == 0) c = qRgb(128, 128, 128);
      const int d = ((x - 300) * (x - 300) + (y - 250) * (y - 250)) / 400;
      if (d < 90)
        c = d % 30 < 10 ? qRgb(0, 255, 0) : d % 30 < 20 ? qRgb(255, 255, 0) : qRgb(255, 0, 0);
      if ((x * 7919 + y * 104729) % 211 == 0) c = qRgb(x % 256, y % 256, (x * y) % 256);
      image.setPixel(x, y, c);
    }
  }
  return image;
}

}  // namespace

TEST(GIF, WritesTheBytesOfItsRules) {
  struct Case {
    const char* what;
    QImage image;
  };
  const Case cases[] = {
      {"a busy frame", BusyFrame()},
      {"random cube colours", RandomCube(600, 550, 4)},
      {"one colour", Solid(600, 550, qRgb(0, 0, 255))},
      {"one pixel wide", RandomCube(1, 300, 6)},
      {"odd widths", RandomCube(257, 9, 7)},
  };
  for (const Case& c : cases) {
    for (const bool useTrans : {false, true}) {
      GIF writer;
      EXPECT_EQ(writer.Encode(c.image, useTrans, 0x00FF00),
                ReferenceFile(c.image, useTrans, 0x00FF00))
          << c.what << " " << useTrans;
    }
  }
}

TEST(GIF, HeaderBytesWithAndWithoutTransparency) {
  GIF writer;
  for (const bool useTrans : {false, true}) {
    const QByteArray f = writer.Encode(Solid(600, 550, qRgb(255, 0, 0)), useTrans, 0xC0C0C0);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.left(6), useTrans ? QByteArray("GIF89a") : QByteArray("GIF87a"));
    EXPECT_EQ(WordAt(f, 6), 600);
    EXPECT_EQ(WordAt(f, 8), 550);
    EXPECT_EQ(At(f, 10), 0xF7);
    EXPECT_EQ(At(f, 11), 0);
    EXPECT_EQ(At(f, 12), 0);
    EXPECT_EQ(f.mid(13, 768),
              QByteArray(reinterpret_cast<const char*>(CubeColorTable().data()), 768));
    qsizetype d = 781;
    if (useTrans) {
      const QByteArray gce("\x21\xF9\x04\x09\x00\x00\x5D\x00", 8);  // light grey is entry 93
      EXPECT_EQ(f.mid(781, 8), gce);
      d = 789;
    }
    EXPECT_EQ(At(f, d), 0x2C) << useTrans;
    EXPECT_EQ(WordAt(f, d + 1), 0);
    EXPECT_EQ(WordAt(f, d + 3), 0);
    EXPECT_EQ(WordAt(f, d + 5), 600);
    EXPECT_EQ(WordAt(f, d + 7), 550);
    EXPECT_EQ(At(f, d + 9), 0x07);
    EXPECT_EQ(At(f, d + 10), 8);
    EXPECT_EQ(f.right(2), QByteArray("\x00\x3B", 2));
  }
}

TEST(GIF, TransIndexIsTheCubeEntryTheColourMapsTo) {
  struct Case {
    Long color;
    int index;
  };
  const Case cases[] = {
      {0x000000, 0},    // black: entry 0, not one of the black entries 125 to 255
      {0xC0C0C0, 93},   // light grey
      {0xFFFFFF, 124},  // white
      {0x0000FF, 4},    // red
      {0xFF0000, 100},  // blue
      {0xC8C8C8, 93},   // off the cube: the nearest entry, as a pixel of that colour gets
      {0x102030, 1},    // off the cube: red 48 -> 64, green 32 -> 0, blue 16 -> 0
      {static_cast<Long>(0x80000005), 0},  // the high byte is not a colour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TransIndexOf(c.color), c.index) << std::hex << c.color;
    GIF writer;
    const QByteArray f = writer.Encode(Solid(1, 1, 0), true, c.color);
    EXPECT_EQ(At(f, 787), c.index) << std::hex << c.color;
  }
  // The transparent index and a pixel of the same off-cube colour agree, so the pixel is
  // transparent in the file.
  GIF writer;
  const QByteArray f = writer.Encode(Solid(1, 1, qRgb(0xC8, 0xC8, 0xC8)), true, 0xC8C8C8);
  EXPECT_EQ(Codes(f, true), (std::vector<int>{256, At(f, 787), 257}));
}

TEST(GIF, RoundTripsThroughAStandardDecoder) {
  struct Case {
    const char* what;
    QImage image;
  };
  QImage column = RandomCube(1, 40, 7);
  const Case cases[] = {
      {"one pixel wide", column},
      {"a 600-pixel row of one colour", Solid(600, 1, qRgb(0, 128, 255))},
      {"600 x 550 random cube colours", RandomCube(600, 550, 1)},
  };
  for (const Case& c : cases) {
    for (const bool useTrans : {false, true}) {
      GIF writer;
      const QByteArray f = writer.Encode(c.image, useTrans, 0);
      EXPECT_EQ(Differences(Decode(f), c.image), 0) << c.what << " " << useTrans;
    }
  }
}

TEST(GIF, CodeStreamStartsEveryRowWithAClearCode) {
  GIF writer;
  // One pixel wide: per row the clear code and the pixel's index, no dictionary entries.
  const QImage column = RandomCube(1, 40, 3);
  std::vector<int> expected;
  for (int y = 0; y < 40; ++y) {
    expected.push_back(256);
    expected.push_back(CubeIndex(column.pixel(0, y)));
  }
  expected.push_back(257);
  EXPECT_EQ(Codes(writer.Encode(column, false, 0), false), expected);

  // A row of one colour: runs of 1, 2, 3, ... pixels.
  const std::vector<int> run = Codes(writer.Encode(Solid(10, 1, qRgb(255, 0, 0)), false, 0), false);
  EXPECT_EQ(run, (std::vector<int>{256, 4, 258, 259, 260, 257}));  // 1 + 2 + 3 + 4 pixels

  // Random rows need more than 254 codes: a clear code follows every 254th data code, and a
  // decoder never sees more than 254 data codes between clears.
  const std::vector<int> codes = Codes(writer.Encode(RandomCube(600, 550, 1), false, 0), false);
  int clears = 0, sinceClear = 0, longest = 0;
  for (const int code : codes) {
    if (code == 256) {
      ++clears;
      sinceClear = 0;
    } else if (code != 257) {
      longest = std::max(longest, ++sinceClear);
      EXPECT_LE(code, 510);
    }
  }
  EXPECT_GT(clears, 550);
  EXPECT_EQ(longest, 254);
}

TEST(GIF, ProgressEveryTenthRowAndNoSecondSaveMeanwhile) {
  testsupport::TempDir tmp;
  GIF writer;
  std::vector<Integer> seen;
  bool nested = true;
  writer.Progress = [&](Integer percents) {
    seen.push_back(percents);
    if (seen.size() == 1) nested = writer.SaveGIF(Solid(2, 2, 0), tmp.file("nested.gif"), false, 0);
  };
  ASSERT_TRUE(writer.SaveGIF(RandomCube(20, 550, 2), tmp.file("a.gif"), false, 0));
  ASSERT_EQ(seen.size(), 55u);
  EXPECT_EQ(seen[0], 2);  // 1000 / 550 = 1.82
  EXPECT_EQ(seen[54], 100);
  EXPECT_FALSE(nested);
  EXPECT_FALSE(QFile::exists(tmp.file("nested.gif")));
  EXPECT_EQ(Differences(Decode(testsupport::readAll(tmp.file("a.gif"))), RandomCube(20, 550, 2)),
            0);
  EXPECT_FALSE(writer.SaveBusy());

  seen.clear();
  ASSERT_TRUE(writer.SaveGIF(Solid(3, 9, 0), tmp.file("b.gif"), false, 0));
  EXPECT_TRUE(seen.empty());
  // Halves go to the even number: row 10 of 400 is 2.5 %.
  ASSERT_TRUE(writer.SaveGIF(Solid(1, 400, 0), tmp.file("c.gif"), false, 0));
  EXPECT_EQ(seen.at(0), 2);
}

TEST(GIF, ReplacesAnExistingFileWhole) {
  testsupport::TempDir tmp;
  const QString path = tmp.write("out.gif", QByteArray(2'000'000, 'x'));
  const QImage image = RandomCube(30, 20, 4);
  GIF writer;
  ASSERT_TRUE(SaveGIF(platform::PictureSurface(1, 1), path, false, 0));
  ASSERT_TRUE(writer.SaveGIF(image, path, true, 0));
  EXPECT_EQ(testsupport::readAll(path), writer.Encode(image, true, 0));
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"out.gif"});
}

TEST(GIF, RefusesPicturesItCannotWriteWithoutTouchingTheFile) {
  testsupport::TempDir tmp;
  const QString path = tmp.write("old.gif", "old contents");
  struct Case {
    const char* what;
    QImage image;
  };
  const Case cases[] = {
      {"empty", QImage()},
      {"wider than 32767", Solid(32768, 1, 0)},
      {"higher than 32767", Solid(1, 32768, 0)},
  };
  for (const Case& c : cases) {
    GIF writer;
    EXPECT_FALSE(writer.SaveGIF(c.image, path, true, 0)) << c.what;
    EXPECT_EQ(testsupport::readAll(path), QByteArray("old contents")) << c.what;
  }
  GIF writer;
  EXPECT_TRUE(writer.SaveGIF(Solid(32767, 1, 0), tmp.file("widest.gif"), false, 0));
}

TEST(GIF, AFailedSaveAnswersFalseAndKeepsTheOldFile) {
  testsupport::TempDir tmp;
  const QString path = tmp.write("old.gif", "old contents");
  GIF writer;
  const QImage big = RandomCube(600, 550, 5);
  // A target that is a directory, or in a folder that does not exist.
  ASSERT_TRUE(QDir(tmp.path()).mkdir("dir.gif"));
  EXPECT_FALSE(writer.SaveGIF(big, tmp.file("dir.gif"), false, 0));
  EXPECT_TRUE(QFileInfo(tmp.file("dir.gif")).isDir());
  EXPECT_FALSE(writer.SaveGIF(big, tmp.file("none/new.gif"), false, 0));

  // The disk fills half-way: the file size limit stops the write.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100'000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved100k = writer.SaveGIF(big, path, false, 0);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved100k);
  EXPECT_EQ(testsupport::readAll(path), QByteArray("old contents"));
  QStringList left = QDir(tmp.path()).entryList(QDir::Files);
  EXPECT_EQ(left, QStringList{"old.gif"});  // no temporary file left behind
}

}  // namespace platform
