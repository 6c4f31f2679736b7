#include "geo/windows/site_title_picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/state/app_state.h"
#include "platform/graphics/gif.h"
#include "platform/forms/form.h"
#include "support/fifo_watch.h"
#include "support/temp_dir.h"
#include "support/unusual_entries.h"

namespace geo {

namespace {

class SiteTitlePictureTest : public ::testing::Test {
 protected:
  SiteTitlePictureTest()
      : Picture12(host), nImage4(Picture12), title(nImage4, Picture12, scoped.state().paths) {
    Picture12.Move(9855, 30, 1770, 6915);
    nImage4.Move(60, 2400, 1650, 1650);
    scoped.state().paths.UserAppDir = dir.path();
  }

  QString gifPath() const { return dir.file(QLatin1String(kSiteLabelFileName)); }

  app::ScopedAppState scoped;
  testsupport::TempDir dir;
  platform::Form host;
  platform::PictureBox Picture12;
  platform::Image nImage4;
  SiteTitlePicture title;
};

}  // namespace

TEST_F(SiteTitlePictureTest, WritesTheStripWithSilverTransparentAndShowsItCentred) {
  title.ShowSiteTitle(QStringLiteral("Seattle/Tacoma, WA"));
  EXPECT_TRUE(title.lastError().isEmpty()) << qPrintable(title.lastError());

  // GIF89a whose graphic control extension names silver's colour as transparent.
  const QByteArray bytes = testsupport::readAll(gifPath());
  ASSERT_GT(bytes.size(), 790);
  EXPECT_EQ(bytes.left(6), QByteArray("GIF89a"));
  ASSERT_EQ(static_cast<unsigned char>(bytes[781]), 0x21);
  ASSERT_EQ(static_cast<unsigned char>(bytes[782]), 0xF9);
  EXPECT_EQ(static_cast<unsigned char>(bytes[784]) & 1, 1) << "transparent flag";
  EXPECT_EQ(static_cast<unsigned char>(bytes[787]), platform::TransIndexOf(0xC0C0C0));

  // Shown as read back: the silver is see-through, only the white text is opaque.
  const QImage& shown = nImage4.Picture();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.width(), kTitleStripHeight);
  const SiteTitleChoice choice =
      ChooseSiteTitle(QStringLiteral("Seattle/Tacoma, WA"), static_cast<int>(6915 / 15));
  EXPECT_EQ(choice.FontSize, 20);
  EXPECT_EQ(shown.height(), SiteTitleWidth(choice.Text, choice.FontSize));
  int opaque = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb p = shown.pixel(x, y);
      if (qAlpha(p) == 0) continue;
      ++opaque;
      ASSERT_EQ(p, qRgb(255, 255, 255)) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 100);
  EXPECT_LT(opaque, shown.width() * shown.height() / 2);

  // The control takes the picture's size and lies centred in the pane.
  EXPECT_EQ(nImage4.Width(), shown.width() * 15.0f);
  EXPECT_EQ(nImage4.Height(), shown.height() * 15.0f);
  EXPECT_EQ(nImage4.Top(), (6915 - nImage4.Height()) / 2);
}

TEST_F(SiteTitlePictureTest, AStripLongerThanThePaneAtEightPointsStartsAtItsTop) {
  Picture12.setHeight(1500);  // 100 pixels
  const QString longTitle = QStringLiteral("A Rather Long Radar Site Title, Somewhere Far");
  title.ShowSiteTitle(longTitle);
  ASSERT_FALSE(nImage4.Picture().isNull());
  const SiteTitleChoice record = SiteTitleForRecord(longTitle, 0);
  EXPECT_EQ(nImage4.Picture().height(), SiteTitleWidth(record.Text, kSmallestTitlePoints, true));
  EXPECT_GT(nImage4.Height(), 1500);
  EXPECT_EQ(nImage4.Top(), 0);
}

TEST_F(SiteTitlePictureTest, AnUnwritableDirectoryClearsThePictureWithoutAFailure) {
  title.ShowSiteTitle(std::nullopt);
  ASSERT_FALSE(nImage4.Picture().isNull());
  const Single height = nImage4.Height();

  // A data directory below a plain file cannot be written, whoever runs the test.
  const QString blocker = dir.write(QStringLiteral("blocker"), "x");
  scoped.state().paths.UserAppDir = blocker + QStringLiteral("/data");
  title.ShowSiteTitle(QStringLiteral("Seattle/Tacoma, WA"));
  EXPECT_TRUE(nImage4.Picture().isNull());
  EXPECT_FALSE(title.lastError().isEmpty());
  EXPECT_EQ(nImage4.Top(), (6915 - height) / 2);
}

TEST_F(SiteTitlePictureTest, AFileThatDoesNotReadBackClearsThePicture) {
  title.setWriter([](const QImage&, const QString& path, bool, Long) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0;
  });
  title.ShowSiteTitle(QStringLiteral("Seattle/Tacoma, WA"));
  EXPECT_TRUE(nImage4.Picture().isNull());
  EXPECT_FALSE(title.lastError().isEmpty());
}

// What lies at the title's name when it is read back is read at once or not at all: a pipe is
// never waited on, and a link to a picture is not the program's own file.
TEST_F(SiteTitlePictureTest, APipeOrALinkInThePlaceOfTheFileClearsThePicture) {
  for (const testsupport::Special kind :
       {testsupport::Special::Pipe, testsupport::Special::Link, testsupport::Special::Folder}) {
    title.setWriter([this, kind](const QImage& picture, const QString& path, bool, Long) {
      const QString elsewhere = dir.file(QStringLiteral("elsewhere.gif"));
      QFile::remove(elsewhere);
      QFile::remove(path);
      QDir().rmdir(path);
      return picture.save(elsewhere, "PNG") && testsupport::MakeSpecial(kind, path, elsewhere);
    });
    const QString path = title.SiteLabelPath();
    const testsupport::FifoWatch watch(path);
    title.ShowSiteTitle(QStringLiteral("Seattle/Tacoma, WA"));
    EXPECT_TRUE(nImage4.Picture().isNull()) << testsupport::EntryAt(path);
    EXPECT_FALSE(title.lastError().isEmpty());
    if (kind == testsupport::Special::Pipe) {
      EXPECT_FALSE(watch.held()) << "the title was waited on";
    }
  }
}

}  // namespace geo

namespace geo {

// The pane's size changes the title only when the record's own does not fit: then the narrow
// face, at the largest size that fits; the title comes back whole in a taller pane, and a pane
// that shows the national map is left alone.
TEST_F(SiteTitlePictureTest, TitleFollowsThePaneOnlyWhenItDoesNotFit) {
  const QString longTitle = QStringLiteral("Fort Campbell, Hopkinsville, KY");
  for (const int position : {5, 91}) {
    const SiteTitleChoice record = SiteTitleForRecord(longTitle, position);
    const int whole = SiteTitleWidth(record.Text, record.FontSize);
    const Single tall = whole * 15.0f + 600;
    for (const Single paneHeight : {tall, 12000.0f}) {
      Picture12.setHeight(paneHeight);
      title.ShowSiteTitle(longTitle, position);
      EXPECT_EQ(nImage4.Picture().height(), whole) << position << " " << paneHeight;
    }
    // Shorter than the title: fitted when the pane shrinks, whole again when it grows.
    const int room = whole - 40;
    Picture12.setHeight(room * 15.0f);
    title.FitToPane();
    const SiteTitleChoice fitted = FitSiteTitle(record, room);
    EXPECT_TRUE(fitted.Narrow);
    EXPECT_EQ(fitted.Text, record.Text);
    EXPECT_EQ(nImage4.Picture().height(), SiteTitleWidth(record.Text, fitted.FontSize, true));
    EXPECT_LE(nImage4.Picture().height(), room) << position;
    EXPECT_GE(nImage4.Top(), 0);
    Picture12.setHeight(tall);
    title.FitToPane();
    EXPECT_EQ(nImage4.Picture().height(), whole) << position;
    EXPECT_EQ(nImage4.Top(), 300.0f);
  }
  // The national map in the image control: not touched.
  const QImage map(110, 64, QImage::Format_RGB32);
  nImage4.setWidth(110 * 15.0f);
  nImage4.setHeight(64 * 15.0f);
  nImage4.setPicture(map);
  Picture12.setHeight(1500);
  title.FitToPane();
  EXPECT_EQ(nImage4.Picture().size(), map.size());
}

}  // namespace geo
