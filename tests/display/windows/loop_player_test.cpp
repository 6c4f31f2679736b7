#include "display/windows/loop_player.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "shell/display_seams.h"
#include "platform/forms/hold_guard.h"
#include "platform/system/dates.h"
#include "platform/timing/virtual_clock.h"

namespace display {

namespace {

struct PlayerFixture : ::testing::Test {
  app::ScopedAppState state;
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  app::Form1Controls form;
  LoopPlayer player{shell::DisplayLoopControls(form), state.state().process,
                    state.state().settings};
  platform::HoldGuard guard{&form};

  PlayerFixture() {
    guard.watch(player.delayHold());
    guard.watch(player.stepHold());
    // What the main window does: forward the loop timer and set the loop delay.
    form.Timer4.onTimer = [this] { player.Timer4_Timer(); };
    form.Timer4.setInterval(state.state().settings.LoopInterval);
    player.Wire();
  }

  // Frames 1..count, each with a time a minute after the one before.
  void load(int count) {
    app::ProcessState& p = state.state().process;
    for (int n = 1; n <= 20; ++n) {
      p.TabUsed[n] = n <= count ? 1 : 0;
      p.TabTime[n] = n <= count ? *platform::PartsToDate({2026, 3, 7, 15, n, 0}) : 0;
      form.Check4(n).setEnabled(n <= count);
    }
    form.TabStrip1.setSelectedIndex(1);
  }
  int visibleImage() const {
    int shown = 0;
    for (int n = 1; n <= 20; ++n) {
      if (form.Image1(n).Visible()) shown = shown == 0 ? n : -1;
    }
    return shown;
  }
};

}  // namespace

TEST_F(PlayerFixture, TabSelectionShowsFrameStripStampAndNumber) {
  load(5);
  const auto showMeasurement = [this] {
    for (int k = 1; k <= 4; ++k) form.Image2(k).setVisible(true);
    form.Line1.setVisible(true);
    form.Line2.setVisible(true);
  };
  showMeasurement();
  form.TabStrip1.setSelectedIndex(4);
  EXPECT_EQ(visibleImage(), 4);
  EXPECT_TRUE(form.Picture8(4).Visible());
  EXPECT_FALSE(form.Picture8(1).Visible());
  EXPECT_EQ(form.Text3.Text(), "03/07/2026 15:04 UTC");
  EXPECT_EQ(form.Label1.Caption(), "4");
  // A loaded tab keeps the markers and lines.
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(form.Image2(k).Visible()) << k;
  EXPECT_TRUE(form.Line1.Visible());
  EXPECT_TRUE(form.Line2.Visible());

  form.TabStrip1.setSelectedIndex(9);  // empty tab
  EXPECT_EQ(visibleImage(), 9);
  EXPECT_EQ(form.Text3.Text(), "");
  EXPECT_EQ(form.Text3.Height(), 210);
  // The Ctrl start marker and the Ctrl line go with the others.
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(form.Image2(k).Visible()) << k;
  EXPECT_FALSE(form.Line1.Visible());
  EXPECT_FALSE(form.Line2.Visible());
  EXPECT_EQ(form.Label1.Caption(), "9");
}

TEST_F(PlayerFixture, RunLoopsOverTheTabsAndStopStops) {
  load(3);
  form.Check4(2).setValue(1);  // the user ticks frame 2
  form.Command18.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(form.Command18.Caption(), "Stop");
  EXPECT_FALSE(form.Command60.Enabled());
  vc.advance(120);
  EXPECT_EQ(form.Label1.Caption(), "1");
  vc.advance(620);
  EXPECT_EQ(form.Label1.Caption(), "3");  // 2 is skipped
  EXPECT_EQ(visibleImage(), 3);
  EXPECT_TRUE(form.Check4(3).Enabled());
  EXPECT_TRUE(form.Command19.Enabled());
  form.Command18.MouseDown(2, 0, 0, 0);  // any button
  EXPECT_EQ(form.Command18.Caption(), "Run");
  EXPECT_TRUE(form.Command61.Enabled());
  vc.advance(5000);
  EXPECT_EQ(form.Label1.Caption(), "3");
}

// Counts the enabled changes a widget goes through.
struct EnabledChanges : QObject {
  explicit EnabledChanges(QWidget* w) { w->installEventFilter(this); }
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange) ++count;
    return false;
  }
};

TEST_F(PlayerFixture, ATickLeavesTheRockButtonAndTheSkipBoxAloneOnScreen) {
  load(3);
  form.Command18.MouseDown(1, 0, 0, 0);
  EnabledChanges rock(form.Command19.widget());
  EnabledChanges skip(form.Check4(1).widget());
  vc.advance(120);  // the first tick shows frame 1
  ASSERT_EQ(form.Label1.Caption(), "1");
  // Turned off and on again within the tick: no change reaches the controls.
  EXPECT_EQ(rock.count, 0);
  EXPECT_EQ(skip.count, 0);
  EXPECT_TRUE(form.Command19.Enabled());
  EXPECT_TRUE(form.Check4(1).Enabled());
  // A skip box that was off comes on with the tick that shows its frame, as before.
  form.Check4(2).setEnabled(false);
  vc.advance(620);
  ASSERT_EQ(form.Label1.Caption(), "2");
  EXPECT_TRUE(form.Check4(2).Enabled());
}

TEST_F(PlayerFixture, SkipBoxesAndMenuEntries) {
  load(5);
  form.mnuChekAll.Trigger();
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(form.Check4(n).Value(), n <= 3 ? 1 : 0) << n;
  form.Check4(4).setValue(1);  // refused: one frame would be left
  EXPECT_EQ(form.Check4(4).Value(), 0);
  form.mnuUnChekAll.Trigger();
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(form.Check4(n).Value(), 0) << n;
}

TEST_F(PlayerFixture, LoopDelayHoldAndModeButton) {
  form.Command41.MouseDown(1, 2, 0, 0);  // Ctrl: 50 a step
  EXPECT_EQ(form.Text11.Text(), "170");
  vc.advance(750);
  EXPECT_EQ(form.Text11.Text(), "220");
  form.Command41.MouseUp(1, 0, 0, 0);
  vc.advance(1000);
  EXPECT_EQ(state.state().settings.LoopInterval, 220);
  EXPECT_EQ(form.Timer4.Interval(), 220);
  form.Command40.MouseDown(2, 0, 0, 0);  // right button: nothing
  EXPECT_EQ(form.Text11.Text(), "220");

  form.Command19.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(form.Command19.Caption(), "Loop");
  EXPECT_EQ(state.state().settings.RockMode, 1);
  form.Command19.MouseDown(4, 0, 0, 0);
  EXPECT_EQ(form.Command19.Caption(), "Rock");
  EXPECT_EQ(state.state().settings.RockMode, 0);
}

TEST_F(PlayerFixture, FrameStepHoldMovesUntilTheEndWithoutWrapping) {
  load(4);
  form.Command61.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(form.Label1.Caption(), "2");
  vc.advance(750 + 10);
  EXPECT_EQ(form.Label1.Caption(), "3");
  vc.advance(50);
  EXPECT_EQ(form.Label1.Caption(), "4");
  vc.advance(1000);
  EXPECT_EQ(form.Label1.Caption(), "4");
  form.Command61.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(player.StepHeld(), 0);
  form.Command61.MouseDown(2, 0, 0, 0);  // right button wraps
  form.Command61.MouseUp(2, 0, 0, 0);
  EXPECT_EQ(form.Label1.Caption(), "1");
}

TEST_F(PlayerFixture, HoldEndsWhenAModalWindowOpens) {
  form.Show();
  QApplication::processEvents();
  form.Command41.MouseDown(1, 0, 0, 0);
  ASSERT_EQ(player.DelayHeld(), 1);
  ASSERT_EQ(form.Text11.Text(), "130");
  platform::Form message;
  bool heldWhileModal = true;
  QTimer::singleShot(0, [&] {
    vc.advance(3000);  // the release lands in the message window, never on the button
    heldWhileModal = player.DelayHeld() == 1;
    message.Hide();
  });
  message.ShowModal(&form);
  EXPECT_FALSE(heldWhileModal);
  EXPECT_EQ(form.Text11.Text(), "130");
  form.Hide();
}

TEST_F(PlayerFixture, HoldEndsWhenTheWindowHides) {
  form.Show();
  QApplication::processEvents();
  load(3);
  form.Command61.MouseDown(1, 0, 0, 0);
  ASSERT_EQ(player.StepHeld(), 1);
  form.Hide();
  QApplication::processEvents();
  EXPECT_EQ(player.StepHeld(), 0);
}

}  // namespace display
