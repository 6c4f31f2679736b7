/*
 * Drives HoldRepeat on a virtual clock. Press steps at once, then repeats after the HoldTiming's
 * first wait at its second value until End, which reports its reason once through onEnd. The
 * number a step returns is added to each following wait.
 */
#include "platform/timing/hold_repeat.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/system/event.h"
#include "platform/timing/virtual_clock.h"

namespace platform {

namespace {

// The waits of the program's buttons.
constexpr HoldTiming kZoomHold{750, 50};
constexpr HoldTiming kDelayHold{750, 50};
constexpr HoldTiming kFrameStepHold{750, 40};
constexpr HoldTiming kFrameTimeHold{500, 80};

struct HoldFixture : ::testing::Test {
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  HoldRepeat hold;
  std::vector<qint64> steps;
  std::vector<HoldEnd> ends;
  Long extra = 0;

  HoldFixture() {
    hold.onEnd = [this](HoldEnd why) { ends.push_back(why); };
  }
  void press(HoldTiming timing) {
    hold.Press(
        [this] {
          steps.push_back(vc.tickMs());
          return extra;
        },
        timing);
  }
};

}  // namespace

TEST_F(HoldFixture, ClickMakesOneStepAndHoldRepeatsAfterFirstWait) {
  press(kZoomHold);
  // 700 ms is short of the 750 ms first wait, so this click made only the step at press time.
  vc.advance(700);
  hold.End(HoldEnd::Release);
  vc.advance(2000);
  EXPECT_EQ(steps, (std::vector<qint64>{0}));

  steps.clear();
  const qint64 t0 = vc.tickMs();
  press(kZoomHold);
  vc.advance(900);
  hold.End(HoldEnd::Release);
  vc.advance(1000);
  // The first repeat comes 750 ms after the press, then one comes every 50 ms until the release at
  // 900.
  EXPECT_EQ(steps, (std::vector<qint64>{t0, t0 + 750, t0 + 800, t0 + 850, t0 + 900}));
  EXPECT_EQ(ends, (std::vector<HoldEnd>{HoldEnd::Release, HoldEnd::Release}));
}

TEST_F(HoldFixture, TimingsOfEachKindAndProbeTimeAddedToTheWait) {
  press(kFrameTimeHold);
  vc.advance(660);
  hold.End(HoldEnd::Release);
  EXPECT_EQ(steps, (std::vector<qint64>{0, 500, 580, 660}));

  steps.clear();
  extra = 30;  // three tabs probed by every step
  const qint64 t0 = vc.tickMs();
  press(kFrameStepHold);
  vc.advance(780 + 70 + 70);
  hold.End(HoldEnd::Release);
  // Each wait grows by the 30 ms a step returns: 750+30=780 to the first repeat, then 40+30=70
  // between repeats.
  EXPECT_EQ(steps, (std::vector<qint64>{t0, t0 + 780, t0 + 850, t0 + 920}));
}

TEST_F(HoldFixture, EveryEndStopsTheRepeatAndIsReportedOnce) {
  for (HoldEnd why :
       {HoldEnd::Release, HoldEnd::WindowClosed, HoldEnd::ModalMessage, HoldEnd::FocusLost}) {
    steps.clear();
    ends.clear();
    press(kDelayHold);
    // Steps at 0, 750 and 800 have run by now, which is why three steps are expected.
    vc.advance(800);
    ASSERT_TRUE(hold.Held());
    hold.End(why);
    hold.End(HoldEnd::Release);  // the late release finds no hold
    vc.advance(5000);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(ends, (std::vector<HoldEnd>{why}));
    EXPECT_FALSE(hold.Held());
  }
}

TEST_F(HoldFixture, StepThatEndsItsOwnHoldStopsIt) {
  hold.Press(
      [this] {
        steps.push_back(vc.tickMs());
        // The step at 750 ends the hold from inside itself, so no later step runs and ModalMessage
        // is the only end reported.
        if (steps.size() == 2) hold.End(HoldEnd::ModalMessage);
        return Long{0};
      },
      kZoomHold);
  vc.advance(5000);
  EXPECT_EQ(steps, (std::vector<qint64>{0, 750}));
  EXPECT_EQ(ends, (std::vector<HoldEnd>{HoldEnd::ModalMessage}));
}

TEST_F(HoldFixture, NewPressEndsTheRunningHoldFirst) {
  press(kZoomHold);
  vc.advance(760);
  // The second press ends the first hold with Release and steps at 760, so its next step is due
  // 500 ms later, at 1260.
  press(kFrameTimeHold);
  EXPECT_EQ(ends, (std::vector<HoldEnd>{HoldEnd::Release}));
  vc.advance(499);
  EXPECT_EQ(steps.size(), 3u);  // 0, 750, and the second press at once
  vc.advance(1);
  EXPECT_EQ(steps.size(), 4u);
}

// A hold's end and its interruption have one owner each: a second handler is reported.
TEST(HoldRepeatEvents, ASecondHandlerIsReported) {
  HoldRepeat hold;
  ScopedWiringCheck check;
  hold.onEnd = [](HoldEnd) {};
  hold.interrupted = [] { return std::optional<HoldEnd>(); };
  EXPECT_EQ(check.wiredTwice(), 0);
  hold.onEnd = [](HoldEnd) {};
  hold.interrupted = [] { return std::optional<HoldEnd>(); };
  // Each handler given a second time counts once, so reassigning both gives 2.
  EXPECT_EQ(check.wiredTwice(), 2);
}

}  // namespace platform
