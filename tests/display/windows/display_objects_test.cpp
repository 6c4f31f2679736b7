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
