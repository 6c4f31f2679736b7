/*
 * Checks VirtualClock. Time moves only through advance, due timers fire in due order with ties
 * going to the timer started first, and periodic timers rearm. Posted events are dispatched before
 * and between firings. Its wall time moves with virtual time and can be set, and a timer whose
 * clock is gone stays quiet until it is restarted on the current clock.
 */
#include "platform/timing/virtual_clock.h"

#include "platform/timing/pause_ms.h"
#include "platform/timing/timer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Timers on a virtual clock that write "name@tick" into one log when they fire.
class VirtualClockTest : public ::testing::Test {
 protected:
  // Each timer is created enabled and owned by timers_, so it lives until the fixture or the test
  // clears the list.
  Timer& add(const std::string& name, Long interval) {
    timers_.push_back(std::make_unique<Timer>(interval, true));
    Timer& t = *timers_.back();
    t.onTimer = [this, name] { log.push_back(name + "@" + std::to_string(clock().tickMs())); };
    return t;
  }

  VirtualClock vc;
  ScopedClock use{vc};
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Timer>> timers_;
};

using Log = std::vector<std::string>;

TEST_F(VirtualClockTest, TimeStandsStillUntilAdvanced) {
  add("a", 10);
  // Dispatching events does not move virtual time.
  QCoreApplication::processEvents();
  EXPECT_EQ(vc.tickMs(), 0);
  EXPECT_TRUE(log.empty());
  vc.advance(9);
  EXPECT_TRUE(log.empty());
  vc.advance(1);
  EXPECT_EQ(log, Log{"a@10"});
  EXPECT_EQ(vc.tickMs(), 10);
}

TEST_F(VirtualClockTest, FiresDueTimersInDueOrderAndRearmsPeriodicOnes) {
  add("slow", 300);
  add("fast", 100);
  vc.advance(650);
  EXPECT_EQ(log, (Log{"fast@100", "fast@200", "slow@300", "fast@300", "fast@400", "fast@500",
                      "slow@600", "fast@600"}));
  EXPECT_EQ(vc.tickMs(), 650);
  // fast is next due at 700, which is 50 ms after 650.
  EXPECT_EQ(vc.msToNextTimer(), 50);
}

TEST_F(VirtualClockTest, AtEqualDueTimesTheTimerStartedFirstFiresFirst) {
  Timer& late = add("late", 100);
  add("b", 50);
  vc.advance(50);         // b@50
  // Enabling at 50 restarts late's count, so it is due at 150, tied with b and c.
  late.setEnabled(true);  // now due at 150, started after b
  add("c", 100);          // due at 150 too, started last
  vc.advance(100);
  EXPECT_EQ(log, (Log{"b@50", "b@100", "b@150", "late@150", "c@150"}));
}

TEST_F(VirtualClockTest, AdvanceInUnevenStepsMatchesOneBigStep) {
  add("a", 70);
  add("b", 110);
  vc.advance(1000);
  const Log once = log;
  // 1000/70 gives 14 firings and 1000/110 gives 9.
  ASSERT_EQ(once.size(), 14u + 9u);
  log.clear();
  timers_.clear();

  VirtualClock other;
  ScopedClock useOther(other);
  add("a", 70);
  add("b", 110);
  // The steps, a zero step included, add up to 1000.
  for (const qint64 step : {7, 63, 40, 1, 109, 0, 300, 480}) other.advance(step);
  EXPECT_EQ(other.tickMs(), 1000);
  EXPECT_EQ(log, once);
}

TEST_F(VirtualClockTest, DispatchesPendingEventsBeforeAndBetweenFirings) {
  add("t", 100);
  QMetaObject::invokeMethod(
      qApp, [this] { log.push_back("posted@" + std::to_string(vc.tickMs())); },
      Qt::QueuedConnection);
  timers_.back()->onTimer = nullptr;
  timers_.back()->onTimer = [this] {
    log.push_back("t@" + std::to_string(vc.tickMs()));
    QMetaObject::invokeMethod(
        qApp, [this] { log.push_back("after-t@" + std::to_string(vc.tickMs())); },
        Qt::QueuedConnection);
  };
  vc.advance(200);
  // The call posted before advancing runs at 0, and each call posted by a firing runs before the
  // next firing.
  EXPECT_EQ(log, (Log{"posted@0", "t@100", "after-t@100", "t@200", "after-t@200"}));
}

TEST_F(VirtualClockTest, WallClockMovesWithVirtualTimeAndCanBeSet) {
  const QDateTime start = vc.nowUtc();
  EXPECT_EQ(start.timeSpec(), Qt::UTC);
  vc.advance(90 * 1000);
  EXPECT_EQ(start.msecsTo(vc.nowUtc()), 90 * 1000);

  const QDateTime set(QDate(2023, 12, 31), QTime(23, 59, 30), Qt::UTC);
  vc.setNowUtc(set);
  EXPECT_EQ(vc.nowUtc(), set);
  vc.advance(45 * 1000);
  // 23:59:30 plus 45 s is 00:00:15 on the next day.
  EXPECT_EQ(vc.nowUtc(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 15), Qt::UTC));
  EXPECT_EQ(clock().nowUtc(), vc.nowUtc());

  vc.setNowUtc(QDateTime());  // ignored
  EXPECT_EQ(vc.nowUtc(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 15), Qt::UTC));
}

TEST_F(VirtualClockTest, NegativeAdvanceKeepsTime) {
  add("a", 10);
  vc.advance(25);
  // A negative step is ignored: time stays at 25 and nothing fires again.
  vc.advance(-100);
  EXPECT_EQ(vc.tickMs(), 25);
  EXPECT_EQ(log, (Log{"a@10", "a@20"}));
}

TEST(VirtualClockLifetime, TimerOutlivingItsClockGoesQuietAndRebindsOnRestart) {
  Timer t;
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  {
    VirtualClock first;
    ScopedClock use(first);
    t.setInterval(100);  // binds to first
    first.advance(100);
    EXPECT_EQ(ticks, 1);
  }
  // A new clock, likely at the same address as the gone one: the old count must not carry over.
  VirtualClock second;
  ScopedClock use(second);
  second.advance(1000);
  EXPECT_EQ(ticks, 1);
  // The timer was not armed on the new clock, so nothing fired. Setting its interval binds it to
  // second.
  EXPECT_EQ(second.armedTimers(), 0);
  t.setInterval(100);
  second.advance(100);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace platform
