/*
 * Checks two window shells: the latest-files window takes its place from Settings on Load and
 * writes it back on Unload, and the link opener only hides on close, leaving a real unload to
 * Unload.
 */
#include "app/windows/form8_latest_files.h"

#include <gtest/gtest.h>

#include "app/windows/form5_link_opener.h"

namespace app {

// The result list window keeps its place on the user's close (tests/geo/windows).
TEST(WindowShells, LatestFilesPlacesItselfAndWritesItsPlaceBack) {
  Settings s;
  s.FilesLeft = 300;
  s.FilesTop = 450;
  Form8 files(s);
  files.Load();
  EXPECT_FLOAT_EQ(files.Left(), 300);
  EXPECT_FLOAT_EQ(files.Top(), 450);
  // Moved before Unload, so the new place must be what gets saved.
  files.Move(900, 600, 2400, 6000);
  files.Unload();
  EXPECT_FLOAT_EQ(s.FilesLeft, 900);
  EXPECT_FLOAT_EQ(s.FilesHeight, 6000);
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
