/*
 * Checks DeferredActions, a queue of pending action codes that reads as its newest code and
 * empties when 0 is assigned. It also checks SplitDue and NextDueInMs, which sort armed codes into
 * due and waiting by each code's own delay from DeferredDelayMs.
 */
#include "app/logic/deferred_actions.h"

#include <gtest/gtest.h>

#include "platform/timing/virtual_clock.h"

namespace app {

namespace {
std::vector<Integer> Codes(const std::vector<DeferredActions::Armed>& armed) {
  std::vector<Integer> codes;
  for (const auto& a : armed) codes.push_back(a.code);
  return codes;
}
}  // namespace

TEST(DeferredActions, ArmingKeepsEveryPendingCode) {
  platform::VirtualClock vc;
  // The virtual clock becomes the time the queue stamps each arming with, so the second arming of
  // 11, after 300 and then 100 ms, reads 400.
  platform::ScopedClock use(vc);
  DeferredActions pending;
  EXPECT_EQ(pending, 0);
  pending = 101;
  vc.advance(300);
  pending = 11;
  pending = 12;
  EXPECT_EQ(pending, 12);  // read as a number: the newest
  EXPECT_EQ(Codes(pending.pending()), (std::vector<Integer>{101, 11, 12}));
  // The same code again is armed from now, once.
  vc.advance(100);
  pending = 11;
  EXPECT_EQ(Codes(pending.pending()), (std::vector<Integer>{101, 12, 11}));
  EXPECT_EQ(pending.pending().back().armedAtMs, 400);
  pending = 0;
  EXPECT_TRUE(pending.pending().empty());
}

TEST(DeferredActions, EachActionIsDueAfterItsOwnDelay) {
  const std::vector<DeferredActions::Armed> pending = {{101, 0}, {2, 300}, {99, 350}, {5, 400}};
  const DueSplit at850 = SplitDue(pending, 850);
  EXPECT_EQ(Codes(at850.due), (std::vector<Integer>{99, 5}));  // an unknown code: due at once
  EXPECT_EQ(Codes(at850.waiting), (std::vector<Integer>{101, 2}));
  EXPECT_EQ(NextDueInMs(at850.waiting, 850), 50);  // code 2: 300 + 600
  const DueSplit at1000 = SplitDue(at850.waiting, 1000);
  EXPECT_EQ(Codes(at1000.due), (std::vector<Integer>{101, 2}));
  // At 1000, code 101 (armed at 0, delay 1000) is due exactly on its time, and with nothing left
  // waiting there is no next delay.
  EXPECT_FALSE(NextDueInMs(at1000.waiting, 1000));
  EXPECT_EQ(DeferredDelayMs(7), 600);
  EXPECT_EQ(DeferredDelayMs(100), 500);
  EXPECT_EQ(DeferredDelayMs(101), 1000);
}

}  // namespace app
