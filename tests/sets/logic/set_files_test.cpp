#include "sets/logic/set_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "sets/bounded_child.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace sets {

namespace {

SetRecord Sample() {
  SetRecord r;
  r.ImageCount = 2;
  r.RefreshInterval = 10;
  r.ProcStage = 2;
  r.NewestTime = 45123.5;
  r.SiteUrl = "http://x/tlx";
  r.SiteId = "TLX";
  r.TabUsed[1] = r.TabUsed[2] = 1;
  r.TabTimes[1] = 45123.25;
  r.TabTimes[2] = 45123.5;
  r.LayerOn = {1, 1, 1, 1, 1, 1, 1};
  return r;
}

}  // namespace

TEST(SetFiles, WritesOneRecordAndReadsItBack) {
  testsupport::TempDir tmp;
  // A missing file is created; a longer old file is replaced by exactly one record.
  const QString fresh = tmp.file("CurrSetRec.sis");
  const QString longer = tmp.write("old.sis", QByteArray(3 * kSetRecordSize, 'x'));
  for (const QString& path : {fresh, longer}) {
    ASSERT_TRUE(WriteSetRecordFile(path, Sample()));
    EXPECT_EQ(testsupport::readAll(path), EncodeSetRecord(Sample()));
    const platform::Result<SetRecord> read = ReadSetRecordFile(path);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->TabTimes, Sample().TabTimes);
    EXPECT_EQ(read->SiteId, "TLX");
  }
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), (QStringList{"CurrSetRec.sis", "old.sis"}));
}

TEST(SetFiles, RefusesAFileOfAnyOtherLength) {
  testsupport::TempDir tmp;
  const QByteArray record = EncodeSetRecord(Sample());
  for (int size : {0, 507, 509}) {
    QByteArray bytes = record.left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    const QString path = tmp.write(QString("len%1.sis").arg(size), bytes);
    bool wrongLength = false;
    const platform::Result<SetRecord> read = ReadSetRecordFile(path, &wrongLength);
    EXPECT_FALSE(read) << size;
    EXPECT_TRUE(wrongLength) << size;
    EXPECT_TRUE(read.error().contains(QString("holds %1 bytes").arg(size)))
        << read.error().toStdString();
  }
}

TEST(SetFiles, SaysWhyAFileCannotBeRead) {
  testsupport::TempDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkdir("dir.sis"));
  for (const QString& path : {tmp.file("none.sis"), tmp.file("dir.sis"), QString()}) {
    bool wrongLength = true;
    const platform::Result<SetRecord> read = ReadSetRecordFile(path, &wrongLength);
    EXPECT_FALSE(read);
    EXPECT_FALSE(wrongLength);
    EXPECT_FALSE(read.error().isEmpty());
  }
}

// A pipe, a device (where one may be made) or a link in the record's place: no record, a reason,
// and nothing waited on, read or followed: the file a link leads to is a whole record, and stays
// unread. Read in a child that an alarm ends long after any read is done.
TEST(SetFiles, ReadsNothingButAPlainFile) {
  testsupport::TempDir tmp;
  const QString pipe = tmp.file("pipe.sis"), device = tmp.file("device.sis"),
                link = tmp.file("link.sis");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QStringList paths{pipe, link};
  if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
    paths << device;
  const QString real = tmp.write("real.sis", EncodeSetRecord(Sample()));
  ASSERT_TRUE(QFile::link(real, link));
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    const int rc = setstest::InBoundedChild([&]() -> int {
      ::alarm(60);
      bool wrongLength = true;
      const platform::Result<SetRecord> read = ReadSetRecordFile(path, &wrongLength);
      if (read) return 1;
      if (wrongLength) return 2;
      if (!read.error().contains(QDir::toNativeSeparators(path))) return 3;
      return 0;
    });
    EXPECT_EQ(rc, 0) << (rc == 128 + SIGALRM ? "the read waited" : "");
  }
}

TEST(SetFiles, AFailedWriteKeepsTheOldFileWhole) {
  testsupport::TempDir tmp;
  SetRecord old = Sample();
  old.ImageCount = 9;
  const QString path = tmp.file("CurrSetRec.sis");
  ASSERT_TRUE(WriteSetRecordFile(path, old));
  const QByteArray before = testsupport::readAll(path);

  // The disk fills half-way through the record.
  platform::Result<> written;
  {
    testsupport::FileSizeLimit full(100);
    ASSERT_TRUE(full.ok());
    written = WriteSetRecordFile(path, Sample());
  }
  EXPECT_FALSE(written);
  EXPECT_TRUE(written.error().contains(QDir::toNativeSeparators(path)))
      << written.error().toStdString();
  EXPECT_EQ(testsupport::readAll(path), before);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"CurrSetRec.sis"});

  // No folder, a directory in the file's place, no name at all.
  ASSERT_TRUE(QDir(tmp.path()).mkdir("dir.sis"));
  for (const QString& bad : {tmp.file("none/CurrSetRec.sis"), tmp.file("dir.sis"), QString()}) {
    const platform::Result<> w = WriteSetRecordFile(bad, Sample());
    EXPECT_FALSE(w) << bad.toStdString();
    EXPECT_FALSE(w.error().isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(tmp.file("none")));
  EXPECT_TRUE(QFileInfo(tmp.file("dir.sis")).isDir());
}

}  // namespace sets
