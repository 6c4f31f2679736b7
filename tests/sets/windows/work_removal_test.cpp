#include "sets/windows/work_removal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "sets/logic/set_journal.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::PutLoop;
using setstest::Tree;

// The quick disk, on which change number `holdAt` waits, once made, until open() is called.
class HoldingDisk : public setstest::SteppedDisk {
 public:
  explicit HoldingDisk(int holdAt) : holdAt_(holdAt) {}
  int changes() {
    const std::lock_guard lock(mutex_);
    return changes_;
  }
  // Waits until the held change is reached; false when it never is (a guard against a hang).
  bool WaitHeld() {
    std::unique_lock lock(mutex_);
    return moved_.wait_for(lock, std::chrono::seconds(60), [this] { return changes_ >= holdAt_; });
  }
  void open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    moved_.notify_all();
  }

 private:
  void step() override {
    std::unique_lock lock(mutex_);
    ++changes_;
    moved_.notify_all();
    if (changes_ == holdAt_) moved_.wait(lock, [this] { return open_; });
  }
  const int holdAt_;
  std::mutex mutex_;
  std::condition_variable moved_;
  int changes_ = 0;
  bool open_ = false;
};

// The program closes while the removal's thread removes an old copy: the removal takes no step
// after the one under way, its clean-up journal stays, and the next start finishes it.
TEST(WorkRemoval, AStopDuringARemovalLeavesTheRestWithItsJournalToTheNextStart) {
  testsupport::TempDir tmp;
  const QString root = tmp.file("Saved Image Sets"), store = tmp.file("Loop Images");
  const QString journals = tmp.file("data");
  QDir().mkpath(journals);
  const QByteArray record = EncodeSetRecord(setstest::LoopRecord(4));
  PutLoop(root + "/alpha", "OLD", 4, "alpha.sis", record);
  PutLoop(store, "NEW", 4, CurrSetRecName(), record);
  const SaveContent content = setstest::ContentOf(store, root, journals, record);
  setstest::QuickDisk disk;
  ASSERT_TRUE(SaveSet(disk, {root, "alpha", "alpha.sis", true}, content));
  const auto saved = Tree(root + "/alpha");
  const QStringList cleanUps = JournalFiles(disk, journals, JournalStage::CleanUp);
  ASSERT_EQ(cleanUps.size(), 1);

  HoldingDisk holding(3);
  auto removal = std::make_unique<WorkRemoval>();
  removal->Remove(holding, {journals, store, root}, cleanUps);
  ASSERT_TRUE(holding.WaitHeld());
  removal->Stop();
  holding.open();
  removal.reset();
  EXPECT_EQ(holding.changes(), 3);
  EXPECT_TRUE(QFileInfo(root + "/.alpha.old").isDir());
  EXPECT_EQ(JournalFiles(disk, journals, JournalStage::CleanUp), cleanUps);

  const SetRecovery recovery = RecoverSetChanges(disk, journals, store, root);
  EXPECT_TRUE(recovery.message.isEmpty()) << recovery.message.toStdString();
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"alpha"});
  EXPECT_EQ(Tree(root + "/alpha"), saved);
  EXPECT_TRUE(QDir(journals).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace sets
