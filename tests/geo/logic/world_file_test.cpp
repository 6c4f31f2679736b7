#include "geo/logic/world_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "app/state/app_state.h"
#include "support/temp_dir.h"

namespace geo {

TEST(ParseWorldFile, TakesLinesOneFiveAndSixOrNothing) {
  const struct {
    const char* name;
    QByteArray text;
    bool ok;
    Single deg, lon, lat;
  } cases[] = {
      {"six CR LF lines", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25\r\n", true, 0.011f, -125.5f,
       49.25f},
      {"no final line end", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25", true, 0.011f, -125.5f,
       49.25f},
      {"LF only", "0.011\n0\n0\n-0.011\n-125.5\n49.25\n", true, 0.011f, -125.5f, 49.25f},
      {"blanks and later lines", " 0.022 \r\n0\r\n0\r\n-0.022\r\n\t-80.25\r\n 30.5\r\nextra\r\n",
       true, 0.022f, -80.25f, 30.5f},
      {"exponent", "1.1e-2\n0\n0\n0\n-1.255E2\n49.25\n", true, 0.011f, -125.5f, 49.25f},
      {"five lines", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n", false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
      {"a line not a number", "0.011\r\n0\r\n0\r\n-0.011\r\nwest\r\n49.25\r\n", false, 0, 0, 0},
      {"decimal comma", "0,011\r\n0\r\n0\r\n-0,011\r\n-125,5\r\n49,25\r\n", false, 0, 0, 0},
      {"an empty line 6", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n\r\n", false, 0, 0, 0},
      {"pixel size 0", "0\r\n0\r\n0\r\n0\r\n-125.5\r\n49.25\r\n", false, 0, 0, 0},
      {"pixel size negative", "-0.011\r\n0\r\n0\r\n0\r\n-125.5\r\n49.25\r\n", false, 0, 0, 0},
      {"latitude off the globe", "0.011\r\n0\r\n0\r\n0\r\n-125.5\r\n149.25\r\n", false, 0, 0, 0},
      {"beyond a Single", "1e39\r\n0\r\n0\r\n0\r\n-125.5\r\n49.25\r\n", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    QString reason;
    const auto values = ParseWorldFile(c.text, &reason);
    ASSERT_EQ(values.has_value(), c.ok) << c.name;
    if (values) {
      EXPECT_EQ(values->WorldDegPerPixel, c.deg) << c.name;
      EXPECT_EQ(values->WorldLeftLon, c.lon) << c.name;
      EXPECT_EQ(values->WorldTopLat, c.lat) << c.name;
    } else {
      EXPECT_FALSE(reason.isEmpty()) << c.name;
    }
  }
}

TEST(ComposeWorldVars, StoresAllThreeValuesOrNone) {
  app::AppState state;  // not the global one: ComposeWorldVars is given what it uses
  testsupport::TempDir dir;
  state.paths.CurrWorldPath = dir.file(QStringLiteral("CurrWorld.txt"));
  const auto reset = [&state] {
    state.geo.WorldDegPerPixel = 0;
    state.geo.WorldLeftLon = 0;
    state.geo.WorldTopLat = 0;
  };

  reset();
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 1) << "missing";
  EXPECT_EQ(state.geo.WorldDegPerPixel, 0.0f);

  // A directory of that name is not a world file.
  ASSERT_TRUE(QDir().mkpath(state.paths.CurrWorldPath));
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 1);
  ASSERT_TRUE(QDir().rmdir(state.paths.CurrWorldPath));

  // A partly good file gives nothing, not its first line.
  dir.write(QStringLiteral("CurrWorld.txt"), "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n");
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 1);
  EXPECT_EQ(state.geo.WorldDegPerPixel, 0.0f);

  dir.write(QStringLiteral("CurrWorld.txt"), "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25\r\n");
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 0);
  EXPECT_EQ(state.geo.WorldDegPerPixel, 0.011f);
  EXPECT_EQ(state.geo.WorldLeftLon, -125.5f);
  EXPECT_EQ(state.geo.WorldTopLat, 49.25f);
}

}  // namespace geo
