/*
 * Exercises StampDisplay against a fresh app state, a virtual clock and a scratch folder, with
 * hooks that count stores and report whether the loop is running. The fixture writes legend
 * bitmaps whose stamp strip is one colour, and marks a frame as shown with its time. The tests
 * then check which strips load from which legends, how right clicks cycle the time format, how the
 * shift buttons move the shown frame's time and store it, and where the time row sits over the
 * image. Timed repeats are driven only by advancing the virtual clock.
 */
#include "display/windows/stamp_display.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "shell/display_seams.h"
#include "platform/system/dates.h"
#include "platform/timing/virtual_clock.h"
#include "support/temp_dir.h"

namespace display {

namespace {

struct StampFixture : ::testing::Test {
  app::ScopedAppState state;
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  testsupport::TempDir dir;
  app::Form1Controls form;
  app::DeferredTimer deferred{form.Timer6, state.state().form1.DeferredAction};
  // writes counts calls of the store hook; running is what the loop-running hook returns, so a
  // test can flip it between presses.
  int writes = 0;
  bool running = false;
  StampDisplay stamps{shell::DisplayStampControls(form, deferred),
                      shell::DisplayStampState(state.state()),
                      StampHooks{[this] { ++writes; }, [this] { return running; }}};

  StampFixture() {
    // Frame n's folder is this prefix plus n, which is why writeLegend makes "/Set%1".
    state.state().paths.LoopSetPath = dir.path() + QStringLiteral("/Set");
    stamps.Wire();
  }
  // A legend for frame n whose stamp strip is filled with one colour.
  void writeLegend(int n, QRgb color) {
    QDir().mkpath(dir.path() + QStringLiteral("/Set%1").arg(n));
    QImage legend(600, 550, QImage::Format_RGB32);
    legend.fill(qRgb(255, 255, 255));
    // The filled block is x 332..450 and y 2..16, 119 by 15, the size every loaded strip must
    // have; strip pixel (60,7) lies at legend pixel (392,9), inside the block.
    for (int y = 2; y < 17; ++y) {
      for (int x = 332; x < 451; ++x) legend.setPixel(x, y, color);
    }
    // Saved as BMP under the name the program looks for: pictures are known by content.
    ASSERT_TRUE(legend.save(LegendFilePath(state.state().paths, n), "BMP"));
  }
  // Label1's caption carries the number of the frame the time box works on.
  void show(int n, Date t) {
    state.state().process.TabUsed[n] = 1;
    state.state().process.TabTime[n] = t;
    form.Label1.setCaption(QString::number(n));
  }
};

Date At(int h, int mi) { return *platform::PartsToDate({2026, 3, 7, h, mi, 0}); }

}  // namespace

// Frame 2 is used but has no legend, so its strip must be emptied without stopping the load of
// frames 3 to 5.
TEST_F(StampFixture, AllStripsFromTheirLegendsAndAFailureDoesNotStopTheRest) {
  for (int n = 1; n <= 5; ++n) {
    state.state().process.TabUsed[n] = 1;
    if (n != 2) writeLegend(n, qRgb(n * 40, 0, 0));
  }
  // Old strips on every tab.
  QImage old(119, 15, QImage::Format_RGB32);
  old.fill(qRgb(1, 2, 3));
  for (int n = 1; n <= 20; ++n) form.Picture8(n).setPicture(old);
  form.TabStrip1.setSelectedIndex(3);

  // Empty path with these arguments reloads every strip: frames without a legend and unused frames
  // 6 to 20 end empty, and only the selected tab 3 keeps a visible strip.
  stamps.LodTimStmpImg(QString(), 0, 1);
  EXPECT_TRUE(form.Picture8(2).Picture().isNull());  // no legend: emptied
  for (int n : {1, 3, 4, 5}) {
    ASSERT_EQ(form.Picture8(n).Picture().size(), QSize(119, 15)) << n;
    EXPECT_EQ(form.Picture8(n).Picture().pixel(60, 7), qRgb(n * 40, 0, 0)) << n;
  }
  for (int n = 6; n <= 20; ++n) EXPECT_TRUE(form.Picture8(n).Picture().isNull()) << n;
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(form.Picture8(n).Visible(), n == 3) << n;

  stamps.LodTimStmpImg(QString(), 4, 0);
  EXPECT_TRUE(form.Picture8(4).Picture().isNull());
  // Given a file, that legend's strip goes into strip 4, so pixel (0,0) takes frame 1's colour
  // (40,0,0).
  stamps.LodTimStmpImg(LegendFilePath(state.state().paths, 1), 4, 0);
  EXPECT_EQ(form.Picture8(4).Picture().pixel(0, 0), qRgb(40, 0, 0));
}

TEST_F(StampFixture, RightClickCyclesTheFormatAndDisablesTheBox) {
  const QByteArray oldTz = qgetenv("TZ");
  // With TZ at UTC0 the local and UTC formats show the same clock time; the old value is put back
  // at the end.
  qputenv("TZ", "UTC0");
  show(2, At(15, 7));
  // The left button neither changes the text nor disables the box.
  stamps.Text3_MouseDown(1);
  EXPECT_TRUE(form.Text3.Enabled());
  const QStringList expected = {"03/07/2026 15:07 LOC", "03/07/2026 3:07 PM",
                                "03/07/2026 15:07 UTC"};
  for (const QString& text : expected) {
    // Timer6 is never advanced here, so the box is re-enabled by hand before each click.
    form.Text3.setEnabled(true);
    stamps.Text3_MouseDown(2);
    EXPECT_EQ(form.Text3.Text(), text);
    EXPECT_FALSE(form.Text3.Enabled());
    EXPECT_EQ(state.state().form1.DeferredAction.newest(), app::DeferredCode::EnableText3);
    EXPECT_TRUE(form.Timer6.Enabled());
    EXPECT_EQ(form.Timer6.Interval(), 600);
  }
  // A frame without a time keeps the format.
  show(3, 0);
  stamps.Text3_MouseDown(2);
  EXPECT_EQ(form.Text3.Text(), "");
  EXPECT_EQ(state.state().settings.StampFormat, 0);
  if (oldTz.isEmpty()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", oldTz);
  }
}

TEST_F(StampFixture, ShiftButtonsChangeTheFrameShownAtThePressAndStoreOnce) {
  show(2, At(23, 59));
  // The press already moves 23:59 a minute on, across midnight; repeats during the 660 ms hold
  // carry it to 00:03, and only the release stores.
  form.Command31.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(form.Text3.Text(), "03/08/2026 00:00 UTC");
  vc.advance(500 + 80);
  form.Label1.setCaption("5");  // another tab shown meanwhile: the held frame still moves
  vc.advance(80);
  form.Command31.MouseUp(1, 0, 0, 0);
  vc.advance(1000);
  EXPECT_EQ(state.state().process.TabTime[2], *platform::PartsToDate({2026, 3, 8, 0, 3, 0}));
  EXPECT_EQ(writes, 1);

  form.Label1.setCaption("2");
  // Ctrl makes the step ten minutes back: 00:03 becomes 23:53 of the day before.
  form.Command30.MouseDown(1, 2, 0, 0);  // Ctrl: ten minutes back
  form.Command30.MouseUp(1, 2, 0, 0);
  EXPECT_EQ(state.state().process.TabTime[2], *platform::PartsToDate({2026, 3, 7, 23, 53, 0}));
  EXPECT_EQ(writes, 2);

  // While the loop runs, and with the right button, nothing changes; the release still stores.
  running = true;
  form.Command31.MouseDown(1, 0, 0, 0);
  form.Command31.MouseUp(1, 0, 0, 0);
  running = false;
  form.Command31.MouseDown(2, 0, 0, 0);
  form.Command31.MouseUp(2, 0, 0, 0);
  EXPECT_EQ(state.state().process.TabTime[2], *platform::PartsToDate({2026, 3, 7, 23, 53, 0}));
  EXPECT_EQ(writes, 4);

  // A hold that ends without its release still stores what it changed.
  form.Command31.MouseDown(1, 0, 0, 0);
  // Ending the hold without a release stores once and stops the repeats, so 2000 ms later only the
  // press's minute, 23:54, remains.
  stamps.hold().End(platform::HoldEnd::FocusLost);
  EXPECT_EQ(writes, 5);
  vc.advance(2000);
  EXPECT_EQ(state.state().process.TabTime[2], *platform::PartsToDate({2026, 3, 7, 23, 54, 0}));
}

TEST_F(StampFixture, RowOverTheImage) {
  form.Picture3.setWidth(9795);
  form.Picture2.setVisible(true);
  stamps.LocTimeStmpImgTxtBox();
  // Text3 sits 1920 twips in from Picture3's right edge.
  EXPECT_EQ(form.Text3.Left(), 9795 - 1920);
  EXPECT_EQ(form.Text7.Left(), 120);
  EXPECT_EQ(form.Text7.Top(), form.Text3.Top());
  EXPECT_EQ(form.Text1.Height(), 210);
  // Picture2 is hidden while Picture3 is narrower than 9840; at 10000, with StampBoxHidden
  // cleared, it shows 1905 from the right edge.
  EXPECT_FALSE(form.Picture2.Visible());  // narrower than 9840
  state.state().settings.StampBoxHidden = 0;
  form.Picture3.setWidth(10000);
  stamps.LocTimeStmpImgTxtBox();
  EXPECT_TRUE(form.Picture2.Visible());
  EXPECT_EQ(form.Picture2.Left(), 10000 - 1905);
}

}  // namespace display
