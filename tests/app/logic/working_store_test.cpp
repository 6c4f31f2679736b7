/*
 * These tests check that file 0 maps to a JPEG and files 1 to 4 to GIFs in Loop Images. Files 5
 * and up go in the folder named by `LoopSetPath` plus the frame number. File numbers outside 0 to
 * 7 give an empty path.
 */
#include "app/logic/working_store.h"

#include <gtest/gtest.h>

namespace app {

TEST(WorkingStoreFile, OverlaysInLoopImagesFrameFilesInTheirFrameFolder) {
  Paths paths;
  paths.UserAppDir = "/u";
  paths.LoopSetPath = "/u/Loop Images/Set";
  paths.GifExt = ".gif";
  struct Case {
    int fileNo;
    int frame;
    QString path;
  };
  const Case cases[] = {
      {0, 3, "/u/Loop Images/file0.jpg"},
      {1, 3, "/u/Loop Images/file1.gif"},
      {4, 3, "/u/Loop Images/file4.gif"},
      {5, 3, "/u/Loop Images/Set3/file5.gif"},
      {7, 20, "/u/Loop Images/Set20/file7.gif"},
      {8, 1, ""},
      {-1, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkingStoreFile(paths, c.fileNo, c.frame), c.path) << c.fileNo << " " << c.frame;
  }
}

}  // namespace app
