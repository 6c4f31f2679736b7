// The start finishes every change the live step could have begun, damaged sets' among them, and a
// journal it truly cannot carry out holds back only the folders it names: beside it, a save that
// a kill interrupted is finished all the same.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_record.h"
#include "sets/set_tree.h"
#include "set_kill_harness.h"

namespace app {

namespace {

using setstest::KillingFileSystem;
using setstest::Put;
using Change = std::function<bool(sets::SetFileSystem&)>;

class SetKillRecoveryTest : public SetKillFixture {
 protected:
  static QByteArray Encoded(int frames) { return sets::EncodeSetRecord(Record(frames)); }

  // A loop of four frames, the set "Storm" (three frames), the set "Broken" with `record` (damaged
  // as the image-sets window lists it), and the user's folder "Photos" laid out like a set.
  void Lay(const QByteArray& record) {
    QDir(userDir()).removeRecursively();
    QDir(home()).removeRecursively();
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store() + QStringLiteral("/Set%1").arg(n));
    setstest::PutLoop(store(), "LOOP", 4, sets::CurrSetRecName(), Encoded(4));
    setstest::PutLoop(sets() + "/Storm", "STORM", 3, "Storm.sis", Encoded(3));
    setstest::PutLoop(sets() + "/Broken", "BROKEN", 2, "Broken.sis", record);
    setstest::PutLoop(home() + "/Photos", "PHOTOS", 1, "Photos.sis", Encoded(1));
  }
  QStringList Journals() const { return QDir(userDir()).entryList({"*.journal"}, QDir::Files); }
  bool Exists(const QString& rel) const { return QFileInfo::exists(sets() + "/" + rel); }

  // Kills `run` at the first of its steps that `reached` holds after; the disk is laid by `lay`
  // before each try. The step (from 1); 0 when no step did.
  static int KillWhere(const std::function<void()>& lay, const Change& run,
                       const std::function<bool()>& reached) {
    for (int at = 1; at < 200; ++at) {
      lay();
      if (!KilledIn(run, at, KillingFileSystem::At::Before)) return 0;
      if (reached()) return at;
    }
    return 0;
  }
  bool SaveOverStorm(sets::SetFileSystem& fs) const { return Save(fs, sets(), "Storm"); }
  // Lays the disk with a save over Storm killed between its renames: the old copy aside, the new
  // one not yet in place, and its journal. False when no kill left that.
  bool LayWithSaveKilledBetweenRenames(const QByteArray& record) {
    if (!killSave_)
      killSave_ = KillWhere(
          [&] { Lay(record); }, [this](sets::SetFileSystem& fs) { return SaveOverStorm(fs); },
          [this] { return Exists(".Storm.old") && Exists(".Storm.saving") && !Exists("Storm"); });
    if (!killSave_) return false;
    Lay(record);
    return KilledIn([this](sets::SetFileSystem& fs) { return SaveOverStorm(fs); }, killSave_,
                    KillingFileSystem::At::Before) &&
           Exists(".Storm.old") && Exists(".Storm.saving") && !Exists("Storm");
  }
  int killSave_ = 0;
  // The text of the messages the start showed since `shown`.
  QString Shown(std::size_t shown) const {
    QString text;
    for (std::size_t i = shown; i < messages_.calls().size(); ++i)
      text += messages_.calls()[i].text;
    return text;
  }
};

// A delete or a rename of a damaged set in the image-sets window, killed right after its journal
// reached the disk, beside a save over another set killed between its renames: the start
// finishes both, tells of no journal it could not carry out, and leaves none.
TEST_F(SetKillRecoveryTest, TheStartFinishesChangesOfDamagedSetsAndEveryOther) {
  sets::SetRecord noProduct = Record(2);
  noProduct.SiteUrl = QStringLiteral("http://h/ridge/?site=ABC");
  const QByteArray cutShort = Encoded(2).left(507);
  const sets::ChangePlaces places{userDir(), store(), sets()};
  const struct {
    const char* what;
    QByteArray record;
    bool rename;
  } rows[] = {
      {"delete of a set whose record lacks product=", sets::EncodeSetRecord(noProduct), false},
      {"delete of a set whose record is 507 bytes", cutShort, false},
      {"rename of a set whose record lacks product=", sets::EncodeSetRecord(noProduct), true},
      {"rename of a set whose record is 507 bytes", cutShort, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(LayWithSaveKilledBetweenRenames(row.record));
    const QByteArray loop = testsupport::readAll(store() + "/" + sets::CurrSetRecName());
    const Change change = [&](sets::SetFileSystem& fs) {
      if (row.rename) return sets::RenameSet(fs, places, sets(), sets() + "/Broken", "Gust").ok();
      return sets::DeleteSet(fs, places, sets() + "/Broken").ok();
    };
    ASSERT_TRUE(KillWhere([&] { ASSERT_TRUE(LayWithSaveKilledBetweenRenames(row.record)); }, change,
                          [&] { return Journals().size() == 2 && Exists("Broken"); }));
    const std::size_t shown = messages_.calls().size();
    StartAndClose();
    const Trees now = Read();
    // The save is finished: Storm is the loop saved.
    EXPECT_EQ(testsupport::readAll(sets() + "/Storm/Storm.sis"), loop);
    EXPECT_EQ(now.at("sets").count(".Storm.old"), 0u);
    EXPECT_EQ(now.at("sets").count(".Storm.saving"), 0u);
    // The damaged set's change is finished.
    EXPECT_FALSE(Exists("Broken"));
    EXPECT_FALSE(Exists(".Broken.deleting"));
    if (row.rename) {
      EXPECT_EQ(testsupport::readAll(sets() + "/Gust/Gust.sis"), row.record);
      EXPECT_EQ(testsupport::readAll(sets() + "/Gust/Set2/file5.gif"), "BROKEN-2-file5.gif");
    } else {
      EXPECT_FALSE(Exists("Gust"));
    }
    EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
    EXPECT_FALSE(Shown(shown).contains("Not Carried Out")) << Shown(shown).toStdString();
  }
}

// A journal the start truly cannot carry out (a rename of a folder outside the saved sets, as
// none of the program's renames is), beside a save over Storm killed between its renames: the
// save is finished, the folders the journal names stay byte for byte, the journal stays, and the
// user is told which journal and which folders.
TEST_F(SetKillRecoveryTest, AJournalNotCarriedOutHoldsBackOnlyItsOwnFolders) {
  ASSERT_TRUE(LayWithSaveKilledBetweenRenames(Encoded(2)));
  const QByteArray loop = testsupport::readAll(store() + "/" + sets::CurrSetRecName());
  const QString planted = userDir() + "/SetChange-abc.journal";
  Put(planted, QStringLiteral(R"({"kind":"rename","from":"%1","to":"%2","oldRecord":"Photos.sis",)"
                              R"("newRecord":"Mine.sis"})")
                   .arg(home() + "/Photos", home() + "/Mine")
                   .toUtf8());
  const auto photos = setstest::Tree(home());
  const std::size_t shown = messages_.calls().size();
  StartAndClose();
  EXPECT_EQ(testsupport::readAll(sets() + "/Storm/Storm.sis"), loop);
  EXPECT_FALSE(Exists(".Storm.old"));
  EXPECT_FALSE(Exists(".Storm.saving"));
  EXPECT_EQ(setstest::Tree(home()), photos);
  EXPECT_EQ(Journals(), QStringList{"SetChange-abc.journal"});
  const QString text = Shown(shown);
  EXPECT_TRUE(text.contains(planted)) << text.toStdString();
  EXPECT_TRUE(text.contains(home() + "/Photos")) << text.toStdString();
}

}  // namespace

}  // namespace app
