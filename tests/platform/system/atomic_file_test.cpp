#include "platform/system/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(WriteFileAtomically, ReplacesTheWholeFile) {
  testsupport::TempDir dir;
  const QString path = dir.write("record.bin", QByteArray(5000, 'x'));
  EXPECT_EQ(WriteFileAtomically(path, "short"), QString());
  EXPECT_EQ(testsupport::readAll(path), QByteArray("short"));  // no tail of the longer old file
}

TEST(WriteFileAtomically, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  testsupport::TempDir dir;
  const QByteArray old(300, 'o');
  const QString path = dir.write("record.bin", old);
  {
    testsupport::FileSizeLimit full(100);  // the disk fills after 100 bytes
    ASSERT_TRUE(full.ok());
    EXPECT_FALSE(WriteFileAtomically(path, QByteArray(4096, 'n')).isEmpty());
  }
  EXPECT_EQ(testsupport::readAll(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"record.bin"});
}

TEST(WriteFileAtomically, RefusesWhatIsNoFile) {
  testsupport::TempDir dir;
  QDir(dir.path()).mkdir("sub");
  EXPECT_FALSE(WriteFileAtomically(dir.file("sub"), "x").isEmpty());
  EXPECT_FALSE(WriteFileAtomically(dir.file("missing/record.bin"), "x").isEmpty());
  EXPECT_FALSE(WriteFileAtomically(QString(), "x").isEmpty());
}

}  // namespace
}  // namespace platform
