// Sets that hold what is no file: pipes, devices, links and folders where another drive is
// mounted, each in the place of a set's file or folder, against the open, the delete and the save
// over such a set; and sets whose files or folders are swapped for a pipe or a link while an
// operation is under way. Nothing ever waits on a pipe, reads a device, goes through a link or
// removes a mounted drive's files; what is removed goes now (no message promises it for later),
// and the user's other sets stay byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"
#include "sets/bounded_child.h"
#include "sets/record_faults.h"
#include "sets/set_folders.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Put;
using setstest::Tree;

// What takes the place of a set's file or folder.
enum class Entry { Pipe, CharDevice, BlockDevice, Link, MountedFrame, MountedSet };

const char* NameOf(Entry e) {
  switch (e) {
    case Entry::Pipe:
      return "a pipe";
    case Entry::CharDevice:
      return "a character device";
    case Entry::BlockDevice:
      return "a block device";
    case Entry::Link:
      return "a link";
    case Entry::MountedFrame:
      return "a drive mounted on a frame folder";
    case Entry::MountedSet:
      return "a drive mounted on the set's folder";
  }
  return "";
}

class SetUnusualEntriesTest : public ::testing::Test, protected setstest::SetFolders {
 protected:
  void SetUp() override {
    Loop(store, "LOOP", 4, CurrSetRecName());
    Set(root, "Precious", 1);
    Put(home + "/notes.txt", "the user's notes");
  }
  void TearDown() override {
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
      ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
  }

  static void Loop(const QString& dir, const QString& tag, int frames, const QString& record) {
    setstest::PutLoop(dir, tag, frames, record, EncodeSetRecord(setstest::LoopRecord(frames)));
  }
  static void Set(const QString& parent, const QString& name, int frames) {
    Loop(parent + "/" + name, name.toUpper(), frames, name + ".sis");
  }

  // Mounts a small drive of its own at dir; false (and why) where the test may not mount.
  bool Mount(const QString& dir, QString* why) {
    QDir().mkpath(dir);
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=1m,mode=0755") !=
        0) {
      *why = QStringLiteral("no drive may be mounted here: %1").arg(std::strerror(errno));
      return false;
    }
    mounts << dir;
    return true;
  }
  // A device node at path; false (and why) where the test may not make one.
  static bool Device(const QString& path, mode_t type, dev_t number, QString* why) {
    if (::mknod(QFile::encodeName(path).constData(), type | 0600, number) != 0) {
      *why = QStringLiteral("no device node may be made here: %1").arg(std::strerror(errno));
      return false;
    }
    return true;
  }

  // The set "Recv" of two frames received from elsewhere, with `e` in the place of its first
  // frame's radar picture (or of its first frame folder, or of its folder); false (and why) where
  // the entry cannot be made here.
  bool LayReceived(Entry e, QString* why) {
    const QString set = root + "/Recv";
    if (e == Entry::MountedSet && !Mount(set, why)) return false;
    Set(root, "Recv", 2);
    const QString file = set + "/Set1/file5.gif";
    switch (e) {
      case Entry::Pipe:
        QFile::remove(file);
        if (::mkfifo(QFile::encodeName(file).constData(), 0600) == 0) return true;
        *why = QStringLiteral("no pipe may be made here: %1").arg(std::strerror(errno));
        return false;
      case Entry::CharDevice:  // the null device's number: nothing is read from it anyway
        QFile::remove(file);
        return Device(file, S_IFCHR, makedev(1, 3), why);
      case Entry::BlockDevice:  // a number for local use, which no driver answers
        QFile::remove(file);
        return Device(file, S_IFBLK, makedev(240, 0), why);
      case Entry::Link:
        QFile::remove(file);
        return setstest::Link(home + "/notes.txt", file);
      case Entry::MountedFrame: {
        const QString frame = set + "/Set1";
        QDir(frame).removeRecursively();
        if (!Mount(frame, why)) return false;
        for (const QString& name : FrameFileNames())
          Put(frame + "/" + name, ("the drive's " + name).toUtf8());
        return true;
      }
      case Entry::MountedSet:
        return true;
    }
    return false;
  }

  SaveContent Content() const {
    return setstest::ContentOf(store, root, journals,
                               testsupport::readAll(store + "/" + CurrSetRecName()));
  }
  platform::Result<> SaveAs(SetFileSystem& fs, const QString& parent, const QString& name) {
    return SaveSet(fs, {parent, name, name + ".sis", false}, Content());
  }
  QStringList Journals() const {
    return QDir(journals).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }
  // The user's other sets and files: all but the set a test works on, the store and the
  // journals' folder.
  std::map<QString, QByteArray> Others() const {
    auto all = Tree(tmp.path());
    std::erase_if(all, [](const auto& entry) {
      for (const char* own :
           {"Saved Image Sets/Recv", "Saved Image Sets/.Recv", "Loop Images", "data"})
        if (entry.first.startsWith(own)) return true;
      return false;
    });
    return all;
  }
  // The paths two readings differ in, for a failure's message.
  static std::string Differences(const std::map<QString, QByteArray>& a,
                                 const std::map<QString, QByteArray>& b) {
    std::string out;
    for (const auto& [rel, bytes] : a)
      if (!b.count(rel) || b.at(rel) != bytes) out += " " + rel.toStdString();
    for (const auto& [rel, bytes] : b)
      if (!a.count(rel)) out += " +" + rel.toStdString();
    return out;
  }

  QStringList mounts;
  setstest::QuickDisk disk;
};

// A row of the table: one kind of entry, laid in the set "Recv" before each operation.
class EachEntry : public SetUnusualEntriesTest, public ::testing::WithParamInterface<Entry> {
 protected:
  void SetUp() override {
    SetUnusualEntriesTest::SetUp();
    QString why;
    if (!LayReceived(GetParam(), &why)) GTEST_SKIP() << why.toStdString();
  }
  // The name a refusal gives for the entry (relative to the set's folder).
  static QString Named() {
    return GetParam() == Entry::MountedFrame ? QStringLiteral("Set1")
                                             : QStringLiteral("Set1/file5.gif");
  }
};

// Open: refused before anything is copied, naming the entry; the store as it was. A set whose
// whole folder is another drive is an ordinary set and opens.
TEST_P(EachEntry, OpenRefusesItAndWaitsOnNothing) {
  const Entry e = GetParam();
  const auto storeBefore = Tree(store);
  const auto set = Tree(root + "/Recv");
  const auto others = Others();
  // In a child that a wait on a pipe cannot hold: an alarm ends it long after any open is done.
  const int rc = setstest::InBoundedChild([&]() -> int {
    ::alarm(60);
    const auto opened =
        OpenSet(disk, root + "/Recv/Recv.sis", store, journals, setstest::KnownSite);
    if (e == Entry::MountedSet) return opened ? 0 : 1;
    if (opened) return 2;
    if (!opened.error().contains(Named())) return 3;
    return 0;
  });
  EXPECT_EQ(rc, 0) << (rc == 128 + SIGALRM ? "the open waited" : "");
  if (e == Entry::MountedSet) {
    EXPECT_EQ(testsupport::readAll(store + "/Set2/file7.gif"), "RECV-2-file7.gif");
  } else {
    EXPECT_TRUE(Tree(store) == storeBefore) << Differences(Tree(store), storeBefore);
    EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
  }
  EXPECT_TRUE(Tree(root + "/Recv") == set) << Differences(Tree(root + "/Recv"), set);
  EXPECT_TRUE(Others() == others) << Differences(Others(), others);
}

// Delete: pipes and devices named like the set's files go like its files, a link goes itself, and
// the set is gone at once with no journal left for a later start. A drive mounted on a frame
// folder is not the set's: its files stay and so does the folder that holds it. A drive mounted
// on the set's folder cannot be removed: the delete is refused before anything goes, and says so
// without promising anything for later.
TEST_P(EachEntry, DeleteRemovesPipesAndDevicesLikeFilesAndNeverAMountedDrive) {
  const Entry e = GetParam();
  const auto set = Tree(root + "/Recv");
  const auto others = Others();
  const platform::Result<bool> deleted = DeleteSet(disk, {journals, store, root}, root + "/Recv");
  switch (e) {
    case Entry::MountedSet:
      ASSERT_FALSE(deleted);
      EXPECT_TRUE(deleted.error().contains(QDir::toNativeSeparators(root + "/Recv")))
          << deleted.error().toStdString();
      EXPECT_TRUE(deleted.error().contains("Mounted")) << deleted.error().toStdString();
      EXPECT_FALSE(deleted.error().contains("Starts Again")) << deleted.error().toStdString();
      EXPECT_TRUE(Tree(root + "/Recv") == set) << Differences(Tree(root + "/Recv"), set);
      break;
    case Entry::MountedFrame: {
      ASSERT_TRUE(deleted) << deleted.error().toStdString();
      EXPECT_FALSE(*deleted);  // kept: it holds what is not the set's
      std::map<QString, QByteArray> drive{{"Set1", "<dir>"}};
      for (const QString& name : FrameFileNames())
        drive["Set1/" + name] = ("the drive's " + name).toUtf8();
      EXPECT_TRUE(Tree(root + "/Recv") == drive) << Differences(Tree(root + "/Recv"), drive);
      break;
    }
    default:
      ASSERT_TRUE(deleted) << deleted.error().toStdString();
      EXPECT_TRUE(*deleted);
      EXPECT_FALSE(QFileInfo::exists(root + "/Recv"));
      EXPECT_FALSE(QFileInfo(root + "/Recv").isSymLink());
  }
  EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
  EXPECT_TRUE(Others() == others) << Differences(Others(), others);
}

// Save As over such a set: refused before anything changes, naming the folder and the entry;
// nothing is moved aside. The drive mounted on the set's folder cannot be moved aside: that save
// fails, and changes nothing either.
TEST_P(EachEntry, SaveOverItIsRefusedAndChangesNothing) {
  const auto all = Tree(tmp.path());
  const auto saved = SaveAs(disk, root, "Recv");
  ASSERT_FALSE(saved);
  if (GetParam() != Entry::MountedSet) {
    EXPECT_TRUE(saved.error().contains(QDir::toNativeSeparators(root + "/Recv")))
        << saved.error().toStdString();
    EXPECT_TRUE(saved.error().contains(Named())) << saved.error().toStdString();
  }
  EXPECT_TRUE(Tree(tmp.path()) == all) << Differences(Tree(tmp.path()), all);
  EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
}

std::string EntryName(const ::testing::TestParamInfo<Entry>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = NameOf(info.param); *c; ++c) {
    if (*c == ' ' || *c == '\'') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(SetUnusualEntriesTest, EachEntry,
                         ::testing::Values(Entry::Pipe, Entry::CharDevice, Entry::BlockDevice,
                                           Entry::Link, Entry::MountedFrame, Entry::MountedSet),
                         EntryName);

// Save As over a folder of the user's that holds nothing but a pipe (and a device, where one may
// be made): refused, and both stay where they are.
TEST_F(SetUnusualEntriesTest, SaveAsOverAFolderHoldingOnlyAPipeOrADeviceIsRefused) {
  QDir().mkpath(home + "/pipes");
  ASSERT_EQ(::mkfifo(QFile::encodeName(home + "/pipes/pipe").constData(), 0600), 0);
  QString why;
  if (!Device(home + "/pipes/null", S_IFCHR, makedev(1, 3), &why))
    std::cout << "[ no device] " << why.toStdString() << "\n";
  const auto all = Tree(tmp.path());
  const auto saved = SaveAs(disk, home, "pipes");
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().contains("pipe")) << saved.error().toStdString();
  EXPECT_TRUE(Tree(tmp.path()) == all) << Differences(Tree(tmp.path()), all);
  EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
}

// The real disk, with a hook run before the first change of one kind.
class HookedDisk : public setstest::QuickDisk {
 public:
  std::function<void(const QString& from)> beforeCopy;     // before each copy, given its source
  std::function<void(const QString& path)> beforeRemoval;  // before each, given what goes
  std::function<void()> beforeRename;                      // before each

  platform::Result<> copyFileIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                                const QString& newName) override {
    if (beforeCopy) beforeCopy(from.pathOf(name));
    return DiskFileSystem::copyFileIn(from, name, to, newName);
  }
  platform::Result<> removeFile(const QString& path) override {
    if (beforeRemoval) beforeRemoval(path);
    return DiskFileSystem::removeFile(path);
  }
  platform::Result<> rename(const QString& from, const QString& to) override {
    if (beforeRename) beforeRename();
    return DiskFileSystem::rename(from, to);
  }
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override {
    if (beforeRename) beforeRename();
    return DiskFileSystem::renameIn(from, name, to, newName);
  }
  platform::Result<> removeIn(const OpenFolder& in, const QString& name) override {
    if (beforeRemoval) beforeRemoval(in.pathOf(name));
    return DiskFileSystem::removeIn(in, name);
  }
};

// An open whose radar picture is swapped for a pipe after the set was checked: the copy does not
// wait on the pipe; the open fails naming the file, and the store is as it was.
TEST_F(SetUnusualEntriesTest, AFileSwappedForAPipeDuringAnOpenIsNotWaitedOn) {
  Set(root, "Recv", 2);
  const QString file = root + "/Recv/Set1/file5.gif";
  const auto storeBefore = Tree(store);
  const int rc = setstest::InBoundedChild([&]() -> int {
    ::alarm(60);  // ends a child that waits on the pipe, long after any open is done
    HookedDisk hooked;
    hooked.beforeCopy = [&](const QString& from) {
      if (from != file) return;
      QFile::remove(file);
      ::mkfifo(QFile::encodeName(file).constData(), 0600);
    };
    const auto opened =
        OpenSet(hooked, root + "/Recv/Recv.sis", store, journals, setstest::KnownSite);
    if (opened) return 1;
    if (!opened.error().contains(QDir::toNativeSeparators(file))) return 2;
    return 0;
  });
  EXPECT_EQ(rc, 0) << (rc == 128 + SIGALRM ? "the open waited on the pipe" : "");
  EXPECT_TRUE(Tree(store) == storeBefore) << Differences(Tree(store), storeBefore);
  EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
}

// A delete of the set "Recv" while, after it looked at the folder and began, "Recv" or one of its
// frame folders is swapped for a link into the set "Precious" (its nine files): nothing of
// Precious goes, byte for byte, and nothing of the store or the user's.
TEST_F(SetUnusualEntriesTest, ADeleteNeverRemovesThroughALinkSwappedInMeanwhile) {
  const auto precious = Tree(root + "/Precious");
  ASSERT_EQ(setstest::Files(root + "/Precious").size(), 9u);
  const struct {
    const char* what;
    const char* when;  // the removal before which the swap comes
    const char* swapped;
    QString target;
  } swaps[] = {
      // The delete works in the set's work folder, where it put the set aside.
      {"the set's folder, once its record went", "/.Recv.deleting/file0.jpg", ".Recv.deleting",
       root + "/Precious"},
      {"its second frame folder, while the first one's files go", "/.Recv.deleting/Set1/file5.gif",
       ".Recv.deleting/Set2", root + "/Precious/Set1"},
  };
  for (const auto& s : swaps) {
    SCOPED_TRACE(s.what);
    Set(root, "Recv", 2);
    const auto storeBefore = Tree(store);
    const auto homeBefore = Tree(home);
    HookedDisk hooked;
    bool swapped = false;
    hooked.beforeRemoval = [&](const QString& path) {
      if (swapped || !path.endsWith(s.when)) return;
      swapped = true;
      ASSERT_TRUE(QDir().rename(root + "/" + s.swapped, tmp.file("moved")));
      ASSERT_TRUE(setstest::Link(s.target, root + "/" + s.swapped));
    };
    (void)DeleteSet(hooked, {journals, store, root}, root + "/Recv");
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(Tree(root + "/Precious") == precious)
        << Differences(Tree(root + "/Precious"), precious);
    EXPECT_TRUE(Tree(store) == storeBefore) << Differences(Tree(store), storeBefore);
    EXPECT_TRUE(Tree(home) == homeBefore) << Differences(Tree(home), homeBefore);
    QFile::remove(root + "/" + s.swapped);
    QDir(root + "/Recv").removeRecursively();
    QDir(root + "/.Recv.deleting").removeRecursively();
    QDir(tmp.file("moved")).removeRecursively();
    for (const QString& name : Journals()) QFile::remove(journals + "/" + name);
  }
}

// An open whose swap has begun while the store's first frame folder is swapped for a link to the
// set "Precious"'s: no file is moved out of Precious or into it, byte for byte.
TEST_F(SetUnusualEntriesTest, AnOpenNeverMovesFilesThroughALinkSwappedIntoTheStore) {
  Set(root, "Other", 2);
  const auto precious = Tree(root + "/Precious");
  HookedDisk hooked;
  bool swapped = false;
  hooked.beforeRename = [&] {
    if (std::exchange(swapped, true)) return;
    ASSERT_TRUE(QDir().rename(store + "/Set1", tmp.file("moved")));
    ASSERT_TRUE(setstest::Link(root + "/Precious/Set1", store + "/Set1"));
  };
  (void)OpenSet(hooked, root + "/Other/Other.sis", store, journals, setstest::KnownSite);
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(Tree(root + "/Precious") == precious)
      << Differences(Tree(root + "/Precious"), precious);
}

}  // namespace
}  // namespace sets
