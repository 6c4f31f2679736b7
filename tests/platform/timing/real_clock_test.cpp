/*
 * Checks the real clock against system time. It is the default clock and reports UTC. PauseMs
 * waits at least the asked time, dispatching timers and posted events without keeping the
 * processor busy.
 */
#include "platform/timing/real_clock.h"

#include "platform/timing/pause_ms.h"
#include "platform/timing/timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace platform {
namespace {

// These run on the real clock: bounds are generous, so a busy machine does not fail them.
constexpr qint64 kSlack = 3000;

TEST(RealClock, IsTheDefaultAndReadsTheSystemClocks) {
  ASSERT_EQ(&clock(), &realClock());
  const QDateTime before = QDateTime::currentDateTimeUtc();
  const QDateTime now = clock().nowUtc();
  EXPECT_EQ(now.timeSpec(), Qt::UTC);
  // The clock's reading must fall between two direct reads of the system UTC time.
  EXPECT_LE(before, now);
  EXPECT_LE(now.msecsTo(QDateTime::currentDateTimeUtc()), kSlack);

  const qint64 t0 = clock().tickMs();
  PauseMs(50);
  const qint64 t1 = clock().tickMs();
  EXPECT_GE(t1 - t0, 50);
  EXPECT_LT(t1 - t0, 50 + kSlack);
}

TEST(RealClock, PauseWaitsAndDispatchesTimersAndEvents) {
  Timer t(10, true);
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  bool posted = false;
  QMetaObject::invokeMethod(
      qApp, [&] { posted = true; }, Qt::QueuedConnection);
  QElapsedTimer e;
  e.start();
  PauseMs(50);
  EXPECT_GE(e.elapsed(), 50);
  EXPECT_LT(e.elapsed(), 50 + kSlack);
  EXPECT_GE(ticks, 1);
  EXPECT_TRUE(posted);
}

TEST(RealClock, PauseBelowOneDispatchesNothing) {
  bool posted = false;
  QMetaObject::invokeMethod(
      qApp, [&] { posted = true; }, Qt::QueuedConnection);
  PauseMs(0);
  PauseMs(-20);
  // Waits below 1 ms dispatch nothing, so the posted call stays queued until processEvents.
  EXPECT_FALSE(posted);
  QCoreApplication::processEvents();
  EXPECT_TRUE(posted);
}

TEST(RealClock, PauseLeavesTheProcessorIdle) {
  const std::clock_t cpu0 = std::clock();
  PauseMs(200);
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  // Under 100 ms of processor time over a 200 ms pause shows that the wait blocks instead of
  // spinning.
  EXPECT_LT(cpuMs, 100.0);
}

TEST(RealClock, TimerHandlersMayStopOrDestroyTheirTimerAndWaitAgain) {
  Timer once(10, true);
  int onceTicks = 0;
  once.onTimer = [&] {
    once.setEnabled(false);
    ++onceTicks;
  };
  auto gone = std::make_unique<Timer>(10, true);
  int goneTicks = 0;
  gone->onTimer = [&] {
    ++goneTicks;
    gone.reset();
  };
  Timer nested(20, true);
  bool nestedDone = false;
  nested.onTimer = [&] {
    nested.setEnabled(false);
    PauseMs(100);  // outlasts the outer wait
    nestedDone = true;
  };
  QElapsedTimer e;
  e.start();
  PauseMs(60);
  EXPECT_TRUE(nestedDone);
  // The nested handler starts at about 20 and waits 100 ms, so the outer 60 ms wait cannot end
  // before about 120.
  EXPECT_GE(e.elapsed(), 120);
  EXPECT_LT(e.elapsed(), 120 + kSlack);
  EXPECT_EQ(onceTicks, 1);
  EXPECT_EQ(goneTicks, 1);
  // gone was reset inside its own handler, which ran just once.
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace platform
