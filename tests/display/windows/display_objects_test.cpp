#include "display/windows/display_objects.h"

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "shell/display_seams.h"
#include "platform/timing/virtual_clock.h"

namespace display {

namespace {

struct ServicesFixture : ::testing::Test {
  app::ScopedAppState state;
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  app::Form1Controls form;
  app::DeferredTimer deferred{form.Timer6, state.state().form1.DeferredAction};
  int clears = 0, writes = 0, fits = 0;
  std::unique_ptr<DisplayObjects> display;

  ServicesFixture() {
    DisplayHooks hooks;
    hooks.ClearClicks = [this] { ++clears; };
    hooks.FitFormToImage = [this] { ++fits; };
    hooks.WriteSetRecord = [this] { ++writes; };
    display =
        std::make_unique<DisplayObjects>(shell::DisplayControlsOf(form, deferred),
                                         shell::DisplayStateOf(state.state()), std::move(hooks));
    // The main window forwards the loop tick.
    form.Timer4.onTimer = [this] { display->Timer4_Timer(); };
    form.Check5.setValue(0);
  }
};

}  // namespace

// The first frame sizes the display, whoever brings it in (a refresh, a set reload, a layer
// rebuild): the loop's size and the zoom's base from its pixels, every tab image at the zoom from
// the top left, the bars for that size, and the window fitted when Check5 asks.
TEST_F(ServicesFixture, TheFirstFrameSizesTheDisplay) {
  struct Case {
    QSize pixels;
    Single zoom;
    Integer fitToImage;
    bool hBar, vBar;
  };
  const Case cases[] = {
      {{600, 550}, 1.0f, 0, false, true},  // 9000 x 8250 twips in a 9540 x 5325 viewport
      {{600, 550}, 2.0f, 1, true, true},
      {{300, 200}, 1.5f, 1, false, false},
      {{0, 0}, 1.0f, 0, false, false},  // a set whose first frame has no image
  };
  app::AppState& st = state.state();
  form.Picture4.Move(105, 750, 9540, 5325);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels.width() << "x" << c.pixels.height() << " at "
                                    << c.zoom << " fit " << c.fitToImage);
    // The view as an earlier loop left it: larger, and scrolled.
    for (int n = 1; n <= app::MaxFrames; ++n) form.Image1(n).Move(-450, -300, 20000, 20000);
    display->SetImageScrollBars();
    display->PlaceZoomImage(1, 1);
    st.settings.Zoom = c.zoom;
    form.Check5.setValue(c.fitToImage);
    fits = 0;

    display->SizeFromFirstFrame(c.pixels);

    const Single width = static_cast<Single>(c.pixels.width()) * 15;
    const Single height = static_cast<Single>(c.pixels.height()) * 15;
    EXPECT_EQ(st.process.ImgWidth, width);
    EXPECT_EQ(st.process.ImgHeight, height);
    EXPECT_EQ(st.form1.ImageBaseWidth, width);
    EXPECT_EQ(st.form1.ImageBaseHeight, height);
    for (int n = 1; n <= app::MaxFrames; ++n) {
      const platform::Image& image = form.Image1(n);
      EXPECT_EQ(image.Left(), 0) << n;
      EXPECT_EQ(image.Top(), 0) << n;
      EXPECT_EQ(image.Width(), c.zoom * width) << n;
      EXPECT_EQ(image.Height(), c.zoom * height) << n;
    }
    EXPECT_EQ(form.HScroll1.Visible(), c.hBar);
    EXPECT_EQ(form.VScroll1.Visible(), c.vBar);
    EXPECT_EQ(form.HScroll1.Value(), 0);
    EXPECT_EQ(form.VScroll1.Value(), 0);
    EXPECT_EQ(fits, c.fitToImage);
  }
  EXPECT_EQ(clears, 0);  // the measurement's clicks are the caller's
}

TEST_F(ServicesFixture, ControlsAreWiredToTheirHandlers) {
  for (int n = 1; n <= 3; ++n) {
    state.state().process.TabUsed[n] = 1;
    form.Check4(n).setEnabled(true);
  }
  form.Command18.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(form.Command18.Caption(), "Stop");
  form.Timer4.setInterval(100);
  vc.advance(100);
  EXPECT_EQ(form.Label1.Caption(), "1");

  form.Command51.MouseDown(1, 0, 0, 0);
  form.Command51.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(form.Text12.Text(), "1.1");
  EXPECT_EQ(clears, 1);

  form.Command31.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(writes, 1);

  form.Picture9.setVisible(false);
  form.Command4.Click();
  EXPECT_TRUE(form.Picture9.Visible());
}

TEST_F(ServicesFixture, HoldsEndWhenTheWindowCloses) {
  form.Show();
  form.Command41.MouseDown(1, 0, 0, 0);
  form.Command31.MouseDown(1, 0, 0, 0);
  ASSERT_EQ(display->loop().DelayHeld(), 1);
  form.close();
  EXPECT_EQ(display->loop().DelayHeld(), 0);
  EXPECT_EQ(display->stamps().StampHeld(), 0);
  EXPECT_EQ(writes, 1);  // the times the stamp hold changed are stored
}

}  // namespace display
