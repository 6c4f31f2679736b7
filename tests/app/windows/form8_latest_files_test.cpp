#include "app/windows/form8_latest_files.h"

#include <gtest/gtest.h>

#include "app/windows/form5_link_opener.h"
#include "app/windows/form9_result_list.h"

namespace app {

TEST(WindowShells, LatestFilesAndResultListPlaceThemselvesAndWriteTheirPlaceBack) {
  Settings s;
  s.FilesLeft = 300;
  s.FilesTop = 450;
  s.ListLeft = 1200;
  Form8 files(s);
  Form9 list(s);
  files.Load();
  list.Load();
  EXPECT_FLOAT_EQ(files.Left(), 300);
  EXPECT_FLOAT_EQ(files.Top(), 450);
  EXPECT_FLOAT_EQ(list.Left(), 1200);
  files.Move(900, 600, 2400, 6000);
  list.Move(1500, 1500, 6000, 4000);
  files.Unload();
  list.Unload();
  EXPECT_FLOAT_EQ(s.FilesLeft, 900);
  EXPECT_FLOAT_EQ(s.FilesHeight, 6000);
  EXPECT_FLOAT_EQ(s.ListLeft, 1500);
  EXPECT_FLOAT_EQ(s.ListWidth, 6000);
}

TEST(WindowShells, LinkOpenerOnlyHidesAtTheCloseBox) {
  const Paths paths;
  Form5 opener(paths);
  opener.Show();
  opener.close();
  EXPECT_TRUE(opener.isLoaded());
  EXPECT_FALSE(opener.isVisible());
  EXPECT_TRUE(opener.Unload());
  EXPECT_FALSE(opener.isLoaded());
}

}  // namespace app
