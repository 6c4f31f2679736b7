// The main window fitted to the zoomed image keeps its place, and pictures shown smaller than
// they are stay readable.
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include <QScrollBar>

#include "platform/forms/sys_info.h"
#include "platform/web/page_view.h"
#include "retrieval/windows/site_choice.h"
#include "platform/forms/units.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

TEST(ZoomUnderWindowManager, FitKeepsTheWindowsCornerAndEndsAtTheWorkAreaEdge) {
  ShownProgram program(3435, 900, 12405, 11520);  // left at 229 px, as a user left it
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  f.Check5.setValue(1);  // fit the window to the image
  f.FitFormToImage();
  Settle();
  const QPoint corner = f.frameGeometry().topLeft();
  const QRectF area = *platform::WorkArea();
  const QRect work = platform::TwipsRectToPixels(
      static_cast<float>(area.left()), static_cast<float>(area.top()),
      static_cast<float>(area.width()), static_cast<float>(area.height()));
  const QSize first = f.frameGeometry().size();
  auto click = [&](platform::CommandButton& button) {
    button.MouseDown(1, 0, 0, 0);
    button.MouseUp(1, 0, 0, 0);
    Settle(5);
  };
  for (int step = 1; step <= 8; ++step) {
    click(f.Command51);  // larger
    EXPECT_EQ(f.frameGeometry().topLeft(), corner) << "zoom in " << step;
    EXPECT_LE(f.frameGeometry().right(), work.right()) << "zoom in " << step;
    EXPECT_LE(f.frameGeometry().bottom(), work.bottom()) << "zoom in " << step;
  }
  for (int step = 1; step <= 8; ++step) click(f.Command50);  // smaller
  Settle();
  EXPECT_EQ(f.frameGeometry().topLeft(), corner);
  EXPECT_EQ(f.frameGeometry().size(), first);
}

TEST(PicturesUnderWindowManager, LegendMessageShrunkIsSmoothed) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  // One-pixel black lines on white: shrunk without smoothing, whole lines drop out.
  QImage picture(600, 550, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  for (int x = 0; x < 600; x += 2) painter.drawLine(x, 0, x, 549);
  painter.end();
  display::Form6& legend = *program.windows.form6;
  legend.ShowLegendMessage(picture, QStringLiteral("Cumulor - Legend Message - Image 1"));
  ASSERT_TRUE(WaitForFrame(legend));
  Settle();
  const QImage shown = legend.Image1.widget()->grab().toImage();
  ASSERT_LT(shown.width(), picture.width());
  // Smoothed, every column keeps a share of its lines: no column is pure white.
  int whiteColumns = 0;
  for (int x = 0; x < shown.width(); ++x)
    if (shown.pixelColor(x, shown.height() / 2) == QColor(Qt::white)) ++whiteColumns;
  EXPECT_EQ(whiteColumns, 0);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(MapUnderWindowManager, NationalMapFitsTheImageAreaOfAWindowFittedToALoop) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  program.fitToLoopFrames();
  ASSERT_EQ(f.Picture4.Width(), 9000.0f);
  program.env.clock.busy = [&f] { return f.WebBrowser2.Busy(); };
  ASSERT_TRUE(program.env.clock.RunUntil(
      [&] { return f.siteChoice()->MapShown() && !f.WebBrowser2.Busy(); }, 5000));
  wmtest::Settle();
  platform::PageView* view = f.siteChoice()->pageView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
  // Every site, Guam and the east coast included, can be clicked where it is drawn.
  const auto& links = f.WebBrowser2.Document()->links();
  int sites = 0;
  for (size_t i = 0; i < links.size(); ++i) {
    if (links[i].tagName != QLatin1String("area")) continue;
    ++sites;
    const std::optional<QPoint> at = view->pointOfLink(static_cast<int>(i));
    ASSERT_TRUE(at.has_value()) << links[i].alt.toStdString();
    EXPECT_TRUE(view->viewport()->rect().contains(*at)) << links[i].alt.toStdString();
  }
  EXPECT_EQ(sites, 155);
}

}  // namespace
}  // namespace app
