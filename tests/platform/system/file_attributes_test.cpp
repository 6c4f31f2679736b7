/*
 * Checks that ReadPathAttributes says whether a path is a folder and gives the errno of a failed
 * query. Links are followed, so a link to a folder counts as one and a dangling link fails like a
 * missing path. Text that cannot name a file yields EINVAL or ENAMETOOLONG rather than a kind.
 */
#include "platform/system/file_attributes.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

namespace platform {

TEST(ReadPathAttributes, TellsKindOrTheErrorOfTheQuery) {
  testsupport::TempDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkdir("dir"));
  const QString file = tmp.write("file.txt", "x");
  ASSERT_TRUE(QFile::link(tmp.file("dir"), tmp.file("link-to-dir")));
  // "gone" is never made, so this link leads nowhere and must report ENOENT.
  ASSERT_TRUE(QFile::link(tmp.file("gone"), tmp.file("dangling")));
  struct Case {
    const char* what;
    QString path;
    int error;
    bool directory;
  };
  // An error of 0 means the query succeeded; every failing case also expects directory to be
  // false.
  const Case cases[] = {
      {"directory", tmp.file("dir"), 0, true},
      {"directory with slash", tmp.file("dir") + "/", 0, true},
      {"file", file, 0, false},
      {"link to a directory", tmp.file("link-to-dir"), 0, true},
      {"missing", tmp.file("none"), ENOENT, false},
      {"missing parent", tmp.file("none/inner"), ENOENT, false},
      {"dangling link", tmp.file("dangling"), ENOENT, false},
      {"empty", QString(), ENOENT, false},
      {"under a file", file + "/inner", ENOTDIR, false},
      {"NUL in the name", tmp.file("dir") + QChar(u'\0') + "x", EINVAL, false},
      {"name too long", tmp.file(QString(300, u'a')), ENAMETOOLONG, false},
  };
  for (const auto& c : cases) {
    const PathAttributes a = ReadPathAttributes(c.path);
    EXPECT_EQ(a.error, c.error) << c.what;
    EXPECT_EQ(a.directory, c.directory) << c.what;
  }
}

}  // namespace platform
