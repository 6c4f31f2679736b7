/*
 * Checks DeferredQueue, which keeps each pending code once with the time it was armed, and the
 * functions that split armed codes into due and waiting by each code's delay. takeAll empties the
 * queue into a list, and putBack returns codes from such a list to the queue by arming time.
 */
#include "app/logic/deferred_schedule.h"

#include <gtest/gtest.h>

namespace app {

namespace {
using Code = DeferredCode;
std::vector<Code> Codes(const std::vector<DeferredQueue::Armed>& armed) {
  std::vector<Code> codes;
  for (const auto& a : armed) codes.push_back(a.code);
  return codes;
}
}  // namespace

TEST(DeferredQueue, ArmingKeepsEveryPendingCode) {
  DeferredQueue pending;
  EXPECT_EQ(pending.newest(), Code::None);
  pending.push(Code::FirstMapLoad, 0);
  pending.push(Code::EnableText11, 300);
  pending.push(Code::EnableText12, 300);
  EXPECT_EQ(pending.newest(), Code::EnableText12);
  EXPECT_EQ(Codes(pending.pending()),
            (std::vector<Code>{Code::FirstMapLoad, Code::EnableText11, Code::EnableText12}));
  // The same code again is armed from then, once.
  pending.push(Code::EnableText11, 400);
  EXPECT_EQ(Codes(pending.pending()),
            (std::vector<Code>{Code::FirstMapLoad, Code::EnableText12, Code::EnableText11}));
  EXPECT_EQ(pending.pending().back().armedAtMs, 400);
  // One put back keeps its place by time; one armed again meanwhile is not doubled.
  std::vector<DeferredQueue::Armed> taken = pending.takeAll();
  EXPECT_TRUE(pending.empty());
  // EnableText12 is armed at 500 while the queue is taken out, so its put-back arming at 300 is
  // dropped and the newer one stays; FirstMapLoad and EnableText11 come back ahead of it in time
  // order.
  pending.push(Code::EnableText12, 500);
  for (const DeferredQueue::Armed& a : taken) pending.putBack(a);
  EXPECT_EQ(Codes(pending.pending()),
            (std::vector<Code>{Code::FirstMapLoad, Code::EnableText11, Code::EnableText12}));
  EXPECT_EQ(pending.pending().back().armedAtMs, 500);
  pending.clear();
  EXPECT_TRUE(pending.pending().empty());
}

TEST(DeferredQueue, EachActionIsDueAfterItsOwnDelay) {
  // This number names no code, so like any unknown code it is due at once.
  const Code unknown = static_cast<Code>(5);
  const std::vector<DeferredQueue::Armed> pending = {
      {Code::FirstMapLoad, 0}, {Code::EnableText2, 300}, {Code::OpenSet, 350}, {unknown, 400}};
  // At 850, OpenSet (350 + 500) is due exactly on its time, while EnableText2 (300 + 600) waits 50
  // more and FirstMapLoad (0 + 1000) waits 150.
  const DueSplit at850 = SplitDue(pending, 850);
  EXPECT_EQ(Codes(at850.due), (std::vector<Code>{Code::OpenSet, unknown}));  // unknown: at once
  EXPECT_EQ(Codes(at850.waiting), (std::vector<Code>{Code::FirstMapLoad, Code::EnableText2}));
  EXPECT_EQ(NextDueInMs(at850.waiting, 850), 50);  // code 2: 300 + 600
  const DueSplit at1000 = SplitDue(at850.waiting, 1000);
  EXPECT_EQ(Codes(at1000.due), (std::vector<Code>{Code::FirstMapLoad, Code::EnableText2}));
  EXPECT_FALSE(NextDueInMs(at1000.waiting, 1000));
}

TEST(DeferredQueue, TheDelayOfEachCode) {
  // None, the newest code of an empty queue, has no delay.
  const std::pair<Code, Long> cases[] = {
      {Code::EnableText1, 600},   {Code::EnableText2, 600},  {Code::EnableText3, 600},
      {Code::EnableText7, 600},   {Code::EnableText11, 600}, {Code::EnableText12, 600},
      {Code::OpenSet, 500},       {Code::ReloadSet, 500},    {Code::RebuildLayers, 500},
      {Code::FirstMapLoad, 1000}, {Code::None, 0},
  };
  for (const auto& [code, ms] : cases) {
    SCOPED_TRACE(static_cast<int>(code));
    EXPECT_EQ(DeferredDelayMs(code), ms);
  }
}

}  // namespace app
