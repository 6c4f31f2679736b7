// Reading a picture file whatever lies at its name: a file grown huge, a pipe, a device.
#include "platform/graphics/load_picture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <unistd.h>

#include "sets/bounded_child.h"
#include "support/unusual_entries.h"
#include "support/temp_dir.h"

namespace platform {

const QByteArray kGif =
    QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");

// None is read further than the largest picture file, none is waited on: each is refused with a
// reason. Each case runs in a child that may take little more memory than it holds, and that a
// hold-up cannot keep.
TEST(LoadPictureFile, AFileThatIsNoPictureFileIsNeverReadWholeNorWaitedOn) {
  struct Case {
    const char* name;
    std::optional<testsupport::Special> special;  // none: a huge file
    const char* inError;
  };
  const Case cases[] = {
      {"a huge file", std::nullopt, "is too large"},
      {"a pipe", testsupport::Special::Pipe, "it is not a plain file"},
      {"a device", testsupport::Special::Device, "it is not a plain file"},
      {"a folder", testsupport::Special::Folder, "it is a directory"},
      // A picture of the store or of the user's is the file itself.
      {"a link to a picture", testsupport::Special::Link, "it is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("file0.gif"));
    const QString picture = dir.write(QStringLiteral("elsewhere.gif"), kGif);
    if (!c.special) {
      ASSERT_TRUE(setstest::Sparse(
          path, std::max(setstest::kHugeFileBytes, kMaxPictureFileBytes + 1), "GIF89a"));
    } else if (!testsupport::MakeSpecial(*c.special, path, picture)) {
      std::printf("[ passed over ] %s: this user may not make one\n", c.name);
      continue;
    }
    const int rc = setstest::InBoundedChild([&] {
      ::alarm(20);
      const LoadedPicture loaded = LoadPictureFile(path, 0);
      if (loaded.ok()) return 1;
      return loaded.error.contains(c.inError) && loaded.error.contains(path) ? 0 : 2;
    });
    EXPECT_EQ(rc, 0) << "1: read, 2: other words, 99: out of memory, 128 + 14: held up";
  }
  // A picture shipped with the program may be a link, when asked.
  {
    testsupport::TempDir dir;
    const QString link = dir.file(QStringLiteral("NWSGmap.gif"));
    ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Link, link,
                                         dir.write(QStringLiteral("shipped.gif"), kGif)));
    const LoadedPicture loaded = LoadPictureFile(link, 0, AtLink::Follow);
    EXPECT_TRUE(loaded.ok()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(1, 1));
  }
  // A device any user may read, which answers without end.
  const int rc = setstest::InBoundedChild([] {
    ::alarm(20);
    return LoadPictureFile(QStringLiteral("/dev/zero"), 0).ok() ? 1 : 0;
  });
  EXPECT_EQ(rc, 0) << "99: out of memory, 128 + 14: held up";
}

}  // namespace platform
