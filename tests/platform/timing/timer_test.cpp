/*
 * Checks Timer on a virtual clock. Interval zero never arms, setting the interval or enabling
 * restarts the count from that moment, and a negative interval is refused. A handler may disable,
 * retime, destroy or replace its own timer, or destroy another. The callback runs before the timer
 * signal, and a tick that comes due while its own handler is still waiting is skipped.
 */
#include "platform/timing/timer.h"

#include "platform/timing/pause_ms.h"
#include "platform/timing/virtual_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using Ticks = std::vector<qint64>;
using Log = std::vector<std::string>;

class TimerTest : public ::testing::Test {
 protected:
  std::string at(const std::string& what) const { return what + "@" + std::to_string(vc.tickMs()); }

  VirtualClock vc;
  ScopedClock use{vc};
};

TEST_F(TimerTest, IntervalZeroNeverFires) {
  struct Case {
    const char* name;
    std::function<void(Timer&)> setUp;
  };
  const Case cases[] = {
      {"new control", [](Timer&) {}},
      {"enabled again", [](Timer& t) { t.setEnabled(true); }},
      {"interval set to 0 while running",
       [](Timer& t) {
         t.setInterval(250);
         t.setInterval(0);
       }},
      {"design values 0, enabled",
       [](Timer& t) {
         t.setInterval(0);
         t.setEnabled(true);
       }},
  };
  for (const auto& c : cases) {
    Timer t;
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    c.setUp(t);
    EXPECT_TRUE(t.Enabled()) << c.name;
    EXPECT_EQ(t.Interval(), 0) << c.name;
    vc.advance(600000);
    EXPECT_EQ(ticks, 0) << c.name;
    // armedTimers of zero shows the timer was never put on the clock, not just kept from firing.
    EXPECT_EQ(vc.armedTimers(), 0) << c.name;
  }
}

TEST_F(TimerTest, SettingIntervalOrEnabledRestartsTheCount) {
  // A timer at 1000 ms started at 0; something is done to it at 700 ms.
  struct Case {
    const char* name;
    std::function<void(Timer&)> at700;
    Ticks fires;
  };
  // Setting the interval (even to the same value) or enabling at 700 restarts the count:
  // 700+1000=1700, or 700+500=1200 with 500, then once per interval. A refused negative value
  // leaves the schedule from 0 as it was.
  const Case cases[] = {
      {"nothing", [](Timer&) {}, {1000, 2000, 3000}},
      {"same interval", [](Timer& t) { t.setInterval(1000); }, {1700, 2700}},
      {"enabled again", [](Timer& t) { t.setEnabled(true); }, {1700, 2700}},
      {"shorter interval", [](Timer& t) { t.setInterval(500); }, {1200, 1700, 2200, 2700}},
      {"disabled", [](Timer& t) { t.setEnabled(false); }, {}},
      {"disabled, new interval",
       [](Timer& t) {
         t.setEnabled(false);
         t.setInterval(200);
       },
       {}},
      {"off and on",
       [](Timer& t) {
         t.setEnabled(false);
         t.setEnabled(true);
       },
       {1700, 2700}},
      {"negative interval refused", [](Timer& t) { t.setInterval(-5); }, {1000, 2000, 3000}},
  };
  for (const auto& c : cases) {
    // Each case gets its own clock starting at 0, so the expected ticks are absolute.
    VirtualClock local;
    ScopedClock useLocal(local);
    Timer t(1000, true);
    Ticks fired;
    t.onTimer = [&] { fired.push_back(local.tickMs()); };
    local.advance(700);
    c.at700(t);
    local.advance(2300);
    EXPECT_EQ(fired, c.fires) << c.name;
  }
}

TEST_F(TimerTest, NegativeIntervalKeepsTheOldValue) {
  Timer t(600, false);
  t.setInterval(-1);
  EXPECT_EQ(t.Interval(), 600);
  EXPECT_FALSE(t.Enabled());
}

TEST_F(TimerTest, DesignedDisabledTimerStartsWhenEnabled) {
  Timer t(600, false);  // armed later, like a deferred action
  Ticks fired;
  t.onTimer = [&] { fired.push_back(vc.tickMs()); };
  vc.advance(5000);
  EXPECT_TRUE(fired.empty());
  t.setEnabled(true);
  vc.advance(1300);
  // Enabled at 5000, the timer first fires 600 ms later, at 5600.
  EXPECT_EQ(fired, (Ticks{5600, 6200}));
}

TEST_F(TimerTest, HandlerThatDisablesItsOwnTimerRunsOnce) {
  Timer t(500, true);
  int ticks = 0;
  t.onTimer = [&] {
    t.setEnabled(false);
    ++ticks;
  };
  vc.advance(5000);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t.Enabled());
  t.setEnabled(true);  // armed again from now
  vc.advance(499);
  EXPECT_EQ(ticks, 1);
  vc.advance(1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, HandlerThatChangesItsOwnIntervalCountsFromTheChange) {
  Timer t(100, true);
  Ticks fired;
  t.onTimer = [&] {
    fired.push_back(vc.tickMs());
    t.setInterval(250);
  };
  vc.advance(700);
  // The handler at 100 sets 250, counted from 100, so the next ticks are 350 and 600.
  EXPECT_EQ(fired, (Ticks{100, 350, 600}));
}

TEST_F(TimerTest, HandlerMayDestroyAnotherTimerDueAtTheSameTime) {
  Log log;
  auto victim = std::make_unique<Timer>();
  Timer killer(100, true);
  victim->setInterval(100);  // due at 100 too, started after the killer
  victim->onTimer = [&] { log.push_back(at("victim")); };
  killer.onTimer = [&] {
    log.push_back(at("killer"));
    victim.reset();
  };
  vc.advance(300);
  // The victim, started after the killer, is destroyed at 100 before its turn and never fires.
  EXPECT_EQ(log, (Log{"killer@100", "killer@200", "killer@300"}));
}

TEST_F(TimerTest, HandlerMayDestroyItsOwnTimer) {
  int ticks = 0;
  auto self = std::make_unique<Timer>(100, true);
  int emitted = 0;
  QObject::connect(self.get(), &Timer::timer, [&] { ++emitted; });
  self->onTimer = [&] {
    ++ticks;
    self.reset();
  };
  vc.advance(1000);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(emitted, 0);  // the timer was gone before its signal
  EXPECT_EQ(vc.armedTimers(), 0);
}

TEST_F(TimerTest, HandlerMayReplaceItsOwnCallback) {
  Timer t(100, true);
  Log log;
  t.onTimer = [&, tag = std::string("first")] {
    // Clearing and replacing onTimer inside the running callback must leave this call's captured
    // tag usable.
    t.onTimer = nullptr;
    t.onTimer = [&] { log.push_back(at("second")); };
    log.push_back(at(tag));  // the running function and its captures are still alive
  };
  vc.advance(200);
  EXPECT_EQ(log, (Log{"first@100", "second@200"}));
}

TEST_F(TimerTest, SignalFollowsTheCallbackOnEveryTick) {
  Timer t(250, true);
  Log log;
  t.onTimer = [&] { log.push_back(at("callback")); };
  QObject::connect(&t, &Timer::timer, [&] { log.push_back(at("signal")); });
  vc.advance(500);
  // On each tick the onTimer callback runs before the slots of the timer signal.
  EXPECT_EQ(log, (Log{"callback@250", "signal@250", "callback@500", "signal@500"}));
}

TEST_F(TimerTest, TickDueWhileItsOwnHandlerWaitsIsSkipped) {
  Log log;
  Timer a(100, true);
  Timer b(100, true);
  bool waited = false;
  a.onTimer = [&] {
    log.push_back(at("a-begin"));
    EXPECT_TRUE(a.inTick());
    if (!waited) {
      waited = true;
      PauseMs(350);  // a's ticks at 200, 300 and 400 come due meanwhile
    }
    log.push_back(at("a-end"));
  };
  b.onTimer = [&] { log.push_back(at("b")); };
  vc.advance(500);
  // a's handler waits from 100 to 450 while b keeps firing. a's ticks due at 200, 300 and 400 are
  // skipped, and a runs again at 500.
  EXPECT_EQ(log, (Log{"a-begin@100", "b@100", "b@200", "b@300", "b@400", "a-end@450", "a-begin@500",
                      "a-end@500", "b@500"}));
  EXPECT_FALSE(a.inTick());
}

}  // namespace
}  // namespace platform
