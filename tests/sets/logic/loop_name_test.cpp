// The loop's name file in the working store, whatever lies at its name.
#include "sets/logic/loop_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "sets/bounded_child.h"
#include "sets/logic/set_file_system.h"
#include "support/unusual_entries.h"
#include "support/temp_dir.h"

namespace sets {

// A name file grown huge or a link is never read whole or followed: the loop is then no saved
// set. Each case runs in a child that may take little more memory than it holds.
TEST(LoopName, ANameFileThatIsNoNameFileNamesNoSet) {
  struct Case {
    const char* name;
    std::optional<testsupport::Special> special;  // none: a huge file
  };
  const Case cases[] = {
      {"a huge file", std::nullopt},
      {"a link to a name file", testsupport::Special::Link},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const QByteArray named = EncodeLoopName({QStringLiteral("/sets/Storm.sis"), "Storm.sis"});
    const QString other = dir.write(QStringLiteral("elsewhere.txt"), named);
    const QString path = dir.file(LoopNameFileName());
    if (!c.special) {
      ASSERT_TRUE(setstest::Sparse(path, setstest::kHugeFileBytes, named));
    } else if (!testsupport::MakeSpecial(*c.special, path, other)) {
      std::printf("[ passed over ] %s: this user may not make one\n", c.name);
      continue;
    }
    const QString store = dir.path();
    const int rc = setstest::InBoundedChild([&store] {
      DiskFileSystem disk;
      const std::optional<LoopName> read = ReadLoopName(disk, store);
      if (!read) return 1;
      return read->path.isEmpty() && read->file.isEmpty() ? 0 : 2;
    });
    EXPECT_EQ(rc, 0) << "1: no name file, 2: a set named, 99: out of memory";
  }
  // A whole name file names its set.
  testsupport::TempDir dir;
  const LoopName storm{QStringLiteral("/sets/Storm.sis"), QStringLiteral("Storm.sis")};
  dir.write(LoopNameFileName(), EncodeLoopName(storm));
  DiskFileSystem disk;
  EXPECT_EQ(ReadLoopName(disk, dir.path()), storm);
}

}  // namespace sets
