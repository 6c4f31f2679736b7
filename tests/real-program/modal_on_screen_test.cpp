// The real program's navigate window, opened by a click on a site while the main window is up,
// as a person sees it: the screen (the root window's pixels, read as they are, one image of the
// whole screen area) holds the window's light face, not a black area. The window lies wholly
// over the main window, the case in which a grab that pieces the screen together window by
// window (xwd -root with windows on their own colour maps) shows it black.
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

#include "real-program/program_on_desktop.h"

namespace realprogram {
namespace {

// The share of the area's pixels that are light (the window's grey face and white text box).
double LightShare(const QImage& shot) {
  if (shot.isNull()) return 0;
  qint64 light = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb c = shot.pixel(x, y);
      if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) ++light;
    }
  }
  return double(light) / (qint64(shot.width()) * shot.height());
}

TEST(ModalOnScreen, TheNavigateWindowOverTheMainWindowShowsItsFaceOnTheScreen) {
  ProgramOnDesktop p({});
  QString why;
  ASSERT_TRUE(p.start(&why)) << why.toStdString();
  testsupport::XDesktop& x = p.desktop();

  const auto opened = p.clickASite(5000);
  ASSERT_TRUE(opened) << "the site click opened no navigate window: "
                      << p.saveScreen(QStringLiteral("no-navigate")).toStdString();
  // Framed and painted within a few seconds; the face is waited for, not a fixed time.
  double share = 0;
  std::optional<testsupport::TopWindow> nav;
  for (int waited = 0; waited <= 5000; waited += 100) {
    nav = x.refresh(*opened);
    ASSERT_TRUE(nav) << "the navigate window went by itself";
    share = LightShare(x.grab(nav->client));
    if (share >= 0.6) break;
    QThread::msleep(100);
  }
  const auto main = x.refresh(p.mainWindow());
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->client.contains(nav->client))
      << "the navigate window is not wholly over the main window";
  EXPECT_GE(share, 0.6) << "the navigate window's area on the screen is not its face: "
                        << p.saveScreen(QStringLiteral("navigate-face")).toStdString();
  x.askToClose(*nav);
}

}  // namespace
}  // namespace realprogram
