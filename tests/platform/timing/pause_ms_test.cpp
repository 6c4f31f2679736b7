/*
 * Checks PauseMs on a virtual clock. A wait below 1 ms returns at once with nothing dispatched. A
 * longer wait moves virtual time, dispatches posted events and fires due timers in order, and
 * waits may nest inside timer handlers.
 */
#include "platform/timing/pause_ms.h"

#include "platform/timing/timer.h"
#include "platform/timing/virtual_clock.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace platform {
namespace {

using Log = std::vector<std::string>;

class PauseMsTest : public ::testing::Test {
 protected:
  std::string at(const std::string& what) const { return what + "@" + std::to_string(vc.tickMs()); }
  void post(const std::string& what) {
    QMetaObject::invokeMethod(
        qApp, [this, what] { log.push_back(at(what)); }, Qt::QueuedConnection);
  }

  VirtualClock vc;
  ScopedClock use{vc};
  Log log;
};

TEST_F(PauseMsTest, BelowOneReturnsAtOnceWithoutDispatching) {
  // A 1 ms timer would fire if any of these waits let time move.
  Timer t(1, true);
  t.onTimer = [&] { log.push_back(at("timer")); };
  for (const Long ms : {0, -1, -1000, static_cast<Long>(INT32_MIN)}) {
    post("posted");
    PauseMs(ms);
    EXPECT_EQ(vc.tickMs(), 0) << ms;
    EXPECT_TRUE(log.empty()) << ms;
    // Drains the posted call here so each round starts with an empty log.
    QCoreApplication::processEvents();
    log.clear();
  }
}

TEST_F(PauseMsTest, AdvancesVirtualTimeAndFiresDueTimersInOrder) {
  Timer slow(300, true);
  Timer fast(200, true);
  slow.onTimer = [&] { log.push_back(at("slow")); };
  fast.onTimer = [&] { log.push_back(at("fast")); };
  post("posted");
  PauseMs(650);
  EXPECT_EQ(vc.tickMs(), 650);
  // The posted call runs before time moves, and at 600 slow fires before fast because it was
  // started first.
  EXPECT_EQ(log, (Log{"posted@0", "fast@200", "slow@300", "fast@400", "slow@600", "fast@600"}));
}

TEST_F(PauseMsTest, HandlersMayWaitInsideAWait) {
  Timer outerTimer(100, true);
  Timer innerTimer(250, true);
  int depth = 0;
  outerTimer.onTimer = [&] {
    outerTimer.setEnabled(false);
    log.push_back(at("outer-begin"));
    PauseMs(300);
    log.push_back(at("outer-end"));
  };
  innerTimer.onTimer = [&] {
    innerTimer.setEnabled(false);
    ++depth;
    log.push_back(at("inner-begin"));
    PauseMs(20);
    log.push_back(at("inner-end"));
  };
  PauseMs(1000);
  EXPECT_EQ(vc.tickMs(), 1000);
  EXPECT_EQ(depth, 1);
  // The outer handler's 300 ms wait starts at 100 and ends at 400, and the inner timer fires at
  // 250 inside it.
  EXPECT_EQ(log, (Log{"outer-begin@100", "inner-begin@250", "inner-end@270", "outer-end@400"}));
}

TEST_F(PauseMsTest, WaitOutlastedByANestedWaitEndsWithIt) {
  Timer t(50, true);
  t.onTimer = [&] {
    t.setEnabled(false);
    PauseMs(500);
  };
  PauseMs(100);
  // The nested wait ends at 50+500=550, which is past the outer wait's end at 100, so the outer
  // wait returns at once.
  EXPECT_EQ(vc.tickMs(), 550);  // time never goes back
}

}  // namespace
}  // namespace platform
