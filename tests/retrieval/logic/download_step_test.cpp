// Paths, guards and texts of the download step, and the whole-picture check of a download.
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/logic/product_table.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "platform/graphics/load_picture.h"
#include "sets/bounded_child.h"
#include "support/fifo_watch.h"
#include "support/temp_dir.h"
#include "support/unusual_entries.h"

#include <algorithm>
#include <memory>

namespace retrieval {
namespace {

// Bytes of a tiny GIF that IsWholePicture accepts as whole; the cases below cut its end or use its
// header alone to make broken ones.
const QByteArray kGif =
    QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");

// Without a set (-1), the file goes to the Loop Images folder; with set n, it goes to LoopSetPath
// followed by n. File 0 is a .jpg and the others are .gif.
TEST(DownloadStepTest, TargetsOfBothPasses) {
  app::Paths paths;
  paths.UserAppDir = QStringLiteral("/u");
  paths.LoopSetPath = QStringLiteral("/u/Loop Images/Set");
  EXPECT_EQ(LayerTargetPath(paths, 0, -1), QStringLiteral("/u/Loop Images/file0.jpg"));
  EXPECT_EQ(LayerTargetPath(paths, 4, -1), QStringLiteral("/u/Loop Images/file4.gif"));
  EXPECT_EQ(LayerTargetPath(paths, 5, 12), QStringLiteral("/u/Loop Images/Set12/file5.gif"));
  EXPECT_EQ(LayerTargetPath(paths, 7, 1), QStringLiteral("/u/Loop Images/Set1/file7.gif"));
}

TEST(DownloadStepTest, DisregardEntriesFollowTheOptionsWindowLabels) {
  // FileNo: 0 Topo, 1 Rivers, 2 Counties, 3 Highways, 4 Cities, 5 Radar, 6 Warnings, 7 Legend;
  // entries: 0 topography, 1 rivers, 2 radar, 3 counties, 4 highways, 5 cities, 6 warnings, 7
  // legend.
  const int expected[] = {0, 1, 3, 4, 5, 2, 6, 7};
  // Topography, rivers, warnings and legend keep their index; counties, highways and cities move
  // up one, and radar (5) goes to entry 2. A file number past 7 has no entry (-1) and no name.
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(DisregardEntry(k), expected[k]) << k;
  EXPECT_EQ(DisregardEntry(8), -1);
  EXPECT_EQ(LayerFileName(5), QStringLiteral("Radar"));
  EXPECT_EQ(LayerFileName(8), QString());
}

// MissingFilesText names the basic files for tab -1 and the tab itself otherwise;
// MissingStatusText counts out of 3 radar files or 6 basic files.
TEST(DownloadStepTest, Texts) {
  EXPECT_EQ(MissingFilesText(-1, QStringLiteral("World File\r\nCities\r\n")),
            QStringLiteral("Some Of This Set's Files Were Not Available For\r\n"
                           "Download..The Radar Site May Be Down For Maint.\r\n"
                           "These Basic Files Are Missing:\r\nWorld File\r\nCities\r\n"));
  EXPECT_TRUE(MissingFilesText(2, QStringLiteral("Radar\r\n"))
                  .endsWith(QStringLiteral("Tab 2 Is Missing Image Files:\r\nRadar\r\n")));
  EXPECT_EQ(
      StepShutDownText(MissingStatusText(false, 2)),
      QStringLiteral("\r\nOf 3 New Radar Data Files, Only Got 2...Error...T-3 Process Will Be "
                     "Shut-Down.\r\nThen, You Can Use The Map To Navigate\r\nAnd Start A New "
                     "Process, Or The Restart\r\nButton To Restart An Existing Process."));
  EXPECT_EQ(MissingStatusText(true, 4), QStringLiteral("Of 6 New Basic Files, Only Got 4"));
}

TEST(IsWholePictureTest, PicturesPassOtherBodiesFail) {
  testsupport::TempDir dir;
  QByteArray jpeg;
  {
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(&b, "JPEG"));
  }
  const struct {
    const char* name;
    QByteArray bytes;
    bool whole;
  } cases[] = {
      {"a.gif", kGif, true},
      {"b.jpg", jpeg, true},
      {"cut.gif", kGif.left(kGif.size() - 5), false},
      {"html.gif", "<html><body>Not Found</body></html>", false},
      {"header-only.gif", "GIF89a", false},
      {"empty.gif", QByteArray(), false},
  };
  // Each body is written to a file first, since IsWholePicture takes a path; an absent path is
  // refused too.
  for (const auto& c : cases) {
    const QString path = dir.write(QString::fromLatin1(c.name), c.bytes);
    EXPECT_EQ(IsWholePicture(path), c.whole) << c.name;
  }
  EXPECT_FALSE(IsWholePicture(dir.file(QStringLiteral("absent.gif"))));
}

// The fetched file is the store's own: a link to a whole picture, a pipe, a device or a folder
// at its place is no picture, told at once without waiting on the pipe; a huge file is not read,
// in a child that may take little more memory than it holds.
TEST(IsWholePictureTest, WhatIsNoPlainFileOfTheStoreIsNoPicture) {
  for (const testsupport::Special kind :
       {testsupport::Special::Link, testsupport::Special::Pipe, testsupport::Special::Device,
        testsupport::Special::Folder}) {
    testsupport::TempDir dir;
    const QString victim = dir.write(QStringLiteral("elsewhere.gif"), kGif);
    const QString at = dir.file(QStringLiteral("file5.gif.new"));
    // Kinds the system cannot make here are passed over, not failed.
    if (!testsupport::MakeSpecialOrPassOver(kind, at, victim)) continue;
    SCOPED_TRACE(testsupport::EntryAt(at));
    std::unique_ptr<testsupport::FifoWatch> watch;
    // For a pipe, the watch reports afterwards whether the check blocked on it.
    if (kind == testsupport::Special::Pipe) watch = std::make_unique<testsupport::FifoWatch>(at);
    EXPECT_FALSE(IsWholePicture(at));
    EXPECT_FALSE(IsLayerPicture(at, 7));
    if (watch) {
      EXPECT_FALSE(watch->held()) << "the check waited on a pipe";
    }
  }
  testsupport::TempDir dir;
  const QString huge = dir.file(QStringLiteral("file5.gif.new"));
  // A sparse file larger than kMaxPictureFileBytes, so its size alone should get it refused
  // without its bytes being read.
  ASSERT_TRUE(setstest::Sparse(
      huge, std::max(setstest::kHugeFileBytes, platform::kMaxPictureFileBytes + 1), kGif));
  // 64 << 20 is a 64 MiB memory limit for the child; the child exits with 1 if the huge file
  // passed as whole and 0 if it was refused.
  const int rc =
      setstest::InBoundedChild([&huge] { return IsWholePicture(huge) ? 1 : 0; }, rlim_t{64} << 20);
  EXPECT_EQ(rc, 0) << "99 or 134: out of memory";
}

}  // namespace
// Radar, warnings (6) and layer 0 need exactly 600 by 550, so a picture 599 wide, or one turned to
// 550 by 600, is refused; the legend takes any size but must still be a whole picture.
TEST(IsLayerPictureTest, OverlaysRadarAndWarningsMustHaveTheLayersSize) {
  testsupport::TempDir dir;
  const auto picture = [&](int w, int h) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    EXPECT_TRUE(img.save(&b, "JPEG"));
    return dir.write(QStringLiteral("p%1x%2.jpg").arg(w).arg(h), bytes);
  };
  const struct {
    int fileNo, w, h;
    bool taken;
  } cases[] = {
      {FileRadar, 600, 550, true},  {FileRadar, 1, 1, false}, {6, 599, 550, false},
      {0, 600, 550, true},          {4, 550, 600, false},     {FileLegend, 1, 1, true},
      {FileLegend, 600, 550, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLayerPicture(picture(c.w, c.h), c.fileNo), c.taken)
        << c.fileNo << " " << c.w << "x" << c.h;
  }
  EXPECT_FALSE(IsLayerPicture(dir.write(QStringLiteral("x.gif"), "<html></html>"), FileLegend));
}

}  // namespace retrieval
