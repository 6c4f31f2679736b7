#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"
#include "sets/record_faults.h"
#include "sets/set_tree.h"
#include "support/flush_spy.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Files;
using setstest::Put;
using setstest::Tree;

class SaveOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = tmp.file("Loop Images");
    root = tmp.file("Saved Image Sets");
    QDir().mkpath(root);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/Set" + QString::number(n));
  }

  // Fills the store with a loop of `frames` frames; every byte names the loop `tag`.
  SaveContent Loop(const QString& tag, int frames, bool withWarnings = true) {
    for (const QString& name : OverlayFileNames()) Put(store + "/" + name, (tag + name).toUtf8());
    SetRecord rec;
    rec.SiteUrl = "http://h/ridge/RadarImg/N0R/?product=N0R&site=" + tag;
    rec.SiteId = "ABC";
    rec.RefreshInterval = 5;
    rec.ProcStage = static_cast<Integer>(frames);
    for (int n = 1; n <= 20; ++n) {
      for (const QString& name : FrameFileNames()) QFile::remove(FramePath(n, name));
      if (n > frames) continue;
      for (const QString& name : FrameFileNames()) {
        if (!withWarnings && name == "file6.gif") continue;
        Put(FramePath(n, name), QStringLiteral("%1-%2-%3").arg(tag).arg(n).arg(name).toUtf8());
      }
      rec.TabUsed[n] = 1;
      rec.TabTimes[n] = 40000 + n;
    }
    rec.ImageCount = static_cast<Integer>(frames);
    SaveContent c;
    c.storeDir = store;
    c.journalDir = tmp.path();
    c.record = EncodeSetRecord(rec);
    c.tabUsed = rec.TabUsed;
    Put(store + "/CurrSetRec.sis", c.record);
    return c;
  }
  QString FramePath(int n, const QString& name) const {
    return store + "/Set" + QString::number(n) + "/" + name;
  }
  SavePlace Place(const QString& name) {
    auto place = ResolveSavePlace(disk, root + "/" + name + ".sis", name + ".sis");
    EXPECT_TRUE(place) << place.error().toStdString();
    return *place;
  }
  // What a saved set's folder must hold for the loop in the store now.
  std::map<QString, QByteArray> Expected(const QString& name, const SaveContent& c) {
    std::map<QString, QByteArray> t;
    for (auto& [rel, bytes] : Files(store)) {
      if (rel == "CurrSetRec.sis") continue;
      const int slash = rel.indexOf('/');
      if (slash > 0) {
        const int n = rel.mid(3, slash - 3).toInt();
        if (c.tabUsed[n] != 1) continue;
        t[rel.left(slash)] = "<dir>";
      }
      t[rel] = bytes;
    }
    t[name + ".sis"] = c.record;
    return t;
  }

  testsupport::TempDir tmp;
  QString store, root;
  setstest::QuickDisk disk;
};

TEST_F(SaveOpenTest, SaveOpenSaveAgainOpenAnotherKeepsEveryByte) {
  const SaveContent a = Loop("A", 3, /*withWarnings=*/false);
  ASSERT_TRUE(SaveSet(disk, Place("Alpha"), a));
  const auto alpha = Expected("Alpha", a);
  EXPECT_EQ(Tree(root + "/Alpha"), alpha);

  const SaveContent b = Loop("B", 5);
  ASSERT_TRUE(SaveSet(disk, Place("Beta"), b));
  const auto beta = Expected("Beta", b);
  const auto betaStore = Files(store);
  EXPECT_EQ(Tree(root + "/Beta"), beta);

  // Open the smaller set: nothing of the bigger loop stays in the store.
  auto opened = OpenSet(disk, root + "/Alpha/Alpha.sis", store, tmp.path(), setstest::KnownSite);
  ASSERT_TRUE(opened) << opened.error().toStdString();
  EXPECT_EQ(opened->ImageCount, 3);
  // The loop is that set now, and says so with its name.
  EXPECT_EQ(ReadLoopName(disk, store), LoopNameOfRecord(root + "/Alpha/Alpha.sis"));
  std::map<QString, QByteArray> want{
      {"CurrSetName.txt", EncodeLoopName(LoopNameOfRecord(root + "/Alpha/Alpha.sis"))}};
  for (auto& [rel, bytes] : alpha)
    if (bytes != "<dir>") want[rel == "Alpha.sis" ? "CurrSetRec.sis" : rel] = bytes;
  EXPECT_EQ(Files(store), want);

  // Save it again over itself, then open the other.
  ASSERT_TRUE(SaveSet(disk, Place("Alpha"), a));
  EXPECT_EQ(Tree(root + "/Alpha"), alpha);
  ASSERT_TRUE(OpenSet(disk, root + "/Beta/Beta.sis", store, tmp.path(), setstest::KnownSite));
  auto opened2 = Files(store);
  EXPECT_EQ(opened2["CurrSetName.txt"], EncodeLoopName(LoopNameOfRecord(root + "/Beta/Beta.sis")));
  opened2.erase("CurrSetName.txt");
  EXPECT_EQ(opened2, betaStore);
  EXPECT_EQ(Tree(root + "/Beta"), beta);
  // The old copy of Alpha and the loops the opens replaced wait aside, each with its clean-up
  // journal, for the removal after the change; then no work folder or journal stays anywhere.
  EXPECT_EQ(Tree(root + "/.Alpha.old"), alpha);
  EXPECT_EQ(Files(store + "/.previous")["CurrSetRec.sis"], b.record);
  EXPECT_EQ(Files(store + "/.previous-2")["CurrSetRec.sis"], a.record);
  EXPECT_EQ(QDir(tmp.path()).entryList({"SetCleanUp-*.journal"}, QDir::Files).size(), 3);
  RemoveFinishedWork(disk, tmp.path());
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Alpha", "Beta"}));
  EXPECT_EQ(QDir(store).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 20);
  EXPECT_TRUE(QDir(tmp.path()).entryList({"*.journal"}, QDir::Files).isEmpty());
}

// The removal after a change waits while another change's own journal lies beside: that change
// is finished first, at the next start, and the removal with it.
TEST_F(SaveOpenTest, WorkFoldersWaitForAnUnfinishedChange) {
  const SaveContent a = Loop("A", 3);
  ASSERT_TRUE(SaveSet(disk, Place("Alpha"), a));
  ASSERT_TRUE(SaveSet(disk, Place("Alpha"), a));
  const auto alpha = Tree(root + "/Alpha");
  ASSERT_TRUE(QFileInfo(root + "/.Alpha.old").isDir());
  Put(tmp.path() + "/SetChange-1.journal", "{\"kind\":\"of a later version\"}");
  RemoveFinishedWork(disk, tmp.path());
  EXPECT_EQ(Tree(root + "/.Alpha.old"), alpha);
  RecoverSetChanges(disk, tmp.path(), store, root);
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Alpha"}));
  EXPECT_EQ(Tree(root + "/Alpha"), alpha);
  EXPECT_TRUE(QDir(tmp.path()).entryList({"*.journal"}, QDir::Files).isEmpty());
}

// Before a saved set goes live, its own files and folders are on the disk, each of them, and
// nothing else is flushed: not the whole file system, whose other writes are none of the save's
// business.
TEST_F(SaveOpenTest, ASaveFlushesTheSetsOwnFilesAndFoldersOnly) {
  const SaveContent c = Loop("A", 4);
  Put(tmp.file("elsewhere.bin"), "another program's file");
  DiskFileSystem realDisk;
  testsupport::FlushSpy spy;
  ASSERT_TRUE(SaveSet(realDisk, Place("Storm"), c));
  EXPECT_EQ(spy.wholeFileSystems(), 0);
  // Flushed under the staging folder's name, which the set's folder had until it went live;
  // before the first step, the save's journal and the folder that names it; after the renames,
  // the set's folder and the folder that holds it.
  QStringList flushed;
  for (const QString& path : spy.paths()) {
    if (path == c.journalDir) {
      flushed << QStringLiteral("<journal folder>");
      continue;
    }
    if (path == root) {
      flushed << QStringLiteral("<sets folder>");
      continue;
    }
    if (QFileInfo(path).fileName().startsWith("SetChange-")) {
      flushed << QStringLiteral("<journal>");
      continue;
    }
    const QString rel = QDir(root).relativeFilePath(path);
    const int slash = rel.indexOf('/');
    flushed << (slash < 0 ? QStringLiteral("<set>") : rel.mid(slash + 1));
  }
  QStringList wanted = {QStringLiteral("<set>"), QStringLiteral("<journal>"),
                        QStringLiteral("<journal folder>"), QStringLiteral("<sets folder>")};
  for (const auto& [rel, bytes] : Expected("Storm", c)) wanted << rel;
  flushed.removeDuplicates();
  flushed.sort();
  wanted.sort();
  EXPECT_EQ(flushed, wanted);
  EXPECT_EQ(Tree(root + "/Storm"), Expected("Storm", c));
}

TEST_F(SaveOpenTest, SavingOverABiggerSetDropsItsSurplusFrames) {
  ASSERT_TRUE(SaveSet(disk, Place("Storm"), Loop("A", 6)));
  const SaveContent small = Loop("B", 2);
  ASSERT_TRUE(SaveSet(disk, Place("Storm"), small));
  EXPECT_EQ(Tree(root + "/Storm"), Expected("Storm", small));
}

// A path names the set in the folder it names: a set's own record in its own folder names that
// set, any other path "<folder>/<name>.sis" the set "<folder>/<name>", whatever file lies there.
TEST_F(SaveOpenTest, APathNamesTheSetInTheFolderItNames) {
  ASSERT_TRUE(SaveSet(disk, Place("Storm"), Loop("A", 2)));
  const QString home = tmp.file("home");
  Put(home + "/keep/old/Storm.sis", testsupport::readAll(root + "/Storm/Storm.sis"));
  Put(home + "/report.sis", "my report");
  Put(home + "/Storm/Storm.SIS", testsupport::readAll(root + "/Storm/Storm.sis"));
  struct Case {
    QString path, file;
    QString setDir;  // empty: refused
    bool exists;
  };
  const Case cases[] = {
      {root + "/Storm/Storm.sis", "Storm.sis", root + "/Storm", true},
      {root + "/Storm.sis", "Storm.sis", root + "/Storm", false},
      {home + "/Storm/Storm.SIS", "Storm.SIS", home + "/Storm", true},
      {home + "/keep/old/Storm.sis", "Storm.sis", home + "/keep/old/Storm", false},
      {home + "/report.sis", "report.sis", home + "/report", false},
      {home + "/new.sis", "new.sis", home + "/new", false},
      // A path that names another set than its record's file name.
      {root + "/Old.sis", "Storm.sis", {}, false},
      {home + "/keep/old.sis", "Storm.sis", {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE((k.path + " " + k.file).toStdString());
    const auto place = ResolveSavePlace(disk, k.path, k.file);
    if (k.setDir.isEmpty()) {
      ASSERT_FALSE(place);
      EXPECT_TRUE(place.error().contains("Does Not Name The Set")) << place.error().toStdString();
      continue;
    }
    ASSERT_TRUE(place) << place.error().toStdString();
    EXPECT_EQ(place->setDir(), k.setDir);
    EXPECT_EQ(place->exists, k.exists);
    EXPECT_EQ(SetDirOfPath(disk, k.path), k.setDir);
  }
}

TEST_F(SaveOpenTest, RefusesNamesAndPlacesOutsideASetFolder) {
  const SaveContent c = Loop("A", 2);
  const auto before = Tree(tmp.path());
  for (const QString name : {"..", ".hidden", "a/b", "", "  "}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(ResolveSavePlace(disk, root + "/" + name + ".sis", name + ".sis"));
    SavePlace p;
    p.parent = root;
    p.name = name;
    p.recordFile = name + ".sis";
    EXPECT_FALSE(SaveSet(disk, p, c));
  }
  // The working store itself, and a folder inside it.
  for (const auto& [parent, name] :
       {std::pair{tmp.path(), QString("Loop Images")}, std::pair{store, QString("Set3")},
        std::pair{tmp.path() + "/Loop Images/../", QString("Loop Images")}}) {
    SavePlace p;
    p.parent = parent;
    p.name = name;
    p.recordFile = name + ".sis";
    const auto saved = SaveSet(disk, p, c);
    EXPECT_FALSE(saved);
  }
  EXPECT_EQ(Tree(tmp.path()), before);
}

// A save replaces only a folder that holds that set and nothing else: the user's folders, the
// sets folder and a file of that name stay as they are, and the answer names the folder.
TEST_F(SaveOpenTest, SaveAsOntoAFolderThatIsNotTheSetKeepsIt) {
  ASSERT_TRUE(SaveSet(disk, Place("Other"), Loop("O", 2)));
  const SaveContent c = Loop("A", 3);
  const QString home = tmp.file("home");
  Put(home + "/mydocs/letter.odt", "dear");
  Put(home + "/mydocs/photos/cat.jpg", "meow");
  Put(home + "/plain", "a file");
  Put(home + "/extra/extra.sis", c.record);
  Put(home + "/extra/Set3/file5.gif", "frame");
  Put(home + "/extra/Set3/notes.txt", "mine");
  Put(home + "/foreignrecord/Storm.sis", c.record);
  struct Case {
    QString parent, name, names;  // names: the folder the message must name
  };
  const Case cases[] = {
      {home, "mydocs", home + "/mydocs"},     {home, "plain", home + "/plain"},
      {home, "extra", home + "/extra"},       {home, "foreignrecord", home + "/foreignrecord"},
      {tmp.path(), "Saved Image Sets", root},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name.toStdString());
    const auto before = Tree(tmp.path());
    SavePlace p;
    p.parent = k.parent;
    p.name = k.name;
    p.recordFile = k.name + ".sis";
    SaveContent content = c;
    content.setsRoot = root;
    const auto saved = SaveSet(disk, p, content);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains(QDir::toNativeSeparators(k.names)))
        << saved.error().toStdString();
    EXPECT_EQ(Tree(tmp.path()), before);
  }
  // An empty folder holds nothing to lose, and a set is replaced by its new copy.
  QDir().mkpath(home + "/empty");
  SavePlace empty{home, "empty", "empty.sis"};
  ASSERT_TRUE(SaveSet(disk, empty, c));
  EXPECT_EQ(Tree(home + "/empty"), Expected("empty", c));
  ASSERT_TRUE(SaveSet(disk, Place("Other"), c));
  EXPECT_EQ(Tree(root + "/Other"), Expected("Other", c));
}

TEST_F(SaveOpenTest, OpenRefusesAMissingOrDamagedRecordAndLeavesTheStore) {
  Loop("A", 4);
  const auto before = Tree(store);
  EXPECT_FALSE(OpenSet(disk, root + "/None/None.sis", store, tmp.path(), setstest::KnownSite));
  Put(root + "/Bad/Bad.sis", QByteArray(100, 'x'));
  EXPECT_FALSE(OpenSet(disk, root + "/Bad/Bad.sis", store, tmp.path(), setstest::KnownSite));
  EXPECT_FALSE(OpenSet(disk, store + "/CurrSetRec.sis", store, tmp.path(), setstest::KnownSite));
  EXPECT_EQ(Tree(store), before);
  EXPECT_FALSE(QFile::exists(root + "/None/None.sis"));
}

// Every change of a save fails once in turn: the set is the old one or the new one, whole.
TEST_F(SaveOpenTest, ASaveFailingAtAnyStepLeavesTheOldSetOrTheNew) {
  for (bool existing : {true, false}) {
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE(
          QStringLiteral("existing %1, failing change %2").arg(existing).arg(failAt).toStdString());
      RemoveTree(disk, root + "/Storm").ok();
      std::map<QString, QByteArray> old;
      if (existing) {
        const SaveContent first = Loop("OLD", 7);
        ASSERT_TRUE(SaveSet(disk, Place("Storm"), first));
        old = Tree(root + "/Storm");
      }
      const SaveContent next = Loop("NEW", 4);
      const auto fresh = Expected("Storm", next);
      FailingFileSystem failing(disk, failAt);
      const auto saved = SaveSet(failing, Place("Storm"), next);
      const auto now = Tree(root + "/Storm");
      if (saved) {
        EXPECT_EQ(now, fresh);
      } else {
        EXPECT_FALSE(saved.error().isEmpty());
        EXPECT_EQ(now, old);
      }
      // Nothing else is left in the sets folder (a failed clean-up of the old copy aside).
      const QStringList left =
          QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
      for (const QString& name : left)
        EXPECT_TRUE(name == "Storm" || (saved && name.startsWith(".Storm.old")))
            << name.toStdString();
      for (const QString& name : left)
        if (name != "Storm") RemoveTree(disk, root + "/" + name).ok();
      if (!failing.failed()) break;
    }
  }
}

// Every change of an open fails once in turn: the store holds the old loop or the new one.
TEST_F(SaveOpenTest, AnOpenFailingAtAnyStepLeavesTheOldLoopOrTheNew) {
  const SaveContent set = Loop("SET", 3);
  ASSERT_TRUE(SaveSet(disk, Place("Small"), set));
  const auto setFiles = Files(store);
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    Loop("LOOP", 9, /*withWarnings=*/false);
    const auto old = Files(store);
    FailingFileSystem failing(disk, failAt);
    const auto opened =
        OpenSet(failing, root + "/Small/Small.sis", store, tmp.path(), setstest::KnownSite);
    // What a failure in the clean-up leaves, the next start takes up.
    RecoverSetChanges(disk, tmp.path(), store, root);
    auto now = Files(store);
    if (opened) {
      EXPECT_EQ(now["CurrSetName.txt"],
                EncodeLoopName(LoopNameOfRecord(root + "/Small/Small.sis")));
      now.erase("CurrSetName.txt");
      EXPECT_EQ(now, setFiles);
    } else {
      EXPECT_EQ(now, old);
    }
    for (const QString& name :
         QDir(store).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
      EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
    QFile::remove(store + "/CurrSetName.txt");
    if (!failing.failed()) break;
  }
}

}  // namespace
}  // namespace sets
