/*
 * Tests ReplaceFileContents. It swaps in the new bytes and keeps the file's permission bits, and
 * it can create a missing file inside an existing folder. It fails for a directory, a missing
 * parent folder or an empty path, and it leaves no extra files in the folder.
 */
#include "display/logic/replace_file.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace display {

TEST(ReplaceFileContents, ReplacesWholeOrNotAtAll) {
  testsupport::TempDir tmp;
  const QString path = tmp.write("a.gif", QByteArray(5000, 'o'));
  // Sets an unusual mode, 0604, so the later check shows the bits were carried over instead of
  // reset to a default.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
  ASSERT_TRUE(ReplaceFileContents(path, "new"));
  EXPECT_EQ(testsupport::readAll(path), QByteArray("new"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_TRUE(ReplaceFileContents(tmp.file("b.gif"), ""));
  EXPECT_TRUE(QFileInfo(tmp.file("b.gif")).isFile());

  ASSERT_TRUE(QDir(tmp.path()).mkdir("dir.gif"));
  EXPECT_FALSE(ReplaceFileContents(tmp.file("dir.gif"), "x"));
  EXPECT_TRUE(QFileInfo(tmp.file("dir.gif")).isDir());
  EXPECT_FALSE(ReplaceFileContents(tmp.file("none/c.gif"), "x"));
  EXPECT_FALSE(ReplaceFileContents(QString(), "x"));
  // Only the two real files remain afterwards, so no temporary or partial copy is left behind by
  // the calls that succeeded or failed.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), (QStringList{"a.gif", "b.gif"}));
}

}  // namespace display
