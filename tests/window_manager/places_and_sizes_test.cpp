// Where windows come back and how large they open: a window closed and shown again returns
// where the user left it (and that place is what is stored), the legend message opens over the
// middle of the main window, and the options window has its whole client area from the first
// opening.
#include <QWindow>
#include <gtest/gtest.h>

#include "app/windows/form4_options.h"
#include "platform/forms/units.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

TEST(PlacesUnderWindowManager, LatestFilesWindowComesBackWhereTheUserLeftIt) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  retrieval::Form8& files = *program.windows.form8;
  const Settings& s = State().settings;
  for (int attempt = 0; attempt < 10; ++attempt) {
    files.Show();
    ASSERT_TRUE(WaitForFrame(files)) << attempt;
    Settle();
    const QPoint place(400 + 10 * attempt, 120 + 5 * attempt);
    RequestMove(files, place.x(), place.y());
    ASSERT_TRUE(WaitUntil([&] { return FrameGeometry(files).topLeft() == place; }, 3000))
        << attempt << " at " << FrameGeometry(files).x() << "," << FrameGeometry(files).y()
        << " margins " << files.windowHandle()->frameMargins().top();
    Settle();
    files.close();  // its close box hides it
    Settle(3);
    ASSERT_FALSE(files.isVisible()) << attempt;
    files.Show();
    ASSERT_TRUE(WaitForFrame(files)) << attempt;
    Settle(15);
    // Measured on the X server: Qt's frameGeometry() may keep the frame strut of the hidden window.
    const QRect frame = FrameGeometry(files);
    EXPECT_EQ(frame.topLeft(), place) << attempt << ": the frame at " << frame.x() << ","
                                      << frame.y() << ", left at " << place.x() << "," << place.y();
    EXPECT_EQ(s.FilesLeft, platform::PixelsToTwips(place.x())) << attempt;
    EXPECT_EQ(s.FilesTop, platform::PixelsToTwips(place.y())) << attempt;
    files.close();
    Settle(3);
  }
}

TEST(PlacesUnderWindowManager, LegendMessageOpensOverTheMiddleOfTheMainWindow) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  display::Form6& legend = *program.windows.form6;
  legend.ShowLegendMessage(QImage(600, 550, QImage::Format_RGB32),
                           QStringLiteral("Cumulor - Legend Message - Image 1"));
  ASSERT_TRUE(WaitForFrame(legend));
  Settle();
  const QRect main = FrameGeometry(program.main());
  const QRect own = FrameGeometry(legend);
  // Centred before the window manager's frame came (which adds a title bar below its top).
  const int title = legend.windowHandle()->frameMargins().top();
  EXPECT_LE(std::abs(own.center().x() - main.center().x()), 1);
  EXPECT_LE(std::abs(own.center().y() - main.center().y()), title / 2 + 1);
  // Not over the tool bar at the main window's top-left.
  EXPECT_GT(own.top(), main.top() + 60);
}

TEST(SizesUnderWindowManager, OptionsWindowHasItsWholeClientAreaAtItsFirstOpening) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  f.mnuOptionsSett_Click();
  Form4* options = f.optionsWindow();
  ASSERT_TRUE(options);
  ASSERT_TRUE(WaitForFrame(*options));
  Settle();
  EXPECT_EQ(options->ScaleWidth(), 6630.0f);
  EXPECT_EQ(options->ScaleHeight(), 5040.0f);
  EXPECT_EQ(options->size(), QSize(442, 336));
  // Centred on the main window (before its own title bar came).
  const QRect main = FrameGeometry(f);
  const QRect own = FrameGeometry(*options);
  const QMargins frame = options->windowHandle()->frameMargins();
  const int title = frame.top() + frame.bottom();
  EXPECT_LE(std::abs(own.center().x() - main.center().x()), 1);
  EXPECT_LE(std::abs(own.center().y() - main.center().y()), title / 2 + 1);
}

}  // namespace
}  // namespace app
