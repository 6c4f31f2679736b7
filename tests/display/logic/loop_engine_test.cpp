/*
 * Tests the loop engine that steps through loaded frames on a timer. It checks the dwell times,
 * Loop and Rock modes, skip boxes, the Check All and UnCheck All menus, delay and frame stepping,
 * and the cap on the timer interval. FakeLoopControls stands in for the form: it keeps each
 * control as a plain value, drives a real timer on the virtual clock and sends box changes back
 * into the engine. Each call to SelectTab is logged with the clock time, so a test can turn that
 * log into how long each frame stayed on screen.
 */
#include "display/logic/loop_engine.h"

#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "platform/timing/timer.h"
#include "platform/timing/virtual_clock.h"

namespace display {

namespace {

// Form1's loop controls as plain values; Timer4 is a real timer on the virtual clock.
class FakeLoopControls : public LoopPort {
 public:
  // The engine is declared after the timer and gets this object as its port. The timer's handler
  // only calls the engine when the timer fires, so the engine is fully built by the time it runs.
  explicit FakeLoopControls(app::AppState& st)
      : process(st.process), timer(50, false), engine(*this, st.process, st.settings) {
    // Every timer tick goes to Timer4_Timer, which is the engine's only way of advancing the loop.
    timer.onTimer = [this] { engine.Timer4_Timer(); };
  }

  Integer SkipValue(int n) const override { return skip[n]; }
  void SetSkipValue(int n, Integer value) override {
    // The engine hears only changes, the way a real check box works. When the engine refuses a
    // tick, it writes 0 back through here, and the unchanged value then ends that round.
    if (skip[n] == value) return;
    skip[n] = value;
    engine.Check4_Click(n);
  }
  bool SkipEnabled(int n) const override { return enabled[n]; }
  void SetSkipEnabled(int n, bool on) override { enabled[n] = on; }
  int SelectedTab() const override { return selected; }
  void SelectTab(int n) override {
    selected = n;
    // Logs when each tab was shown, in virtual milliseconds. It logs 0 while no clock is attached.
    shown.emplace_back(clock ? clock->tickMs() : 0, n);
  }
  void SetTimerInterval(Long ms) override { timer.setInterval(ms); }
  void SetTimerEnabled(bool on) override { timer.setEnabled(on); }
  QString RunCaption() const override { return run; }
  void SetRunCaption(const QString& c) override { run = c; }
  QString ModeCaption() const override { return mode; }
  void SetModeCaption(const QString& c) override { mode = c; }
  void SetModeEnabled(bool on) override { modeEnabled = on; }
  void SetStepEnabled(bool on) override { stepEnabled = on; }
  void SetDelayText(const QString& t) override { delayText = t; }
  void ReportUnknownError() override { ++errors; }

  // The user ticks or clears a box.
  void click(int n, Integer value) { SetSkipValue(n, value); }

  // Loads frames 1..count: used and their boxes enabled, as the refresh does.
  void load(int count) {
    // Frames are numbered from 1 to 20. Every frame past count is marked unused and its box
    // disabled, so leftovers from an earlier load in the same test are cleared.
    for (int n = 1; n <= 20; ++n) {
      process.TabUsed[n] = n <= count ? 1 : 0;
      enabled[n] = n <= count;
    }
  }
  // Lists the frames whose box holds 1, in ascending order.
  std::vector<int> ticked() const {
    std::vector<int> out;
    for (int n = 1; n <= 20; ++n) {
      if (skip[n] == 1) out.push_back(n);
    }
    return out;
  }

  app::ProcessState& process;
  platform::VirtualClock* clock = nullptr;
  platform::Timer timer;
  LoopEngine engine;
  app::FrameArray<Integer> skip;
  app::FrameArray<bool> enabled;
  int selected = 1;
  std::vector<std::pair<qint64, int>> shown;
  QString run = QStringLiteral("Run");
  QString mode = QStringLiteral("Rock");
  bool modeEnabled = true;
  bool stepEnabled = true;
  QString delayText;
  int errors = 0;
};

struct LoopFixture : ::testing::Test {
  app::ScopedAppState state;
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  FakeLoopControls c{state.state()};

  LoopFixture() {
    c.clock = &vc;
    app::Settings& s = state.state().settings;
    s.LoopInterval = 120;
    s.FirstImageDelay = 500;
    s.LastImageDelay = 1000;
    // Starts the timer at LoopInterval, so the first tick after Run comes 120 ms later.
    c.timer.setInterval(s.LoopInterval);
  }

  // (tab, how long it stayed) for each frame shown, from the first frame on.
  std::vector<std::pair<int, qint64>> dwells() const {
    std::vector<std::pair<int, qint64>> out;
    // Each entry's dwell is the time until the next frame was shown. The last frame shown gets no
    // entry.
    for (size_t i = 0; i + 1 < c.shown.size(); ++i) {
      out.emplace_back(c.shown[i].second, c.shown[i + 1].first - c.shown[i].first);
    }
    return out;
  }
};

using Dwells = std::vector<std::pair<int, qint64>>;

}  // namespace

TEST_F(LoopFixture, LoopModeDwellsOnFirstAndLastFrame) {
  c.load(5);
  c.engine.Command18_MouseDown();
  EXPECT_EQ(c.run, "Stop");
  EXPECT_FALSE(c.stepEnabled);
  vc.advance(120);  // the first tick comes after the interval already set
  ASSERT_EQ(c.shown.size(), 1u);
  // The first frame's dwell is FirstImageDelay plus the interval (500 + 120 = 620). The last
  // frame's dwell is LastImageDelay plus the interval (1000 + 120 = 1120). Advancing 2720 ms
  // reaches frame 2 again, which gives six dwells.
  vc.advance(620 + 3 * 120 + 1120 + 620);
  EXPECT_EQ(dwells(), (Dwells{{1, 620}, {2, 120}, {3, 120}, {4, 120}, {5, 1120}, {1, 620}}));
  EXPECT_TRUE(c.modeEnabled);
}

TEST_F(LoopFixture, RockModeTurnsAtBothEnds) {
  c.load(5);
  // The caption names the other mode, so it changes to Loop once Rock mode is on.
  c.engine.Command19_MouseDown();
  EXPECT_EQ(c.mode, "Loop");
  EXPECT_EQ(state.state().settings.RockMode, 1);
  c.engine.Command18_MouseDown();
  vc.advance(120);
  // Frames 2 to 4 are shown both on the way up and on the way down. Only the end frames 1 and 5
  // get the long dwells.
  vc.advance(620 + 3 * 120 + 1120 + 3 * 120 + 620 + 120);
  EXPECT_EQ(dwells(), (Dwells{{1, 620},
                              {2, 120},
                              {3, 120},
                              {4, 120},
                              {5, 1120},
                              {4, 120},
                              {3, 120},
                              {2, 120},
                              {1, 620},
                              {2, 120}}));
}

TEST_F(LoopFixture, TickedFramesAreSkippedAndTickedTopMakesTheLastFrameBelowIt) {
  c.load(5);
  c.click(3, 1);
  c.click(5, 1);
  c.engine.Command18_MouseDown();
  // With 3 and 5 ticked, frame 4 becomes the last frame and takes the 1120 ms dwell. Frame 3 is
  // skipped without any time spent on it.
  vc.advance(120 + 620 + 120 + 1120 + 620);
  EXPECT_EQ(dwells(), (Dwells{{1, 620}, {2, 120}, {4, 1120}, {1, 620}}));
}

TEST_F(LoopFixture, TickingWhileRunningRestartsAtTheLowestFrame) {
  c.load(5);
  c.engine.Command18_MouseDown();
  vc.advance(120 + 620 + 120);  // frames 1, 2 and 3 shown
  ASSERT_EQ(c.shown.back().second, 3);
  // Ticking a box while the loop runs resets LoopPos to 0 but leaves it running. The next tick
  // shows frame 2, the lowest unticked frame, and it gets the 620 ms first-frame dwell.
  c.click(1, 1);
  EXPECT_EQ(c.run, "Stop");
  EXPECT_EQ(c.engine.LoopPos, 0);
  const size_t before = c.shown.size();
  vc.advance(120);  // the restarted timer keeps its current interval
  ASSERT_EQ(c.shown.size(), before + 1);
  EXPECT_EQ(c.shown.back().second, 2);
  vc.advance(619);
  EXPECT_EQ(c.shown.size(), before + 1);  // the lowest usable frame has the first dwell
  vc.advance(1);
  EXPECT_EQ(c.shown.back().second, 3);
}

TEST_F(LoopFixture, RunNeedsTwoUntickedFrames) {
  for (int frames : {0, 1}) {
    c.load(frames);
    c.engine.Command18_MouseDown();
    EXPECT_EQ(c.run, "Run") << frames;
    EXPECT_TRUE(c.stepEnabled);
    EXPECT_FALSE(c.timer.Enabled());
  }
  // The box of a single frame cannot stay ticked.
  c.load(1);
  // With one frame loaded, ticking its box would leave fewer than two frames to show, so the
  // engine sets the box back to 0.
  c.click(1, 1);
  EXPECT_TRUE(c.ticked().empty());
  // Running, a second press stops.
  c.load(3);
  c.engine.Command18_MouseDown();
  EXPECT_EQ(c.run, "Stop");
  c.engine.Command18_MouseDown();
  EXPECT_EQ(c.run, "Run");
  EXPECT_FALSE(c.timer.Enabled());
}

TEST_F(LoopFixture, SkipRulesAndCheckAll) {
  const struct {
    const char* name;
    int frames;
    std::vector<int> tickedBefore;
    bool checkAll;  // else UnCheck All
    std::vector<int> tickedAfter;
  } cases[] = {
      {"five frames, none ticked", 5, {}, true, {1, 2, 3}},
      {"four and five ticked before", 5, {4, 5}, true, {1, 4, 5}},
      {"two frames", 2, {}, true, {}},
      {"no frames", 0, {}, true, {}},
      {"uncheck all", 6, {1, 2, 5}, false, {}},
  };
  for (const auto& t : cases) {
    // Clears the boxes directly, without going through SetSkipValue, so the skip rule cannot undo
    // the reset.
    c.skip.fill(0);
    c.load(t.frames);
    for (int n : t.tickedBefore) c.click(n, 1);
    ASSERT_EQ(c.ticked(), t.tickedBefore) << t.name;
    if (t.checkAll) {
      // As the cases show, Check All ticks the lowest unticked boxes until only two used frames
      // are left unticked. With five frames and none ticked, it ticks 1 to 3. With 4 and 5 ticked,
      // it ticks only 1. With two or no frames, it ticks nothing.
      c.engine.mnuChekAll_Click();
    } else {
      c.engine.mnuUnChekAll_Click();
    }
    EXPECT_EQ(c.ticked(), t.tickedAfter) << t.name;
    EXPECT_EQ(c.errors, 0);
  }
}

TEST_F(LoopFixture, RefusedBoxOfAnEmptyTabIsDisabled) {
  c.load(2);
  // With the mute set, the next click bypasses the skip rule. Here tab 1 gets ticked even though
  // that leaves only one unticked frame.
  c.engine.MuteSkipClick = 1;  // tab 1 ticked from code without the rule
  c.click(1, 1);
  c.enabled[7] = true;  // a box left enabled on an empty tab
  // Tab 7 is not in use, so its tick is refused and its box is disabled.
  c.click(7, 1);
  EXPECT_EQ(c.ticked(), (std::vector<int>{1}));
  EXPECT_FALSE(c.enabled[7]);
}

TEST_F(LoopFixture, MutedClickOnlyResetsTheMute) {
  c.load(2);
  c.engine.MuteSkipClick = 1;
  c.click(1, 1);
  // The muted click on box 1 used up the mute, so this click is judged and refused.
  c.click(2, 1);  // this one is judged: one unticked frame would be left
  EXPECT_EQ(c.engine.MuteSkipClick, 0);
  EXPECT_EQ(c.ticked(), (std::vector<int>{1}));
}

TEST_F(LoopFixture, EveryBoxTickedStopsTheLoopInsteadOfSearchingForEver) {
  c.load(5);
  c.engine.Command18_MouseDown();
  // Fills every box without running the rule. At the next tick the engine finds no frame to show,
  // stops the loop and shows nothing.
  c.skip.fill(1);  // set behind the rule's back
  vc.advance(2000);
  EXPECT_EQ(c.run, "Run");
  EXPECT_FALSE(c.timer.Enabled());
  EXPECT_TRUE(c.shown.empty());
  EXPECT_TRUE(c.modeEnabled);
}

TEST_F(LoopFixture, DelayStepsStayWithinBounds) {
  app::Settings& s = state.state().settings;
  s.LoopInterval = 30;
  c.engine.DelayStep(false, 0);
  EXPECT_EQ(s.LoopInterval, 20);
  // Stepping down cannot go below 10 ms.
  c.engine.DelayStep(false, 2);
  EXPECT_EQ(s.LoopInterval, 10);
  EXPECT_EQ(c.delayText, "10");
  EXPECT_EQ(c.timer.Interval(), 10);
  // Stepping up cannot go above 5000 ms. Going from 4980 up lands exactly on 5000.
  s.LoopInterval = 4980;
  c.engine.DelayStep(true, 2);
  EXPECT_EQ(s.LoopInterval, 5000);
  c.engine.DelayStep(true, 1);  // Shift alone: the small step
  EXPECT_EQ(s.LoopInterval, 5000);
  s.LoopInterval = 100;
  c.engine.DelayStep(true, 1);
  // With Shift alone the step is 10 ms: 100 becomes 110.
  EXPECT_EQ(s.LoopInterval, 110);
}

TEST_F(LoopFixture, FrameStepAtBothEndsWithLeftAndOtherButtons) {
  c.load(5);
  c.click(1, 1);  // lowest usable frame: 2
  const struct {
    const char* name;
    int from;
    bool forward;
    Integer button;
    int to;
  } cases[] = {
      {"back, left, at the lowest frame", 2, false, 1, 2},
      {"back, right, wraps to the highest", 2, false, 2, 5},
      {"back, left, skips the ticked tab", 3, false, 1, 2},
      {"forward, left, at the highest frame", 5, true, 1, 5},
      {"forward, middle button, wraps to the lowest", 5, true, 4, 2},
      {"forward, left", 3, true, 1, 4},
  };
  for (const auto& t : cases) {
    c.selected = t.from;
    c.shown.clear();
    // The left button stops at the lowest or highest usable frame. Any other button wraps around
    // to the opposite end. Ticked tabs are skipped in both cases.
    const Long waited = c.engine.FrameStep(t.forward, t.button);
    EXPECT_EQ(c.selected, t.to) << t.name;
    EXPECT_GE(waited, 10) << t.name;
  }
  // From the lowest frame with the left button, the search stays at tab 1 (ticked) and
  // selects nothing, however long it is held.
  c.selected = 2;
  c.shown.clear();
  // Here the search settles on ticked tab 1 and selects nothing. The call returns 210 for this
  // case.
  EXPECT_EQ(c.engine.FrameStep(false, 1), 210);
  EXPECT_TRUE(c.shown.empty());
  EXPECT_EQ(c.selected, 2);
}

TEST_F(LoopFixture, IntervalSumIsCappedAtOneMinute) {
  app::Settings& s = state.state().settings;
  s.LoopInterval = 5000;
  // FirstImageDelay plus the interval would exceed the 32-bit range, so the engine caps the timer
  // interval at kMaxLoopIntervalMs.
  s.FirstImageDelay = 2147480000;
  c.load(2);
  c.engine.Command18_MouseDown();
  c.timer.setInterval(5000);
  vc.advance(5000);
  EXPECT_EQ(c.timer.Interval(), kMaxLoopIntervalMs);
}

}  // namespace display
