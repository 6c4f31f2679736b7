#include "platform/system/bounded_read.h"

#include <QFile>
#include <gtest/gtest.h>

#include "sets/bounded_child.h"
#include "support/unusual_entries.h"
#include "support/temp_dir.h"

namespace platform {

TEST(ReadFileStart, ReadsNoMoreThanAskedAndTellsTheSize) {
  testsupport::TempDir dir;
  const QString path = dir.write(QStringLiteral("record"), "0123456789");
  struct Case {
    qint64 most;
    QByteArray bytes;
  };
  for (const Case& c : {Case{4, "0123"}, Case{10, "0123456789"}, Case{11, "0123456789"},
                        Case{1 << 30, "0123456789"}, Case{0, ""}}) {
    SCOPED_TRACE(c.most);
    const Result<FileStart> read = ReadFileStart(path, c.most);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->bytes, c.bytes);
    EXPECT_EQ(read->size, 10);
  }
  // However big the file, in a child that may take little more memory than it holds.
  const QString huge = dir.file(QStringLiteral("huge"));
  ASSERT_TRUE(setstest::Sparse(huge, setstest::kHugeFileBytes, "start"));
  const int rc = setstest::InBoundedChild([&huge] {
    const Result<FileStart> read = ReadFileStart(huge, 4096);
    return read && read->bytes.size() == 4096 && read->bytes.startsWith("start") &&
                   read->size == setstest::kHugeFileBytes
               ? 0
               : 1;
  });
  EXPECT_EQ(rc, 0) << "99: out of memory";
}

// A whole file, or nothing of it when it is larger than the bound.
TEST(ReadWholeFile, ReadsAFileUpToTheBoundAndRefusesALargerOneUnread) {
  testsupport::TempDir dir;
  const QString path = dir.write(QStringLiteral("picture"), "0123456789");
  const Result<QByteArray> whole = ReadWholeFile(path, 10);
  ASSERT_TRUE(whole) << whole.error().toStdString();
  EXPECT_EQ(*whole, "0123456789");
  const Result<QByteArray> larger = ReadWholeFile(path, 9);
  ASSERT_FALSE(larger);
  EXPECT_TRUE(larger.error().contains("is too large: it holds 10 bytes, 9 at most"))
      << larger.error().toStdString();
  EXPECT_TRUE(larger.error().contains(path)) << larger.error().toStdString();
  // Not a byte of a huge file is read, in a child that may take little more memory than it
  // holds, however high the bound.
  const QString huge = dir.file(QStringLiteral("huge"));
  ASSERT_TRUE(setstest::Sparse(huge, setstest::kHugeFileBytes, "start"));
  const int rc = setstest::InBoundedChild(
      [&huge] { return ReadWholeFile(huge, setstest::kHugeFileBytes - 1) ? 1 : 0; },
      rlim_t{64} << 20);
  EXPECT_EQ(rc, 0) << "99: out of memory";
  EXPECT_FALSE(ReadWholeFile(dir.file(QStringLiteral("missing")), 10));
}

// What is no plain file is not read, and a link is followed only when asked; the failure names
// the file and says what it is.
TEST(ReadFileStart, WhatIsNoPlainFileIsNotRead) {
  struct Case {
    testsupport::Special kind;
    AtLink atLink;
    const char* inError;  // empty: read
  };
  const Case cases[] = {
      {testsupport::Special::Link, AtLink::Refuse, "it is a link"},
      {testsupport::Special::Link, AtLink::Follow, ""},
      {testsupport::Special::LinkToNowhere, AtLink::Refuse, "it is a link"},
      {testsupport::Special::LinkToNowhere, AtLink::Follow, "No such file"},
      {testsupport::Special::Pipe, AtLink::Refuse, "it is not a plain file"},
      {testsupport::Special::Device, AtLink::Refuse, "it is not a plain file"},
      {testsupport::Special::Folder, AtLink::Refuse, "it is a directory"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const QString file = c.kind == testsupport::Special::LinkToNowhere
                             ? dir.file(QStringLiteral("nowhere"))
                             : dir.write(QStringLiteral("file"), "the file");
    const QString at = dir.file(QStringLiteral("at"));
    if (!testsupport::MakeSpecialOrPassOver(c.kind, at, file)) continue;
    SCOPED_TRACE(testsupport::EntryAt(at) + (c.atLink == AtLink::Follow ? ", followed" : ""));
    const Result<FileStart> read = ReadFileStart(at, 100, c.atLink);
    if (*c.inError == '\0') {
      ASSERT_TRUE(read) << read.error().toStdString();
      EXPECT_EQ(read->bytes, "the file");
    } else {
      ASSERT_FALSE(read);
      EXPECT_TRUE(read.error().contains(c.inError)) << read.error().toStdString();
      EXPECT_TRUE(read.error().contains(at)) << read.error().toStdString();
    }
  }
}

}  // namespace platform
