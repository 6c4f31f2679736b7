#include "app/logic/utilities.h"

#include <gtest/gtest.h>

namespace app {

TEST(StripNulls, KeepsTextBeforeFirstNul) {
  struct Case { QString in; QString out; };
  const Case cases[] = {
      {QString::fromUtf8("abc\0def", 7), "abc"},
      {"abc", "abc"},
      {"", ""},
      {QString::fromUtf8("\0abc", 4), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripNulls(c.in), c.out) << c.in.toStdString();
}

}  // namespace app
