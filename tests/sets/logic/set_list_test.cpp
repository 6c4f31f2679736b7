/*
 * Tests listing, sorting, renaming and deleting saved sets on the quick disk. Each test builds set
 * folders under a fresh temporary root through Make or raw Put calls, then runs the list or change
 * functions against it. Tree snapshots of the root are taken before and after, so a test can
 * demand that a refused or failed change leaves every byte as it was. Delete and rename are also
 * run through FailingFileSystem, which fails at a chosen step, to check what a part-done change
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <functional>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_record.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Put;
using setstest::Tree;

class SetListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tmp.file("Saved Image Sets");
    places = {tmp.path(), tmp.file("Loop Images"), root};
    QDir().mkpath(root);
    // The site name comes back with two trailing spaces, while the test expects "Site ZZZ", so the
    // list must trim what it is handed.
    names.siteName = [](const QString& id) {
      return id.isEmpty() ? QString() : "Site " + id + "  ";
    };
    names.viewName = [](const QString& code) { return code == "N0R" ? "Base Reflectivity" : ""; };
  }
  // Writes a record of `count` frames plus one frame file, Set1/file5.gif, holding the set's name.
  // Only the first 20 frames get a time, frame n lying n/24 after `first`, so a count above 20
  // yields a record the list calls damaged.
  void Make(const QString& name, int count, Date first, const QString& site = "ABC") {
    SetRecord r;
    r.ImageCount = static_cast<Integer>(count);
    r.SiteId = site;
    r.SiteUrl = "http://h/ridge/?product=n0r&site=" + site;
    for (int n = 1; n <= count && n <= 20; ++n) {
      r.TabUsed[n] = 1;
      r.TabTimes[n] = first + n / 24.0;
    }
    Put(root + "/" + name + "/" + name + ".sis", EncodeSetRecord(r));
    Put(root + "/" + name + "/Set1/file5.gif", name.toUtf8());
  }
  QStringList Names(const std::vector<SetRow>& rows) {
    QStringList out;
    for (const SetRow& r : rows) out << r.name;
    return out;
  }
  testsupport::TempDir tmp;
  ChangePlaces places;
  QString root;
  ListNames names;
  setstest::QuickDisk disk;
};

TEST_F(SetListTest, ThirtySetsWithADamagedOneListAndSortByEveryColumn) {
  // For i = 3 this gives count 3 % 20 + 1 = 4, site ZZZ because 3 % 3 == 0, and first 40000 + 21.
  for (int i = 0; i < 30; ++i)
    Make(QStringLiteral("set%1").arg(i, 2, 10, QChar('0')), i % 20 + 1, 40000 + (i * 7) % 30,
         i % 3 == 0 ? "ZZZ" : "AAA");
  Make("broken", 25, 40000);  // image count out of range
  // Listed but damaged. With "broken" that makes the 32 rows and 2 damaged rows counted below,
  // while notaset, whose record name differs from its folder, and the hidden work folder are not
  // listed at all.
  Put(root + "/short/short.sis", QByteArray(100, 0));
  Put(root + "/notaset/other.sis", QByteArray(508, 0));
  QDir().mkpath(root + "/.set01.saving");

  std::vector<SetRow> rows = ListSets(disk, root, root + "/set05", names);
  ASSERT_EQ(rows.size(), 32u);
  int damaged = 0, loaded = 0;
  for (const SetRow& r : rows) {
    damaged += r.damaged();
    loaded += r.loaded;
    if (r.loaded) {
      EXPECT_EQ(r.name, "set05");
    }
    if (r.name == "set03") {
      EXPECT_EQ(r.count, 4);
      EXPECT_EQ(r.site, "Site ZZZ");
      EXPECT_EQ(r.view, "Base Reflectivity");
      EXPECT_EQ(r.firstText.right(4), " UTC");
    }
  }
  EXPECT_EQ(damaged, 2);
  EXPECT_EQ(loaded, 1);

  for (SetColumn c : {SetColumn::Name, SetColumn::Site, SetColumn::View, SetColumn::Count,
                      SetColumn::First, SetColumn::Last}) {
    for (bool desc : {false, true}) {
      // c * 2 + desc gives each column and direction its own trace number.
      SCOPED_TRACE(static_cast<int>(c) * 2 + desc);
      SortSets(rows, c, desc);
      // For a descending sort the pair is read backwards, so one ascending check serves both
      // directions.
      for (std::size_t i = 1; i < rows.size(); ++i) {
        const SetRow& a = rows[desc ? i : i - 1];
        const SetRow& b = rows[desc ? i - 1 : i];
        switch (c) {
          case SetColumn::Name:
            EXPECT_LE(a.name.compare(b.name, Qt::CaseInsensitive), 0);
            break;
          case SetColumn::Site:
            EXPECT_LE(a.site.compare(b.site, Qt::CaseInsensitive), 0);
            break;
          case SetColumn::View:
            EXPECT_LE(a.view.compare(b.view, Qt::CaseInsensitive), 0);
            break;
          case SetColumn::Count:
            // Damaged rows carry count -1 and sort last, so pairs whose later row is damaged are
            // skipped.
            if (b.count >= 0) {
              EXPECT_TRUE(a.count >= 0 && a.count <= b.count);
            }
            break;
          case SetColumn::First:
            if (b.first > 0) {
              EXPECT_TRUE(a.first > 0 && a.first <= b.first);
            }
            break;
          case SetColumn::Last:
            if (b.last > 0) {
              EXPECT_TRUE(a.last > 0 && a.last <= b.last);
            }
            break;
        }
      }
    }
  }
  // "No." as a number: 9 before 10; damaged rows last.
  SortSets(rows, SetColumn::Count, false);
  // Counts run from 1 (i = 0 or 20) up to 20; the back row is a damaged one at -1.
  EXPECT_EQ(rows.front().count, 1);
  EXPECT_EQ(rows.back().count, -1);
}

// Every folder that holds its own record is listed: one the list cannot show is damaged, with
// the reason in the user's words. One whose record decodes is a damaged set, and can be deleted
// from the list; one whose record is no set record is no set, and no delete takes it.
TEST_F(SetListTest, AFolderWithItsRecordIsListedDamagedWhenTheRecordCannotBeShown) {
  // Builds a valid two-frame record, then lets `spoil` break one field of it.
  auto record = [](const std::function<void(SetRecord&)>& spoil) {
    SetRecord r;
    r.ImageCount = 2;
    r.SiteId = "ABC";
    r.SiteUrl = "http://h/ridge/?product=N0R&site=ABC";
    r.TabUsed[1] = r.TabUsed[2] = 1;
    r.TabTimes[1] = r.TabTimes[2] = 40000;
    spoil(r);
    return EncodeSetRecord(r);
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
    bool aSet;  // a delete takes it
  };
  const Case cases[] = {
      {"noproduct", record([](SetRecord& r) { r.SiteUrl = "http://h/ridge/?site=ABC"; }),
       "Names No Radar Product", true},
      {"blankurl", record([](SetRecord& r) { r.SiteUrl.clear(); }), "Names No Radar Product", true},
      {"count", record([](SetRecord& r) { r.ImageCount = 21; }), "Image Count 21", true},
      {"short", QByteArray(507, 'x'), "Is Not A Set Record", false},
      {"text", QByteArray("8 bytes!"), "Is Not A Set Record", false},
  };
  for (const Case& c : cases) Put(root + "/" + c.name + "/" + c.name + ".sis", c.bytes);
  // What is no set stays byte for byte.
  auto kept = Tree(root);
  // Keeps only the two folders that are no set; the deletes below should remove everything else.
  std::erase_if(kept, [](const auto& entry) {
    return !entry.first.startsWith("short") && !entry.first.startsWith("text");
  });
  const auto rows = ListSets(disk, root, {}, names);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const SetRow& r) { return r.name == c.name; });
    ASSERT_NE(it, rows.end());
    EXPECT_TRUE(it->damaged());
    EXPECT_TRUE(it->damage.contains(c.says)) << it->damage.toStdString();
    // The reason is meant for the user, so record sizes, URL keys and internal wording must not
    // show.
    for (const char* internal : {"508", "product=", "Bytes Long", "Lacks"})
      EXPECT_FALSE(it->damage.contains(internal)) << it->damage.toStdString();
    // An empty answer means a delete may take the folder; otherwise the answer names the folder.
    const QString why = WhyNotASetToDelete(disk, it->dir);
    EXPECT_EQ(why.isEmpty(), c.aSet) << why.toStdString();
    if (!c.aSet) {
      EXPECT_TRUE(why.contains(QDir::toNativeSeparators(it->dir))) << why.toStdString();
      continue;
    }
    const auto deleted = DeleteSet(disk, places, it->dir);
    ASSERT_TRUE(deleted) << deleted.error().toStdString();
    EXPECT_TRUE(*deleted);
  }
  EXPECT_EQ(Tree(root), kept);
}

TEST_F(SetListTest, RenameMovesFolderThenRecordAndRefusesTakenOrBadNames) {
  Make("Alpha", 2, 40000);
  Make("Beta", 2, 40000);
  auto renamed = RenameSet(disk, places, root, root + "/Alpha", "Gamma");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(*renamed, root + "/Gamma");
  EXPECT_TRUE(QFile::exists(root + "/Gamma/Gamma.sis"));
  EXPECT_FALSE(QDir(root + "/Alpha").exists());

  const auto before = Tree(root);
  // Both a name already taken and the set's own name are refused as an existing folder.
  EXPECT_TRUE(RenameSet(disk, places, root, root + "/Gamma", "Beta").error().contains("(dir)"));
  EXPECT_TRUE(RenameSet(disk, places, root, root + "/Gamma", "Gamma").error().contains("(dir)"));
  // Parent traversal, a hidden name, a path separator and an empty name are each refused.
  for (const QString bad : {"../x", ".x", "a/b", ""})
    EXPECT_FALSE(RenameSet(disk, places, root, root + "/Gamma", bad));
  EXPECT_EQ(Tree(root), before);

  // Failing at the first or the second step must both leave the tree as before, so neither the
  // folder nor the record is left renamed alone.
  for (int failAt = 1; failAt <= 2; ++failAt) {
    FailingFileSystem failing(disk, failAt);
    EXPECT_FALSE(RenameSet(failing, places, root, root + "/Gamma", "Delta"));
    EXPECT_EQ(Tree(root), before);  // no orphan: old name and record both kept
  }
}

TEST_F(SetListTest, ADeleteFailingAtAnyStepLeavesTheSetWholeOrUnlistedAndSaysWhere) {
  // Raises the failing step each round until a delete runs without reaching it, so every step gets
  // its failure tried once.
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    Make("Storm", 3, 40000);
    const auto whole = Tree(root + "/Storm");
    FailingFileSystem failing(disk, failAt);
    const auto deleted = DeleteSet(failing, places, root + "/Storm");
    // Three outcomes are allowed: fully deleted, untouched with the record still there, or record
    // gone with an error saying what remains.
    if (deleted) {
      EXPECT_TRUE(*deleted);
      EXPECT_FALSE(QDir(root + "/Storm").exists());
    } else if (QFile::exists(root + "/Storm/Storm.sis")) {
      EXPECT_EQ(Tree(root + "/Storm"), whole);
    } else {
      EXPECT_TRUE(deleted.error().contains("What Remains")) << deleted.error().toStdString();
    }
    // Never half a set in the list: the record goes first.
    const auto rows = ListSets(disk, root, {}, names);
    EXPECT_EQ(rows.size(), QFile::exists(root + "/Storm/Storm.sis") ? 1u : 0u);
    // Clears the root, hidden work folders included, so the next round starts from a fresh set.
    for (const QString& n : QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
      RemoveTree(disk, root + "/" + n).ok();
    if (!failing.failed()) break;
  }
}

// The user's own files in a set's folder are no part of the set: a delete keeps them, and the
// folder that holds them.
TEST_F(SetListTest, ADeleteKeepsFilesThatAreNotTheSets) {
  Make("Storm", 2, 40000);
  Put(root + "/Storm/notes.txt", "mine");
  Put(root + "/Storm/Set1/sketch.png", "mine too");
  const auto deleted = DeleteSet(disk, places, root + "/Storm");
  ASSERT_TRUE(deleted) << deleted.error().toStdString();
  // The delete succeeds but returns false, since the folder stays to hold the user's files.
  EXPECT_FALSE(*deleted);
  std::map<QString, QByteArray> kept{
      {"notes.txt", "mine"}, {"Set1", "<dir>"}, {"Set1/sketch.png", "mine too"}};
  EXPECT_EQ(Tree(root + "/Storm"), kept);
  EXPECT_TRUE(ListSets(disk, root, {}, names).empty());
}

}  // namespace
}  // namespace sets
