// What the sets' file steps tell the user when they fail: the system's reason, the folder meant,
// and a name that is too long said in words.
#include <gtest/gtest.h>

#include <QDir>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Put;

TEST(SetMessages, ANameTooLongForTheWorkFoldersIsRefusedInWords) {
  QString why;
  EXPECT_TRUE(IsValidSetName(QString(240, 'a'), &why));
  for (const QString& name : {QString(241, 'a'), QString(248, 'a'), QString(121, QChar(0xE9))}) {
    SCOPED_TRACE(name.size());
    EXPECT_FALSE(IsValidSetName(name, &why));
    EXPECT_TRUE(why.contains("Too Long")) << why.toStdString();
    EXPECT_TRUE(why.contains("240")) << why.toStdString();
  }
  // Through a save and a rename: the name is refused before any path is made of it.
  testsupport::TempDir tmp;
  DiskFileSystem disk;
  const QString name(248, 'b');
  const auto place = ResolveSavePlace(disk, tmp.path() + "/" + name + ".sis", name + ".sis");
  ASSERT_FALSE(place);
  EXPECT_TRUE(place.error().contains("Too Long")) << place.error().toStdString();
  Put(tmp.path() + "/Storm/Storm.sis", QByteArray(508, 0));
  const auto renamed =
      RenameSet(disk, {tmp.path(), {}, tmp.path()}, tmp.path(), tmp.path() + "/Storm", name);
  ASSERT_FALSE(renamed);
  EXPECT_TRUE(renamed.error().contains("Too Long")) << renamed.error().toStdString();
}

// The longest name works through every step that names a work folder after it.
TEST(SetMessages, TheLongestNameIsRenamedAndDeletedOnDisk) {
  testsupport::TempDir tmp;
  DiskFileSystem disk;
  const QString root = tmp.path();
  const QString name(240, 'c');
  Put(root + "/Storm/Storm.sis", EncodeSetRecord(SetRecord{}));
  Put(root + "/Storm/Set1/file5.gif", "frame");
  const ChangePlaces places{tmp.path(), {}, root};
  const auto renamed = RenameSet(disk, places, root, root + "/Storm", name);
  ASSERT_TRUE(renamed) << renamed.error().toStdString();
  EXPECT_TRUE(QFile::exists(root + "/" + name + "/" + name + ".sis"));
  // On a disk where no journal can be written the set goes aside under ".<name>.deleting".
  setstest::KillingFileSystem full(0, setstest::KillingFileSystem::At::Before,
                                   setstest::KillingFileSystem::Space::Full);
  const auto deleted = DeleteSet(full, places, *renamed);
  ASSERT_TRUE(deleted) << deleted.error().toStdString();
  EXPECT_TRUE(QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(SetMessages, AFolderThatCannotBeMadeOrRenamedSaysWhy) {
  testsupport::TempDir tmp;
  DiskFileSystem disk;
  const auto made = disk.makeDir(tmp.path() + "/missing/folder");
  ASSERT_FALSE(made);
  EXPECT_TRUE(made.error().contains("No such file or directory")) << made.error().toStdString();
  EXPECT_TRUE(made.error().contains(tmp.path() + "/missing/folder"));
  const auto renamed = disk.rename(tmp.path() + "/missing", tmp.path() + "/other");
  ASSERT_FALSE(renamed);
  EXPECT_TRUE(renamed.error().contains("No such file or directory"))
      << renamed.error().toStdString();
}

// The user's data folder holds the working store but is not the store: the message names the
// folder that would be replaced, and says what it holds.
TEST(SetMessages, ASaveOverTheFolderThatHoldsTheStoreNamesThatFolder) {
  testsupport::TempDir tmp;
  DiskFileSystem disk;
  const QString data = tmp.path() + "/Cumulor";
  QDir().mkpath(data + "/Loop Images/Set1");
  SaveContent content;
  content.storeDir = data + "/Loop Images";
  content.journalDir = data;
  const auto saved = SaveSet(disk, {tmp.path(), "Cumulor", "Cumulor.sis", false}, content);
  ASSERT_FALSE(saved);
  EXPECT_FALSE(saved.error().contains("Into The Working Image Store Itself"))
      << saved.error().toStdString();
  EXPECT_TRUE(saved.error().contains("\"" + data + "\"")) << saved.error().toStdString();
  EXPECT_TRUE(saved.error().contains("Holds The Working Image Store"))
      << saved.error().toStdString();
  const auto into = SaveSet(disk, {data + "/Loop Images", "Mine", "Mine.sis", false}, content);
  ASSERT_FALSE(into);
  EXPECT_TRUE(into.error().contains("Into The Working Image Store Itself"))
      << into.error().toStdString();
}

}  // namespace
}  // namespace sets
