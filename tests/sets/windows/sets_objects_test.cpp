/*
 * Checks that SetsObjects::WriteSetRecord saves the current loop's record into a temporary "Loop
 * Images" folder, reading it back with ReadSetRecordFile. The fixture wires SetsObjects to a
 * status bar and to parts of a scoped app state. Each test fills the process state through use(),
 * writes, then checks the file bytes, lastWriteError() and the status panel. The cases are:
 * repeated writes, an empty loop leaving the old record alone unless RecordedFramesRemoved is set,
 * a failed write under a file-size limit, and the current set read from shared state.
 */
#include "sets/windows/sets_objects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "support/file_size_limit.h"
#include "sets/logic/set_files.h"
#include "support/temp_dir.h"

namespace sets {

namespace {

// Members are built in declaration order, so scoped, st and form must stay above sets, whose
// initializer uses form.StatusBar1 and st's parts.
struct SetsFixture : ::testing::Test {
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  testsupport::TempDir tmp;
  app::Form1Controls form;
  SetsObjects sets{SetsControls{form.StatusBar1},
                   SetsStateParts{st.paths, st.process, st.settings, st.sets}};
  QString recPath;

  // The record's parent folder has to exist before any write; the rename test removes it on
  // purpose to make a write fail.
  SetsFixture() {
    QDir(tmp.path()).mkpath("Loop Images");
    recPath = tmp.file("Loop Images/CurrSetRec.sis");
    st.paths.CurrSetRecPath = recPath;
    st.process.SiteId = "TLX";
    st.process.SiteUrl = "http://127.0.0.1/tlx";
  }
  // Marks tab n as used at the given time and sets the stage to n, so use(1, ...) then use(2, ...)
  // leaves ProcStage at 2.
  void use(int n, Date time) {
    st.process.TabUsed[n] = 1;
    st.process.TabTime[n] = time;
    st.process.ProcStage = static_cast<Integer>(n);
  }
  // A read failure is only a non-fatal expectation; the default SetRecord lets the test go on and
  // fail on its field checks.
  SetRecord onDisk() const {
    const platform::Result<SetRecord> read = ReadSetRecordFile(recPath);
    EXPECT_TRUE(read) << read.error().toStdString();
    return read.valueOr(SetRecord{});
  }
  QString status() const { return form.StatusBar1.Panels(app::PanelStatus).Text(); }
};

}  // namespace

TEST_F(SetsFixture, EveryWriteRecordsTheLoopAsItIsNow) {
  use(1, 45000.0);
  sets.WriteSetRecord();
  EXPECT_EQ(onDisk().ImageCount, 1);
  // The test expects 508 bytes here, and the same size again with two frames in the later tests.
  EXPECT_EQ(QFileInfo(recPath).size(), 508);

  use(2, 45000.5);
  st.process.NewestImageTime = 45000.5;
  sets.WriteSetRecord();
  const SetRecord r = onDisk();
  EXPECT_EQ(r.ImageCount, 2);
  EXPECT_EQ(r.ProcStage, 2);
  EXPECT_EQ(r.NewestTime, 45000.5);
  EXPECT_EQ(r.SiteId, "TLX");
  EXPECT_EQ(r.TabUsed[2], 1);
  EXPECT_TRUE(sets.lastWriteError().isEmpty());
  EXPECT_EQ(status(), "");
  // The record, and beside it the name of the set the loop is (none here).
  EXPECT_EQ(QDir(tmp.file("Loop Images")).entryList(QDir::Files),
            QStringList({"CurrSetName.txt", "CurrSetRec.sis"}));
}

TEST_F(SetsFixture, AnEmptyLoopLeavesTheRecordOfTheLastRunAlone) {
  // The last run's record, its frames still on disk; this run has loaded none yet.
  use(1, 45000.0);
  use(2, 45000.5);
  sets.WriteSetRecord();
  const QByteArray before = testsupport::readAll(recPath);
  ASSERT_EQ(before.size(), 508);
  // Clearing the process state also clears SiteId, so the "TLX" read back below can only come from
  // the untouched old file.
  st.process = {};
  st.process.NewestImageTime = 44000.0;
  st.process.ProcStage = -2;

  sets.WriteSetRecord();  // an interval button released, say
  EXPECT_EQ(testsupport::readAll(recPath), before);
  EXPECT_EQ(onDisk().ImageCount, 2);
  EXPECT_EQ(onDisk().SiteId, "TLX");

  // No record yet at all: an empty loop makes none either.
  QFile::remove(recPath);
  sets.WriteSetRecord();
  EXPECT_FALSE(QFileInfo::exists(recPath));
}

TEST_F(SetsFixture, AnEmptyLoopWritesARecordWithNoFramesOnlyAfterItsFramesWereDeleted) {
  use(1, 45000.0);
  use(2, 45000.5);
  sets.WriteSetRecord();
  ASSERT_EQ(onDisk().ImageCount, 2);

  // Every frame deleted: the old record must not bring them back at the next reload.
  st.process.TabUsed = {};
  st.process.ProcStage = 0;
  st.process.NewestImageTime = 44000.0;
  // Without this flag an empty loop is skipped; the write clears it again, as checked at the end.
  st.sets.RecordedFramesRemoved = true;
  sets.WriteSetRecord();
  const SetRecord r = onDisk();
  EXPECT_EQ(r.ImageCount, 0);
  EXPECT_EQ(r.TabUsed, app::FrameArray<Integer>{});
  EXPECT_EQ(r.ProcStage, 0);
  EXPECT_EQ(r.NewestTime, 44000.0);
  EXPECT_FALSE(st.sets.RecordedFramesRemoved);
}

TEST_F(SetsFixture, AFailedWriteKeepsTheOldRecordAndSaysSoInTheStatusBar) {
  use(1, 45000.0);
  sets.WriteSetRecord();
  const QByteArray before = testsupport::readAll(recPath);
  ASSERT_EQ(before.size(), 508);

  use(2, 45000.5);
  {
    // While this guard is in scope no file may grow past 100 bytes, so the 508-byte record cannot
    // be written; the block ends before the retry.
    testsupport::FileSizeLimit full(100);
    ASSERT_TRUE(full.ok());
    sets.WriteSetRecord();
  }
  EXPECT_EQ(testsupport::readAll(recPath), before);
  EXPECT_FALSE(sets.lastWriteError().isEmpty());
  EXPECT_TRUE(status().startsWith("The loop's record was not saved: ")) << status().toStdString();
  EXPECT_TRUE(status().contains(QDir::toNativeSeparators(recPath))) << status().toStdString();

  // The next write that succeeds takes its own message away.
  sets.WriteSetRecord();
  EXPECT_EQ(onDisk().ImageCount, 2);
  EXPECT_TRUE(sets.lastWriteError().isEmpty());
  EXPECT_EQ(status(), "");
}

TEST_F(SetsFixture, ASuccessLeavesAnotherMessageInTheStatusBar) {
  use(1, 45000.0);
  // With the folder renamed away, the write has no directory to go to and puts its own failure
  // message in the status bar.
  QDir(tmp.path()).rename("Loop Images", "gone");
  sets.WriteSetRecord();
  EXPECT_FALSE(status().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(recPath));

  // A message set by other code after the failure must survive the next successful write, which
  // removes only its own message.
  form.StatusBar1.Panels(app::PanelStatus).setText("Done");
  QDir(tmp.path()).rename("gone", "Loop Images");
  sets.WriteSetRecord();
  EXPECT_EQ(onDisk().ImageCount, 1);
  EXPECT_EQ(status(), "Done");
}

// The accessors read st.sets on each call, so changes to the shared state show at once.
TEST_F(SetsFixture, TheSetShownNowComesFromTheSharedState) {
  EXPECT_EQ(sets.CurrSetPath(), "");
  st.sets.CurrSetPath = "/data/Saved Image Sets/storm.sis";
  st.sets.CurrSetFile = "storm.sis";
  EXPECT_EQ(sets.CurrSetPath(), "/data/Saved Image Sets/storm.sis");
  EXPECT_EQ(sets.CurrSetFile(), "storm.sis");
}

}  // namespace sets
