#include "sets/logic/loop_record.h"

#include <gtest/gtest.h>

#include "app/state/app_state.h"

namespace sets {

namespace {

struct LoopFixture : ::testing::Test {
  app::AppState state;  // not the global one: the record is built from what it is given
  app::AppState& st = state;

  LoopFixture() {
    st.settings.RefreshInterval = 7;
    st.settings.LayerOn = {1, 0, 1, 0, 1, 1, 0};
    st.process.ProcStage = 5;
    st.process.SiteUrl = "http://127.0.0.1:8080/sites/tlx.htm";
    st.process.SiteId = "TLX";
    st.process.NewestImageTime = 44000.5;
    st.sets.Carry20 = 0x11223344;
  }
  void use(int n, Date time) {
    st.process.TabUsed[n] = 1;
    st.process.TabTime[n] = time;
  }
};

}  // namespace

TEST_F(LoopFixture, GapsInTheLoopCountAndTheNewestTimeIsTheProcesss) {
  use(2, 45000.25);
  use(5, 45000.5);
  use(9, 45000.75);
  st.process.TabTime[4] = 44999.0;  // a time without its frame is kept as it stands
  // Frame 9 came without its radar image: the newest time stays behind it, so that the image
  // is asked for again, and the record says so.
  st.process.NewestImageTime = 45000.5;
  const SetRecord r = CurrentSetRecord(st.process, st.settings, st.sets).value();
  EXPECT_EQ(st.process.NewestImageTime, 45000.5);
  EXPECT_EQ(r.ImageCount, 3);
  EXPECT_EQ(r.NewestTime, 45000.5);
  EXPECT_EQ(r.RefreshInterval, 7);
  EXPECT_EQ(r.ProcStage, 5);
  EXPECT_EQ(r.Carry20, 0x11223344);
  EXPECT_EQ(r.SiteUrl, st.process.SiteUrl);
  EXPECT_EQ(r.SiteId, "TLX");
  EXPECT_EQ(r.LayerOn, st.settings.LayerOn);
  EXPECT_EQ(r.Spare6, 0);
  EXPECT_EQ(r.Spare8, 0);
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(r.TabUsed[n], st.process.TabUsed[n]) << n;
    EXPECT_EQ(r.TabTimes[n], st.process.TabTime[n]) << n;
  }
  EXPECT_EQ(r.TabTimes[4], 44999.0);
}

TEST_F(LoopFixture, TheSlotsBeforeFrameOneAreAlwaysWrittenZero) {
  use(1, 45000.0);
  const SetRecord r = CurrentSetRecord(st.process, st.settings, st.sets).value();
  EXPECT_EQ(r.TabUsedSlot0, 0);
  EXPECT_EQ(r.TabTimesSlot0, 0.0);
  EXPECT_EQ(r.ImageCount, 1);
  const QByteArray bytes = EncodeSetRecord(r);
  EXPECT_EQ(bytes.mid(284, 8), QByteArray(8, '\0'));
  EXPECT_EQ(bytes.mid(452, 2), QByteArray(2, '\0'));
}

TEST_F(LoopFixture, AnEmptyLoopGivesNoRecordUnlessItsFramesWereDeleted) {
  st.process.TabTime[3] = 45000.0;  // left over, without its frame
  // A loop not yet reloaded after a restart: the record on disk still describes its frames.
  EXPECT_FALSE(CurrentSetRecord(st.process, st.settings, st.sets).has_value());

  st.sets.RecordedFramesRemoved = true;
  const SetRecord r = CurrentSetRecord(st.process, st.settings, st.sets).value();
  EXPECT_EQ(r.ImageCount, 0);
  EXPECT_EQ(r.TabUsed, app::FrameArray<Integer>{});
  // No frame to take it from: the process's own value stands.
  EXPECT_EQ(st.process.NewestImageTime, 44000.5);
  EXPECT_EQ(r.NewestTime, 44000.5);
}

TEST_F(LoopFixture, OnlyAThreeLetterSiteIdIsWritten) {
  const struct {
    QString id, written;
  } cases[] = {{"TLX", "TLX"}, {"", ""}, {"TL", ""}, {"KTLX", ""}, {"tlx", "tlx"}};
  for (const auto& c : cases) {
    st.process.SiteId = c.id;
    EXPECT_EQ(SetRecordFromLoop(st.process, st.settings, st.sets).SiteId, c.written)
        << c.id.toStdString();
  }
}

TEST_F(LoopFixture, TheRecordFromTheLoopChangesNothing) {
  use(3, 45001.0);
  const SetRecord r = SetRecordFromLoop(st.process, st.settings, st.sets);
  EXPECT_EQ(st.process.NewestImageTime, 44000.5);
  EXPECT_EQ(r.NewestTime, 44000.5);
  EXPECT_EQ(r.ImageCount, 1);
}

TEST(RecordAfterShift, AFullLoopsRecordMovesDownOneAndTheShiftedOneStays) {
  SetRecord full;
  full.ProcStage = 20;
  full.ImageCount = 20;
  for (int n = 1; n <= 20; ++n) {
    full.TabUsed[n] = 1;
    full.TabTimes[n] = 45000.0 + static_cast<double>(n) / 288;
  }
  full.NewestTime = full.TabTimes[20];
  const std::optional<SetRecord> r = RecordAfterShift(full);
  ASSERT_TRUE(r.has_value());
  for (int n = 1; n <= 19; ++n) {
    EXPECT_EQ(r->TabTimes[n], full.TabTimes[n + 1]) << n;
    EXPECT_EQ(r->TabUsed[n], 1) << n;
  }
  EXPECT_EQ(r->TabUsed[20], 0);
  EXPECT_EQ(r->TabTimes[20], 0.0);
  EXPECT_EQ(r->ImageCount, 19);
  EXPECT_EQ(r->ProcStage, 19);
  EXPECT_EQ(r->NewestTime, full.TabTimes[20]);  // frame 19's time now
  // Written after the shift already: nothing to do.
  EXPECT_FALSE(RecordAfterShift(*r).has_value());
}

TEST(CountUsedFrames, CountsOnlyFramesMarkedOne) {
  app::FrameArray<Integer> used;
  EXPECT_EQ(CountUsedFrames(used).count, 0);
  EXPECT_EQ(CountUsedFrames(used).last, 0);
  used[1] = 1;
  used[7] = 2;
  used[20] = 1;
  EXPECT_EQ(CountUsedFrames(used).count, 2);
  EXPECT_EQ(CountUsedFrames(used).last, 20);
}

}  // namespace sets
