/*
 * Tests WriteFileAtomically, which writes new bytes under a temporary name and renames them over
 * the target, returning a Result<> whose error is a readable message. The parameterised tests run
 * in both SyncToDisk modes. They check that the old content is fully replaced, the file's mode is
 * kept, a failed write leaves the old file and no temporary file, and a target that is a folder,
 * has a missing parent or is an empty path is refused. A separate test checks that only
 * SyncToDisk::Yes flushes, and only the temporary file.
 */
#include "platform/system/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "support/file_size_limit.h"
#include "support/flush_spy.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

class WriteFileAtomicallyTest : public ::testing::TestWithParam<SyncToDisk> {};

INSTANTIATE_TEST_SUITE_P(BothSyncModes, WriteFileAtomicallyTest,
                         ::testing::Values(SyncToDisk::Yes, SyncToDisk::No));

TEST_P(WriteFileAtomicallyTest, ReplacesTheWholeFileAndKeepsItsMode) {
  testsupport::TempDir dir;
  const QString path = dir.write("record.bin", QByteArray(5000, 'x'));
  // 0604 is an unusual mode, so keeping it cannot pass by matching a default mode.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
  const Result<> written = WriteFileAtomically(path, "short", GetParam());
  EXPECT_TRUE(written.ok()) << written.error().toStdString();
  EXPECT_EQ(testsupport::readAll(path), QByteArray("short"));  // no tail of the longer old file
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);

  // Empty content still creates a real, empty file.
  EXPECT_TRUE(WriteFileAtomically(dir.file("empty.bin"), "", GetParam()).ok());
  EXPECT_TRUE(QFileInfo(dir.file("empty.bin")).isFile());
}

TEST(WriteFileAtomically, ARecordIsOnTheDiskBeforeItReplacesTheOldOneAPictureIsNot) {
  testsupport::TempDir dir;
  const QString path = dir.write("record.bin", "old");
  {
    testsupport::FlushSpy spy;
    ASSERT_TRUE(WriteFileAtomically(path, "new", SyncToDisk::Yes).ok());
    // The new bytes, under their temporary name, before the rename.
    ASSERT_EQ(spy.paths().size(), 1);
    // The single flush was of the temporary file, which TargetOfTemporaryName maps back to the
    // target's name. Zero whole-file-system syncs means only that one file was flushed.
    EXPECT_EQ(TargetOfTemporaryName(QFileInfo(spy.paths()[0]).fileName()), "record.bin");
    EXPECT_EQ(spy.wholeFileSystems(), 0);
  }
  testsupport::FlushSpy spy;
  ASSERT_TRUE(WriteFileAtomically(path, "newer", SyncToDisk::No).ok());
  // SyncToDisk::No makes no flush at all.
  EXPECT_TRUE(spy.paths().isEmpty());
}

TEST_P(WriteFileAtomicallyTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  testsupport::TempDir dir;
  const QByteArray old(300, 'o');
  const QString path = dir.write("record.bin", old);
  {
    testsupport::FileSizeLimit full(100);  // the disk fills after 100 bytes
    ASSERT_TRUE(full.ok());
    const Result<> written = WriteFileAtomically(path, QByteArray(4096, 'n'), GetParam());
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.error().isEmpty());
  }
  // With the write cut short at 100 bytes, the old 300 bytes must survive whole, and the folder
  // must hold no temporary file.
  EXPECT_EQ(testsupport::readAll(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"record.bin"});
}

TEST_P(WriteFileAtomicallyTest, RefusesWhatIsNoFile) {
  testsupport::TempDir dir;
  QDir(dir.path()).mkdir("sub");
  EXPECT_FALSE(WriteFileAtomically(dir.file("sub"), "x", GetParam()).ok());
  EXPECT_TRUE(QFileInfo(dir.file("sub")).isDir());
  EXPECT_FALSE(WriteFileAtomically(dir.file("missing/record.bin"), "x", GetParam()).ok());
  EXPECT_FALSE(WriteFileAtomically(QString(), "x", GetParam()).ok());
  // Not one of the three refused writes left a file in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace platform
