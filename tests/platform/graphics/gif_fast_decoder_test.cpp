/*
 * Compares the fast GIF decoder with Qt's reader on fixture files, on the program's own writer
 * output and on damaged bytes, with both results flattened over the same back colour. A file
 * outside the fast path must come back empty so the loader falls back to Qt, and the loader must
 * match Qt either way. A file that declares a huge picture must be refused by both entry points
 * before memory of that size is taken. That case runs in a child process under an address-space
 * limit.
 */
#include "platform/graphics/gif_fast_decoder.h"

#include "platform/graphics/gif.h"
#include "platform/graphics/load_picture.h"
#include "support/temp_dir.h"
#include "support/tied_child.h"

#include <QBuffer>
#include <QImageReader>

#include <random>

#include <QFile>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {

namespace {
// QBuffer needs a mutable array, hence the copy; transparent pixels are laid over backColor so the
// result can be compared with the fast decoder's.
QImage QtDecoded(const QByteArray& bytes, Long backColor) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImage image;
  EXPECT_TRUE(QImageReader(&buffer, "gif").read(&image));
  return FlattenOverBackColor(image, backColor);
}

// Fixture files are looked up under the directory the build passes in as CUMULOR_TEST_DATA.
QString Fixture(const char* name) { return QString(CUMULOR_TEST_DATA) + "/" + name; }
}  // namespace

TEST(DecodePlainGif, GivesQtsPixelsOrLeavesTheFileToQt) {
  struct Case {
    const char* file;
    bool plain;
  };
  const Case cases[] = {
      {"plain_opaque.gif", true},        // written by the program's GIF writer
      {"plain_transparent.gif", true},   // the same with a transparent index
      {"plain_wide_rows.gif", true},     // clear codes inside the rows
      {"giflib_wide_codes.gif", false},  // codes growing to 12 bits
      {"giflib_interlaced.gif", false},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = testsupport::readAll(Fixture(c.file));
    ASSERT_FALSE(bytes.isEmpty()) << c.file;
    // Black, white and an unrelated colour, so that a transparent pixel flattened over the wrong
    // colour shows up.
    for (const Long back : {Long{0}, Long{0xFFFFFF}, Long{0x123456}}) {
      const std::optional<QImage> fast = DecodePlainGif(bytes, back);
      // A file that is not plain must be declined with an empty result, not decoded some other
      // way.
      EXPECT_EQ(fast.has_value(), c.plain) << c.file;
      const QImage reference = QtDecoded(bytes, back);
      if (fast) {
        EXPECT_EQ(*fast, reference) << c.file << " over " << back;
      }
      // The loader must match Qt whichever decoder it ends up using.
      const LoadedPicture loaded = LoadPictureFile(Fixture(c.file), back);
      ASSERT_TRUE(loaded.ok()) << c.file;
      EXPECT_EQ(loaded.image, reference) << c.file << " over " << back;
    }
  }
}

// Pictures of the kinds the program writes and reads for every frame: plain areas with long
// runs (the strings of the LZW table get long and repeat), thin lines, noise, odd widths.
TEST(DecodePlainGif, TheWritersPicturesComeOutAsQtReadsThem) {
  std::mt19937 rng(3);
  // Kind 0 is plain white, 1 is thin red lines, 2 is noise, 3 is blocks and 4 is a disc over a
  // checkerboard; every colour used lies on the cube levels.
  const auto picture = [&rng](int w, int h, int kind) {
    QImage image(w, h, QImage::Format_RGB32);
    const QRgb cube[] = {qRgb(255, 255, 255), qRgb(0, 0, 0),      qRgb(0, 255, 0),
                         qRgb(255, 0, 0),     qRgb(64, 128, 192), qRgb(192, 192, 192)};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        QRgb c = cube[0];
        if (kind == 1) c = ((x + y / 3) % 17 == 0 || (y + x / 5) % 23 == 0) ? cube[3] : cube[0];
        if (kind == 2) c = cube[rng() % 6];
        if (kind == 3) c = cube[((x / 40) + (y / 30)) % 6];
        if (kind == 4) c = (x * x + y * y) % 1000 < 400 ? cube[2] : cube[(x + y) % 2 ? 0 : 5];
        image.setPixel(x, y, c);
      }
    }
    return image;
  };
  // The sizes cover one column, a width just past 256 and a width one past 600.
  for (const QSize size : {QSize(600, 550), QSize(1, 37), QSize(257, 3), QSize(601, 40)}) {
    for (int kind = 0; kind <= 4; ++kind) {
      const QImage image = picture(size.width(), size.height(), kind);
      for (const bool useTrans : {false, true}) {
        GIF writer;
        const QByteArray bytes = writer.Encode(image, useTrans, 0xFFFFFF);
        for (const Long back : {Long{0}, Long{0x123456}}) {
          const std::optional<QImage> fast = DecodePlainGif(bytes, back);
          // Everything the writer emits must fall inside the fast decoder's plain subset.
          ASSERT_TRUE(fast.has_value()) << kind;
          EXPECT_EQ(*fast, QtDecoded(bytes, back))
              << size.width() << "x" << size.height() << " kind " << kind << " " << useTrans;
        }
      }
    }
  }
}

TEST(DecodePlainGif, DamagedDataNeverReadOutOfBounds) {
  const QByteArray good = testsupport::readAll(Fixture("plain_transparent.gif"));
  ASSERT_TRUE(DecodePlainGif(good, 0));
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    QByteArray bad = good;
    // Overwrites one to four random bytes, and every third round also cuts the file at a random
    // length.
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i)
      bad[static_cast<qsizetype>(rng() % bad.size())] = static_cast<char>(rng());
    if (round % 3 == 0) bad.truncate(static_cast<qsizetype>(rng() % bad.size()));
    const std::optional<QImage> image = DecodePlainGif(bad, 0);
    if (image) {
      // Any image that is returned must be a real one; what matters here is that decoding finishes
      // on damaged input.
      EXPECT_FALSE(image->isNull());
    }
  }
}

}  // namespace platform

namespace platform {
namespace {

// 35 bytes that declare a 65535 x 65535 picture.
QByteArray HugeDeclaredGif() {
  QByteArray d("GIF89a");
  d += QByteArray::fromHex(
      "ffffffff"
      "80"
      "00"
      "00");  // screen, 2-colour palette
  d += QByteArray::fromHex("000000ffffff");
  d += QByteArray::fromHex(
      "2c"
      "0000"
      "0000"
      "ffff"
      "ffff"
      "00");
  d += QByteArray::fromHex(
      "02"
      "02"
      "4c01"
      "00"
      "3b");
  return d;
}

TEST(OversizedGif, IsRefusedBeforeAnyMemoryIsTakenForIt) {
  const QByteArray gif = HugeDeclaredGif();
  // Guards the hand-built bytes against accidental edits.
  ASSERT_EQ(gif.size(), 35);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit does not work with the address sanitizer";
#endif
  testsupport::TempDir dir;
  const QString path = dir.write(QStringLiteral("file5.gif"), gif);
  // In a child with 1 GB of address space more than now: an allocation of the declared size
  // would fail there and end it.
  const pid_t child = testsupport::ForkTied();
  // Only the child lowers its limit, so the parent keeps its full address space for the checks
  // below.
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    // The first field of /proc/self/statm is the total size in pages, and multiplying by the page
    // size gives the bytes in use.
    const rlim_t used = statm.readAll().split(' ').value(0).toULongLong() *
                        static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    // Allows 1 GiB more than is in use now; even at one byte per pixel, 65535 x 65535 needs about
    // 4 GiB, so such a buffer cannot be taken.
    limit.rlim_cur = used + (1ull << 30);
    setrlimit(RLIMIT_AS, &limit);
    const bool refused = !DecodePlainGif(gif, 0).has_value() && !LoadPictureFile(path, 0).ok();
    // _exit skips the atexit handlers and stdio flushing inherited from the test process, and the
    // exit status alone carries the result.
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A death by signal, such as an abort after a failed allocation, counts as not refused.
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Without the limit the loader must still refuse and give the reason, which shows that the
  // refusal comes from the declared size and not from a failed allocation.
  const LoadedPicture loaded = LoadPictureFile(path, 0);
  EXPECT_FALSE(loaded.ok());
  EXPECT_TRUE(loaded.error.contains(QStringLiteral("too large"))) << loaded.error.toStdString();
}

}  // namespace
}  // namespace platform
