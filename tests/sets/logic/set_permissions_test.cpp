// Folders the user may not read or change: in a saved set, the sets folder, the working store
// and the data folder where the journals go. Each step runs as an ordinary user whoever runs the
// tests (folder permissions do not bind root), and the disk is read back after it: a change
// either refuses before its first step, naming the folder and the system's reason, and leaves
// every file as it was, or is carried out whole.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <map>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "sets/logic/frame_pack.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/record_faults.h"
#include "sets/set_tree.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using FileTree = std::map<QString, QByteArray>;

enum class Step { Delete, SaveOver, Open, Pack, Rename };

const char* NameOf(Step step) {
  switch (step) {
    case Step::Delete:
      return "delete";
    case Step::SaveOver:
      return "save over";
    case Step::Open:
      return "open";
    case Step::Pack:
      return "delete and pack";
    case Step::Rename:
      return "rename";
  }
  return "";
}

// The folders of a user's data: the journals' folder, the working store holding a loop of two
// frames ("cur"), and the sets folder holding "Storm", a set of three ("old"), all the ordinary
// user's.
struct UserData {
  testsupport::TempDir tmp;
  QString data = tmp.file("data");
  QString store = data + "/Loop Images";
  QString root = data + "/Saved Image Sets";
  QString set = root + "/Storm";
  QByteArray loop = EncodeSetRecord(setstest::LoopRecord(2));
  QByteArray packed = EncodeSetRecord(setstest::LoopRecord(1));

  UserData() {
    QDir().mkpath(root);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/Set" + QString::number(n));
    setstest::PutLoop(store, "cur", 2, CurrSetRecName(), loop);
    setstest::PutLoop(set, "old", 3, "Storm.sis", EncodeSetRecord(setstest::LoopRecord(3)));
    EXPECT_TRUE(testsupport::GiveToOrdinaryUser(tmp.path()));
  }

  // The step, as the user takes it: "" when it was carried out, else why not.
  QString Carry(SetFileSystem& disk, Step step) const {
    const ChangePlaces places{data, store, root};
    switch (step) {
      case Step::Delete: {
        const auto deleted = DeleteSet(disk, places, set);
        return deleted ? QString() : deleted.error();
      }
      case Step::SaveOver: {
        const auto place = ResolveSavePlace(disk, root + "/Storm.sis", "Storm.sis");
        if (!place) return place.error();
        const auto saved = SaveSet(disk, *place, setstest::ContentOf(store, root, data, loop));
        return saved ? QString() : saved.error();
      }
      case Step::Open: {
        const auto opened = OpenSet(disk, set + "/Storm.sis", store, data, setstest::KnownSite);
        return opened ? QString() : opened.error();
      }
      case Step::Pack: {  // frame 1 goes, frame 2 moves down
        app::FrameArray<Integer> used, ticked;
        used[1] = used[2] = 1;
        ticked[1] = 1;
        const auto done = CarryOutPack(disk, store, PlanPack(used, ticked), packed, data);
        return done ? QString() : done.error();
      }
      case Step::Rename: {
        const auto renamed = RenameSet(disk, places, root, set, "Calm");
        return renamed ? QString() : renamed.error();
      }
    }
    return QStringLiteral("no such step");
  }

  // The save over "Storm", then the frame folder "Set2" of the old copy it leaves aside set to
  // `mode` before that copy goes: "" when both were done, else why not.
  QByteArray SaveOverThenSetOldFrames(SetFileSystem& disk, mode_t mode) const {
    if (const QString refused = Carry(disk, Step::SaveOver); !refused.isEmpty())
      return refused.toUtf8();
    if (::chmod(QFile::encodeName(root + "/.Storm.old/Set2").constData(), mode) != 0)
      return "no chmod";
    return {};
  }

  // Sets `part` to `mode` and carries the step out, both as the ordinary user, then the work
  // folders of the finished change go as they would a moment later. The mode is put back after.
  // Answers "done" or the refusal.
  QString Run(Step step, const QString& part, mode_t mode) const {
    const QByteArray path = QFile::encodeName(part);
    const QByteArray answer = testsupport::AsOrdinaryUser([&]() -> QByteArray {
      if (::chmod(path.constData(), mode) != 0) return "chmod failed";
      setstest::QuickDisk disk;
      const QString refused = Carry(disk, step);
      if (!refused.isEmpty()) return refused.toUtf8();
      RemoveFinishedWork(disk, data, store, root);
      return "done";
    });
    // Wherever the step moved it to, the part may be read and changed again.
    EXPECT_EQ(::nftw(QFile::encodeName(data).constData(), OpenAgain, 16, FTW_PHYS), 0);
    return QString::fromUtf8(answer);
  }

  static int OpenAgain(const char* path, const struct stat* st, int, struct FTW*) {
    if (S_ISDIR(st->st_mode)) return ::chmod(path, 0755);
    if (S_ISREG(st->st_mode)) return ::chmod(path, 0644);
    return 0;
  }

  // Everything below the data folder; the folder's own path, where a file names it, stands as
  // "<data>".
  FileTree All() const {
    FileTree tree = setstest::Tree(data);
    for (auto& [rel, bytes] : tree) bytes.replace(QFile::encodeName(data), "<data>");
    return tree;
  }
};

struct Row {
  Step step;
  const char* part;  // relative to the data folder
  mode_t mode;
  bool refused;  // else carried out whole
  std::vector<const char*> says;
};

// A refusal names the folder and the system's reason; nothing is changed and no journal or work
// folder is left. A step carried out leaves the disk as it does where nothing is read-only.
void Check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 with \"%2\" at %3")
                     .arg(QLatin1String(NameOf(row.step)), QLatin1String(row.part))
                     .arg(row.mode, 3, 8, QLatin1Char('0'))
                     .toStdString());
    const UserData u;
    const FileTree before = u.All();
    const QString answer = u.Run(row.step, u.data + "/" + row.part, row.mode);
    const FileTree after = u.All();
    for (const char* word : row.says)
      EXPECT_TRUE(answer.contains(QLatin1String(word))) << word << " in: " << answer.toStdString();
    if (row.refused) {
      EXPECT_TRUE(answer.contains("Permission denied")) << answer.toStdString();
      EXPECT_EQ(after, before) << answer.toStdString();
      continue;
    }
    ASSERT_EQ(answer, "done");
    const UserData expected;  // the same step where nothing is read-only
    setstest::QuickDisk disk;
    ASSERT_EQ(expected.Carry(disk, row.step), QString());
    RemoveFinishedWork(disk, expected.data, expected.store, expected.root);
    const FileTree want = expected.All();
    EXPECT_EQ(after, want);
  }
}

// The steps run as the ordinary user, never as root, and a child that does not end with its
// answer fails the case.
TEST(SetPermissions, TheStepsRunAsAnOrdinaryUserWhoseEndIsChecked) {
  const QByteArray ids = testsupport::AsOrdinaryUser(
      [] { return QByteArray::number(::geteuid()) + ' ' + QByteArray::number(::getegid()); });
  const testsupport::OrdinaryUser user = testsupport::TheOrdinaryUser();
  EXPECT_EQ(ids, QByteArray::number(user.uid) + ' ' + QByteArray::number(user.gid));
  EXPECT_NE(user.uid, 0u);
  // The test's scratch home is the user's to write in, as the program writes its data there.
  const QString data = QFile::decodeName(qgetenv("XDG_DATA_HOME")) + "/Cumulor-as-user";
  const QByteArray wrote = testsupport::AsOrdinaryUser([&] {
    QFile note(data + "/note.txt");
    if (QDir().mkpath(data) && note.open(QIODevice::WriteOnly) && note.write("written") == 7)
      return QByteArray();
    return note.errorString().toUtf8();
  });
  EXPECT_EQ(wrote, "");
  EXPECT_EQ(testsupport::readAll(data + "/note.txt"), "written");
  QDir(data).removeRecursively();
  EXPECT_NONFATAL_FAILURE(testsupport::AsOrdinaryUser([] {
                            ::raise(SIGKILL);
                            return QByteArray();
                          }),
                          "killed by signal 9");
  EXPECT_NONFATAL_FAILURE(testsupport::AsOrdinaryUser([]() -> QByteArray { ::_exit(23); }),
                          "ended with status 23");
}

TEST(SetPermissions, ADeleteThatCannotRemoveEveryFileRemovesNone) {
  Check({
      {Step::Delete,
       "Saved Image Sets/Storm/Set2",
       0,
       true,
       {"Storm/Set2", "Cannot Be Read", "The Set Is Whole"}},
      {Step::Delete,
       "Saved Image Sets/Storm/Set2",
       0555,
       true,
       {"Storm/Set2", "Cannot Be Changed", "The Set Is Whole"}},
      {Step::Delete, "Saved Image Sets/Storm", 0555, true, {"Storm", "The Set Is Whole"}},
      {Step::Delete,
       "Saved Image Sets/Storm",
       0,
       true,
       {"Storm", "Cannot Be Read", "The Set Is Whole"}},
      {Step::Delete, "Saved Image Sets", 0555, true, {"Saved Image Sets", "The Set Is Whole"}},
      // No journal can be written: the set goes aside in one rename all the same.
      {Step::Delete, "", 0555, false, {}},
      {Step::Delete, "Loop Images", 0555, false, {}},
  });
}

TEST(SetPermissions, ASaveOverASetWithReadOnlyPartsIsRefusedAndLeavesNoOldCopy) {
  Check({
      {Step::SaveOver,
       "Saved Image Sets/Storm/Set2",
       0555,
       true,
       {"Storm/Set2", "Cannot Be Changed", "Nothing Was Changed"}},
      {Step::SaveOver,
       "Saved Image Sets/Storm",
       0555,
       true,
       {"Storm", "Cannot Be Changed", "Nothing Was Changed"}},
      {Step::SaveOver, "Saved Image Sets", 0555, true, {"Saved Image Sets"}},
      {Step::SaveOver, "", 0555, true, {}},
      // A set that may not be changed may still be read: its loop is the user's.
      {Step::SaveOver, "Loop Images", 0555, false, {}},
  });
}

// An unreadable folder may hold anything: it is named as such, never taken for files that are no
// part of a set, and nothing is read through it.
TEST(SetPermissions, AFolderThatCannotBeReadIsNamedAsSuch) {
  Check({
      {Step::SaveOver, "Saved Image Sets/Storm/Set2", 0, true, {"Storm/Set2", "Cannot Be Read"}},
      {Step::SaveOver, "Saved Image Sets/Storm", 0, true, {"Storm", "Cannot Be Read"}},
      // A loop whose frame cannot be read is no loop to save: its frame would be lost.
      {Step::SaveOver, "Loop Images/Set1", 0, true, {"Set1", "Cannot Be Read"}},
  });
  const UserData u;
  const QByteArray answer = testsupport::AsOrdinaryUser([&] {
    ::chmod(QFile::encodeName(u.set + "/Set2").constData(), 0);
    const auto place = ResolveSavePlace(setstest::QuickDisk(), u.root + "/Storm.sis", "Storm.sis");
    return place ? CheckSavePlace(setstest::QuickDisk(), *place,
                                  setstest::ContentOf(u.store, u.root, u.data, u.loop))
                       .error()
                       .toUtf8()
                 : place.error().toUtf8();
  });
  ASSERT_EQ(::chmod(QFile::encodeName(u.set + "/Set2").constData(), 0755), 0);
  EXPECT_FALSE(answer.contains("Not Part Of A Set")) << answer.toStdString();
  EXPECT_TRUE(answer.contains("Permission denied")) << answer.toStdString();
}

// The old copy of a saved set goes after the save, a moment later or at the next start. Where
// its folder was made read-only meanwhile, the next start names it once and leaves it to the
// user, instead of trying again at every start without a word.
TEST(SetPermissions, AnOldCopyThatCannotBeRemovedIsNamedOnceAndLeftToTheUser) {
  const UserData u;
  const QString old = u.root + "/.Storm.old";
  const QByteArray said = testsupport::AsOrdinaryUser([&] {
    setstest::QuickDisk disk;
    if (const QByteArray failed = u.SaveOverThenSetOldFrames(disk, 0555); !failed.isEmpty())
      return failed;
    QStringList starts;
    for (int start = 0; start < 2; ++start)
      starts << RecoverSetChanges(disk, u.data, u.store, u.root).message;
    return starts.join("\n--\n").toUtf8();
  });
  const QStringList starts = QString::fromUtf8(said).split("\n--\n");
  ASSERT_EQ(starts.size(), 2) << said.toStdString();
  EXPECT_TRUE(starts[0].contains(QDir::toNativeSeparators(old))) << starts[0].toStdString();
  EXPECT_TRUE(starts[0].contains(QDir::toNativeSeparators(old + "/Set2")));
  EXPECT_TRUE(starts[0].contains("Permission denied"));
  EXPECT_EQ(starts[1], "") << "told once";
  EXPECT_TRUE(JournalFiles(setstest::QuickDisk(), u.data, JournalStage::CleanUp).isEmpty());
  EXPECT_TRUE(QFileInfo(old).isDir()) << "left to the user";
  EXPECT_EQ(setstest::Tree(u.set + "/Set1"), setstest::Tree(u.store + "/Set1")) << "the new set";
  EXPECT_EQ(testsupport::readAll(u.set + "/Storm.sis"), u.loop);

  // Once it may be changed again, a start takes it up.
  const QByteArray later = testsupport::AsOrdinaryUser([&] {
    ::chmod(QFile::encodeName(old + "/Set2").constData(), 0755);
    setstest::QuickDisk disk;
    return RecoverSetChanges(disk, u.data, u.store, u.root).message.toUtf8();
  });
  EXPECT_EQ(later, "");
  EXPECT_FALSE(QFileInfo::exists(old));
}

// An old copy whose frame folder cannot be read may hold anything: the start removes nothing of
// it, and names that folder as one it cannot read.
TEST(SetPermissions, AStartNamesAnOldCopysFolderThatCannotBeReadAsSuch) {
  const UserData u;
  const QString old = u.root + "/.Storm.old";
  const QByteArray said = testsupport::AsOrdinaryUser([&] {
    setstest::QuickDisk disk;
    if (const QByteArray failed = u.SaveOverThenSetOldFrames(disk, 0); !failed.isEmpty())
      return failed;
    return RecoverSetChanges(disk, u.data, u.store, u.root).message.toUtf8();
  });
  EXPECT_TRUE(said.contains(QFile::encodeName(QDir::toNativeSeparators(old + "/Set2"))))
      << said.toStdString();
  EXPECT_TRUE(said.contains("Cannot Be Read")) << said.toStdString();
  EXPECT_TRUE(said.contains("Permission denied")) << said.toStdString();
  EXPECT_FALSE(said.contains("Not Part Of A Set")) << said.toStdString();
  ASSERT_EQ(::chmod(QFile::encodeName(old + "/Set2").constData(), 0755), 0);
  EXPECT_EQ(testsupport::readAll(old + "/Set2/file5.gif"), "old-2-file5.gif")
      << "nothing of what it holds was touched";
}

TEST(SetPermissions, AnOpenOfASetThatCannotBeReadIsRefusedBeforeTheLoopChanges) {
  Check({
      {Step::Open, "Saved Image Sets/Storm/Set2", 0, true, {"Storm/Set2", "Cannot Be Read"}},
      {Step::Open, "Saved Image Sets/Storm/Set2", 0444, true, {"Storm/Set2", "Cannot Be Read"}},
      {Step::Open, "Saved Image Sets/Storm", 0, true, {"Storm", "Cannot Be Read"}},
      {Step::Open, "Saved Image Sets/Storm/Set2/file5.gif", 0, true, {"file5.gif"}},
      {Step::Open, "Loop Images/Set2", 0555, true, {"Set2"}},
      {Step::Open, "Loop Images", 0555, true, {"Loop Images"}},
      {Step::Open, "", 0555, true, {}},
      // A set on a drive that may not be written, as a copy from a disc is, opens.
      {Step::Open, "Saved Image Sets/Storm/Set2", 0555, false, {}},
      {Step::Open, "Saved Image Sets/Storm", 0555, false, {}},
  });
}

TEST(SetPermissions, APackOrARenameThatCannotChangeAFolderLeavesEverything) {
  Check({
      {Step::Pack, "Loop Images/Set1", 0555, true, {"Set1"}},
      {Step::Pack, "Loop Images/Set1", 0, true, {"Set1"}},
      // A frame that only moves down is renamed in the store: its own folder is not changed.
      {Step::Pack, "Loop Images/Set2", 0, false, {}},
      {Step::Pack, "Loop Images", 0555, true, {"Loop Images"}},
      {Step::Pack, "", 0555, true, {}},
      {Step::Rename, "Saved Image Sets", 0555, true, {"Saved Image Sets"}},
      {Step::Rename, "Saved Image Sets/Storm", 0555, true, {"Storm"}},
      {Step::Rename, "", 0555, true, {}},
      // The frames are not touched by a rename.
      {Step::Rename, "Saved Image Sets/Storm/Set2", 0, false, {}},
      {Step::Rename, "Saved Image Sets/Storm/Set2", 0555, false, {}},
  });
}

}  // namespace
}  // namespace sets
