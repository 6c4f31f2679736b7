/*
 * These tests check the start-up clean-up of half-written files: which file names count as
 * leftovers, which folders are searched, and what a kill during an atomic write leaves behind. A
 * `rename` defined here replaces the C library's for the whole test binary. While `gKillAtRename`
 * is set, a forked child dies at the moment its writer would move the finished temporary file into
 * place. `RemoveLeftoverFiles` is then run in the parent, and its list of removed paths is
 * compared with what the kill should have left.
 */
#include "app/logic/store_leftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/system/atomic_file.h"
#include "support/temp_dir.h"
#include "support/tied_child.h"

namespace {

// While set, the process dies at its next rename, as a kill between a writer's last write and
// its rename leaves things.
volatile sig_atomic_t gKillAtRename = 0;

}  // namespace

// Every rename in the test process goes through this function, including the one inside
// `platform::WriteFileAtomically`, so setting the flag in a forked child stops that write before
// its rename.
extern "C" int rename(const char* from, const char* to) {
  // The process dies before the real rename runs, so the temporary file stays beside an untouched
  // target.
  if (gKillAtRename) raise(SIGKILL);
  using Rename = int (*)(const char*, const char*);
  // `RTLD_NEXT` finds the next `rename` after this one in lookup order, which is the C library's;
  // the lookup runs once because the pointer is a function-local static.
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

namespace app {
namespace {

// Leftovers are names the program itself writes, with a ".new" ending, a temporary suffix, or
// both. The same endings on other names (mine, notes, file8) stay, and so do other suffixes such
// as ".backup", ".bad" and ".keep".
TEST(StoreLeftovers, OnlyTheProgramsOwnHalfWrittenFilesGo) {
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {"file4.gif.new", true},
      {"file0.jpg.new", true},
      {"CurrSetRec.sis.1a2b3c.tmp", true},
      {"CurrSetRec.sis.Ab12Cd", true},
      {"Ref3img.htm.XyZ123", true},
      {"CurrWorld.txt.new", true},
      {"Cumulor.ini.9f.tmp", true},
      {"file5.gif.new.1a2b3c4d.tmp", true},
      {"file0.jpg.new.ff.tmp", true},
      {"CurrWorld.txt.new.abc123.tmp", true},
      {"zOpCityN0RATX.gif.7.tmp", true},
      {"NWSGsite.gif.e0.tmp", true},
      {"CurrSetName.txt.1.tmp", true},
      {"SetChange-1a.journal.2b.tmp", true},
      {"file5.gif.backup", false},
      {"mine.txt.1a.tmp", false},
      {"file5.gif.tmp", false},
      {"file4.gif", false},
      {"CurrSetRec.sis", false},
      {"Cumulor.ini.bad", false},
      {"Cumulor.ini.backup", false},
      {"notes.txt.new", false},
      {"file8.gif.new", false},
      {"CurrSetRec.sis.new.keep", false},
  };
  // The name goes into the failure message, so a failing row of the table can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(IsLeftoverFileName(QString::fromLatin1(c.name)), c.leftover) << c.name;
}

TEST(StoreLeftovers, RemovedFromTheDataFolderTheStoreAndTheFrames) {
  testsupport::TempDir dir;
  Paths paths;
  paths.UserAppDir = dir.path();
  // `LoopSetPath` is a prefix that the frame number is appended to, so frame 7's folder is "Loop
  // Images/Set7".
  paths.LoopSetPath = dir.file(QStringLiteral("Loop Images/Set"));
  QDir().mkpath(paths.LoopSetPath + QStringLiteral("7"));
  const QStringList gone{QStringLiteral("Ref3img.htm.Qw12Er"),
                         QStringLiteral("Loop Images/file4.gif.new"),
                         QStringLiteral("Loop Images/CurrSetRec.sis.0c.tmp"),
                         QStringLiteral("Loop Images/Set7/file5.gif.new")};
  const QStringList kept{QStringLiteral("Ref3img.htm"), QStringLiteral("Loop Images/file4.gif"),
                         QStringLiteral("Loop Images/Set7/file5.gif"),
                         QStringLiteral("Loop Images/Set7/mine.new")};
  for (const QString& f : gone + kept) dir.write(f, "x");
  // The result lists the paths that were removed, so its size must match the four planted
  // leftovers in the data folder, the store and a frame folder.
  EXPECT_EQ(RemoveLeftoverFiles(paths).size(), gone.size());
  for (const QString& f : gone) EXPECT_FALSE(QFile::exists(dir.file(f))) << f.toStdString();
  for (const QString& f : kept) EXPECT_TRUE(QFile::exists(dir.file(f))) << f.toStdString();
}

// Every file the program writes whole, in the folder it writes it, killed at the writer's
// rename (a download's ".new" file too, which its whole-file write puts in place): the start's
// clean-up removes what the kill left, and nothing else.
TEST(StoreLeftovers, AKillAtEachWritersRenameLeavesNothingTheStartKeeps) {
  testsupport::TempDir dir;
  Paths paths;
  paths.UserAppDir = dir.path();
  paths.LoopSetPath = dir.file(QStringLiteral("Loop Images/Set"));
  // This creates frame 5's folder, which holds the frame ".new" files written below.
  QDir().mkpath(paths.LoopSetPath + QStringLiteral("5"));
  // The folder must exist before a write into it can reach its rename.
  QDir().mkpath(dir.file(QStringLiteral("OpCities")));
  QStringList written;
  // File 0 is a JPEG and files 1 to 4 are GIFs: for example, k = 0 gives "Loop
  // Images/file0.jpg.new".
  for (int k = 0; k <= 4; ++k)
    written << QStringLiteral("Loop Images/file%1.%2.new").arg(k).arg(k == 0 ? "jpg" : "gif");
  for (int k = 5; k <= 7; ++k) written << QStringLiteral("Loop Images/Set5/file%1.gif.new").arg(k);
  written << QStringLiteral("CurrWorld.txt.new") << QStringLiteral("CurrWorld.txt")
          << QStringLiteral("Loop Images/CurrSetRec.sis")
          << QStringLiteral("Loop Images/CurrSetName.txt") << QStringLiteral("Cumulor.ini")
          << QStringLiteral("Orig5img.htm") << QStringLiteral("Ref3img.htm")
          << QStringLiteral("NWSGsite.gif") << QStringLiteral("OpCities/zOpCityN0RATX.gif")
          << QStringLiteral("SetChange-1f.journal");
  // This file has the shape of a temporary file but is built on a name the program doesn't write,
  // so every clean-up pass must keep it.
  dir.write(QStringLiteral("Loop Images/Set5/mine.gif.1.tmp"), "the user's");
  int kills = 0;
  for (const QString& rel : written) {
    SCOPED_TRACE(rel.toStdString());
    // The target holds "old" first, so the test can show that the interrupted write never replaced
    // it.
    dir.write(rel, "old");
    const pid_t child = testsupport::ForkTied();
    if (child == 0) {
      // The flag is set only in the child, so the parent's own renames and clean-up run normally.
      gKillAtRename = 1;
      (void)platform::WriteFileAtomically(dir.file(rel), "new");
      // This line is reached only if no rename happened; the parent's SIGKILL check would then
      // fail.
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++kills;
    const QString folder = QFileInfo(dir.file(rel)).path();
    // The killed write left exactly one file, named after the target plus a segment and ".tmp", in
    // the target's own folder.
    const QStringList beside =
        QDir(folder).entryList({QFileInfo(rel).fileName() + ".*.tmp"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(beside.size(), 1);
    QStringList removed;
    // Only file names are compared, because the temporary file's middle segment is known only from
    // the listing above.
    for (const QString& path : RemoveLeftoverFiles(paths)) removed << QFileInfo(path).fileName();
    // A download's ".new" file waits for the rest of its pass: it goes too.
    const bool staged = rel.endsWith(".new");
    QStringList gone{beside[0]};
    if (staged) gone << QFileInfo(rel).fileName();
    removed.sort();
    gone.sort();
    EXPECT_EQ(removed, gone);
    // An ordinary target keeps its old contents because the rename never ran, while a staged
    // ".new" file is removed along with the temporary file.
    EXPECT_EQ(QFile::exists(dir.file(rel)), !staged);
    if (!staged) {
      EXPECT_EQ(testsupport::readAll(dir.file(rel)), "old");
    }
  }
  // Every write was killed, so every file in the list went through the check.
  EXPECT_EQ(kills, written.size());
  // The user's look-alike temporary file survives all of the clean-up passes.
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Loop Images/Set5/mine.gif.1.tmp"))));
}

}  // namespace
}  // namespace app
