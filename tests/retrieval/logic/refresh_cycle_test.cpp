// The count-down text, the count-down step, the retry, the interval buttons and the restart plan.
#include "retrieval/logic/refresh_cycle.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

// Under an hour the text is m:ss, and from 3600 seconds it is h:mm:ss: 3725 is 1 h 2 min 5 s,
// giving 1:02:05. Negative seconds show 0:00.
TEST(FormatCountDownTest, MinutesBelowAnHourHoursAbove) {
  const struct {
    Long seconds;
    const char* text;
  } cases[] = {{0, "0:00"},         {59, "0:59"},      {60, "1:00"},      {245, "4:05"},
               {3599, "59:59"},     {3600, "1:00:00"}, {3725, "1:02:05"}, {3845, "1:04:05"},
               {36000, "10:00:00"}, {4200, "1:10:00"}, {-5, "0:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatCountDown(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(CountDownTickTest, FiresAtTheIntervalShowingZeroAndPutsOffWhileBusy) {
  // The count goes up by seconds toward the interval, 5 min = 300 s, and shown is what is left:
  // after the first tick 300 - 1 = 299.
  CountDownStep s = CountDownTick(0, 5, false);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.shown, 299);
  EXPECT_FALSE(s.fire);

  s = CountDownTick(299, 5, false);
  EXPECT_TRUE(s.fire);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(FormatCountDown(s.shown), QStringLiteral("0:00"));

  // While busy, the count drops back to 240, which is 60 short of 300.
  s = CountDownTick(299, 5, true);
  EXPECT_FALSE(s.fire);
  EXPECT_EQ(s.count, 240);  // tried again a minute later
}

TEST(RetryTest, SeventyFiveSecondsOrAWholeShortInterval) {
  // With a 5-minute interval the count restarts at 225 of 300, leaving 75 s. With a 1-minute
  // interval it restarts at 0, so the whole 60 s passes.
  EXPECT_EQ(RetryCountDown(5), 225);
  EXPECT_EQ(RetryDelaySeconds(5), 75);
  EXPECT_EQ(RetryCountDown(1), 0);
  EXPECT_EQ(RetryDelaySeconds(1), 60);
  // The message names the delay that really follows.
  EXPECT_TRUE(RefreshPageFailedText(75).endsWith(QStringLiteral("Retry In  75 sec.")));
  EXPECT_TRUE(
      RefreshPageFailedText(75).startsWith(QStringLiteral("\r\n\r\nRefresh Navigate To NWS")));
}

// Going from 3 to 2 minutes gives 2 x 60 = 120; with count 170 that leaves less than 10 s, so the
// count becomes 110. With count 20, 100 s remain and the count stays.
TEST(IntervalStepTest, DownKeepsTenSecondsAndBoundsBothWays) {
  const struct {
    bool down;
    Long interval, count, newInterval, newCount;
  } cases[] = {
      {true, 3, 170, 2, 110},                         // 2 x 60 - 170 < 10: ten seconds left
      {true, 3, 20, 2, 20},    {true, 1, 30, 1, 30},  // stays at 1
      {false, 180, 5, 180, 5},                        // stays at 180
      {false, 5, 290, 6, 290},                        // the count is not touched
  };
  for (const auto& c : cases) {
    const IntervalChange r =
        c.down ? IntervalDownStep(c.interval, c.count) : IntervalUpStep(c.interval, c.count);
    EXPECT_EQ(r.interval, c.newInterval) << c.interval << " " << c.count;
    EXPECT_EQ(r.count, c.newCount) << c.interval << " " << c.count;
  }
}

TEST(PlanRestartTest, OptionsZeroToThree) {
  const struct {
    int frames;
    Integer option;
    Long maxStart;
    bool now;
    Long toFetch;
    Integer fill;
  } cases[] = {
      {5, 0, 5, true, 5, 1},  {5, 0, 1, true, 1, 0},   {5, 1, 5, true, 2, 1},
      {5, 2, 5, true, 1, 0},  {5, 3, 5, false, 1, 0},  {20, 0, 5, true, 1, 0},
      {20, 1, 5, true, 1, 0}, {20, 3, 5, false, 1, 0}, {5, 7, 5, false, 1, 0},
  };
  for (const auto& c : cases) {
    const RestartPlan plan = PlanRestart(c.frames, c.option, c.maxStart);
    EXPECT_EQ(plan.refreshNow, c.now) << c.frames << " " << c.option;
    EXPECT_EQ(plan.ToFetch, c.toFetch) << c.frames << " " << c.option;
    EXPECT_EQ(plan.FillInPending, c.fill) << c.frames << " " << c.option;
  }
}

TEST(OfflineMarkTest, AddedOnceRemovedOnline) {
  const QString c = QStringLiteral("ATX - base reflectivity - Cumulor");
  // The mark is added only once, so marking twice changes nothing, and going online removes it.
  const QString marked = OfflineMarkedCaption(c, true);
  EXPECT_EQ(marked, c + QStringLiteral(" - [working offline]"));
  EXPECT_EQ(OfflineMarkedCaption(marked, true), marked);
  EXPECT_EQ(OfflineMarkedCaption(marked, false), c);
  EXPECT_EQ(OfflineMarkedCaption(c, false), c);
}

}  // namespace
}  // namespace retrieval
