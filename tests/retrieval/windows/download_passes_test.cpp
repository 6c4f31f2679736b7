// The download step's parts on their own: the overlay pass and the image pass fetch beside the
// working files and touch the store only when the pass is kept; the back-fill hands the next
// older image to the download step. The files are read on disk.
#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/back_fill.h"
#include "retrieval/windows/image_pass.h"
#include "retrieval/windows/overlay_pass.h"
#include "support/temp_dir.h"

namespace retrieval {
namespace {

QByteArray Picture(int w, int h) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.save(&b, "JPEG");
  return bytes;
}

struct PassFixture : ::testing::Test {
  testsupport::TempDir dir;
  app::Paths paths;
  app::Settings settings;
  app::ProcessState p;
  std::set<int> failing;  // file numbers the server does not give
  QStringList asked;
  const QByteArray fresh = Picture(LayerPictureWidth, LayerPictureHeight);

  PassFixture() {
    paths.UserAppDir = dir.path();
    paths.LoopSetPath = dir.file(QStringLiteral("Loop Images/Set"));
    paths.GifExt = QStringLiteral(".gif");
    paths.CurrWorldPath = dir.file(QStringLiteral("Loop Images/CurrWorld.gfw"));
    QDir().mkpath(paths.LoopSetPath + QStringLiteral("1"));
    for (int k = 0; k <= ImageLast; ++k)
      p.ImageUrls[static_cast<size_t>(k)] = QStringLiteral("http://srv/file%1").arg(k);
    p.WorldFileUrl = QStringLiteral("http://srv/world");
    // Every working file holds "old" before the pass.
    for (int k = 0; k <= ImageLast; ++k) Write(LayerTargetPath(paths, k, 1), "old");
    Write(paths.CurrWorldPath, "old");
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  Downloader Download() {
    return [this](const QString& url, const QString& path) -> Long {
      asked << url;
      const int k = url.startsWith(u"http://srv/file") ? url.right(1).toInt() : -1;
      if (failing.count(k)) return 404;
      Write(path, k < 0 ? QByteArray("world") : fresh);
      return 0;
    };
  }
  QByteArray Read(const QString& path) const { return testsupport::readAll(path); }
  // The files of the store that are left beside the working ones.
  int NewFiles() const {
    int n = 0;
    for (const QString& d : {dir.file(QStringLiteral("Loop Images")), paths.LoopSetPath + "1"})
      n += QDir(d).entryList({QStringLiteral("*.new")}, QDir::Files).size();
    return n;
  }
};

TEST_F(PassFixture, TheImagePassCountsWhatCameAndTouchesTheFrameOnlyWhenKept) {
  struct Case {
    const char* what;
    std::set<int> failing;
    int got;
    bool radarOk;
    const char* layerText;
  };
  const Case cases[] = {
      {"all come", {}, 3, true, ""},
      {"no radar image", {FileRadar}, 2, false, "Radar\r\n"},
      {"no warnings: disregarded by default", {6}, 3, true, "Warnings\r\n"},
      {"none come: each is named",
       {FileRadar, 6, FileLegend},
       1,
       false,
       "Radar\r\nWarnings\r\nLegend\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    failing = c.failing;
    ImagePass pass(paths, settings, p);
    const ImageFetch fetched = pass.Fetch(1, Download());
    EXPECT_EQ(fetched.got, c.got);
    EXPECT_EQ(fetched.radarOk, c.radarOk);
    EXPECT_EQ(p.LayerText, QString::fromLatin1(c.layerText));
    // Fetched, not yet kept: the frame is as it was.
    for (int k = ImageFirst; k <= ImageLast; ++k)
      EXPECT_EQ(Read(LayerTargetPath(paths, k, 1)), "old");
    pass.Drop(1);
    EXPECT_EQ(NewFiles(), 0);
    for (int k = ImageFirst; k <= ImageLast; ++k)
      EXPECT_EQ(Read(LayerTargetPath(paths, k, 1)), "old");
  }
  // Kept: each file that came takes its place; one that did not leaves no old file behind.
  failing = {FileRadar};
  ImagePass pass(paths, settings, p);
  pass.Fetch(1, Download());
  pass.Commit(1);
  EXPECT_EQ(NewFiles(), 0);
  EXPECT_FALSE(QFile::exists(LayerTargetPath(paths, FileRadar, 1)));
  EXPECT_EQ(Read(LayerTargetPath(paths, 6, 1)), fresh);
  EXPECT_EQ(Read(LayerTargetPath(paths, FileLegend, 1)), fresh);
}

TEST_F(PassFixture, TheOverlayPassFetchesTheWorldFileWithTheOverlaysAndKeepsAllOrNone) {
  failing = {2};
  OverlayPass pass(paths, settings, p);
  const OverlayFetch fetched = pass.Fetch(1, Download());
  EXPECT_TRUE(fetched.worldOk);
  EXPECT_EQ(fetched.got, OverlayPassFiles - 1);
  EXPECT_EQ(p.LayerText, QStringLiteral("Counties\r\n"));
  EXPECT_TRUE(asked.contains(p.WorldFileUrl));
  // Several missing: each is named, the world file among them.
  failing = {-1, 2, 4};
  const OverlayFetch three = pass.Fetch(1, Download());
  EXPECT_FALSE(three.worldOk);
  EXPECT_EQ(p.LayerText, QStringLiteral("World File\r\nCounties\r\nCities\r\n"));
  failing = {2};
  pass.Fetch(1, Download());
  pass.Commit(false);
  EXPECT_EQ(NewFiles(), 0);
  EXPECT_EQ(Read(paths.CurrWorldPath), "old");
  for (int k = OverlayFirst; k <= OverlayLast; ++k)
    EXPECT_EQ(Read(LayerTargetPath(paths, k, 0)), "old");

  pass.Fetch(1, Download());
  pass.Commit(true);
  EXPECT_EQ(NewFiles(), 0);
  EXPECT_EQ(Read(paths.CurrWorldPath), "world");
  EXPECT_EQ(Read(LayerTargetPath(paths, 0, 0)), fresh);
  EXPECT_FALSE(QFile::exists(LayerTargetPath(paths, 2, 0)));
}

TEST(BackFill, HandsTheNextOlderImageToTheDownloadStepUntilThePageHasNoMore) {
  app::Form1Controls form;
  app::ProcessState p;
  app::Form1State form1;
  p.NavActive = app::NavChain::Live;
  p.SiteId = QStringLiteral("ATX");
  p.ProductCode = QStringLiteral("N0R");
  p.ServerBase = QStringLiteral("http://srv/");
  // Element 0 counts the stamps; the newest is last.
  p.DirStamps = {QStringLiteral("2"), QStringLiteral("20061015_1422"),
                 QStringLiteral("20061015_1427")};
  p.ToFetch = 3;
  BackFill fill({form.Timer9, form.Timer3, form.Text5}, p, form1);
  fill.Arm();
  EXPECT_TRUE(form.Timer9.Enabled());
  EXPECT_EQ(form.Text5.Text(), QStringLiteral("Loading"));

  fill.Timer9_Timer();
  EXPECT_FALSE(form.Timer9.Enabled());
  EXPECT_TRUE(form.Timer3.Enabled());
  EXPECT_EQ(p.ToFetch, 2);
  EXPECT_TRUE(p.ImageUrls[FileRadar].contains(u"20061015_1427"))
      << p.ImageUrls[FileRadar].toStdString();

  form.Timer3.setEnabled(false);
  fill.Timer9_Timer();
  EXPECT_EQ(p.ToFetch, 1);
  EXPECT_TRUE(p.ImageUrls[FileRadar].contains(u"20061015_1422"))
      << p.ImageUrls[FileRadar].toStdString();

  // Asked once more than the page holds: the back-fill ends.
  form.Timer3.setEnabled(false);
  p.ToFetch = 4;
  fill.Timer9_Timer();
  EXPECT_EQ(p.ToFetch, 1);
  EXPECT_FALSE(form.Timer3.Enabled());
  EXPECT_FALSE(form.Text5.Visible());
}

}  // namespace
}  // namespace retrieval
