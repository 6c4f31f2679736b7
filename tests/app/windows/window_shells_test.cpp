/*
 * Closing the link opener with the close box only hides it: it stays loaded until Unload returns
 * true.
 */
#include <gtest/gtest.h>

#include "app/windows/form5_link_opener.h"

namespace app {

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
