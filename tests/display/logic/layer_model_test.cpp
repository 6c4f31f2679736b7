/*
 * Checks the layer table's helpers: the file each layer reads for a frame, its name and undrawn
 * ground colour, the city overlay's file name, the layer at a stacking place, and the
 * light-background test.
 */
#include "display/logic/layer_model.h"

#include <gtest/gtest.h>

namespace display {

TEST(LayerModel, FilesOfEachLayer) {
  LayerFilePaths paths;
  paths.UserAppDir = "/home/u/.local/share/Cumulor";
  paths.LoopSetPath = paths.UserAppDir + "/Loop Images/Set";
  const QString loop = paths.UserAppDir + "/Loop Images/";
  // Radar and warnings come from the frame's own set folder, here Set12; the other layers are
  // shared by all frames.
  const QString expected[kLayerCount] = {
      loop + "file0.jpg", loop + "file1.gif", loop + "Set12/file5.gif", loop + "file2.gif",
      loop + "file3.gif", loop + "file4.gif", loop + "Set12/file6.gif"};
  for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(LayerFilePath(i, 12, paths), expected[i]) << i;
  EXPECT_EQ(LayerName(LayerRadar), "Radar Data");
  EXPECT_EQ(LayerBackColor(LayerTopography), std::nullopt);
  EXPECT_EQ(LayerBackColor(LayerCities), 0);
  EXPECT_EQ(LayerBackColor(LayerCounties), 0xFFFFFF);
}

TEST(LayerModel, CityOverlayNamesTheRangeBeforeTheSite) {
  struct Case {
    const char* product;
    const char* file;
  };
  // N0Z keeps its own file; every other product tried here, even an empty one, falls back to the
  // N0R file.
  for (const Case& c :
       {Case{"N0Z", "/u/OpCities/zOpCityN0ZATX.gif"}, Case{"N0R", "/u/OpCities/zOpCityN0RATX.gif"},
        Case{"NTP", "/u/OpCities/zOpCityN0RATX.gif"}, Case{"", "/u/OpCities/zOpCityN0RATX.gif"}}) {
    EXPECT_EQ(CityOverlayFilePath("/u", "ATX", c.product), c.file) << c.product;
  }
}

// A site id that comes in lower case (a set record, a map link) names the same file as the
// upper-case id the city-marker window writes under.
TEST(LayerModel, CityOverlayNameIsTheSameForEveryCaseOfTheSiteId) {
  for (const char* site : {"ATX", "atx", "Atx"}) {
    EXPECT_EQ(CityOverlayFilePath("/u", site, "N0R"), "/u/OpCities/zOpCityN0RATX.gif") << site;
  }
}

TEST(LayerModel, PositionsAndTheLightTest) {
  // Place 2, held twice, gives the lower index, 1. Place 3 is unclaimed, and place 7 is unclaimed
  // because index 6 holds 9.
  const std::array<Integer, kLayerCount> order = {1, 2, 2, 4, 5, 6, 9};
  EXPECT_EQ(LayerAtPosition(2, order), 1);
  EXPECT_EQ(LayerAtPosition(3, order), std::nullopt);
  EXPECT_EQ(LayerAtPosition(7, order), std::nullopt);
  struct Case {
    Long color;
    bool light;
  };
  // &HC0C0BF and &HBFFFFF lie just below &HC0C0C0 as numbers and count as dark. &HC10000, dark
  // blue to the eye, lies above it and counts as light.
  for (const Case& c :
       {Case{0xC0C0C0, true}, Case{0xC0C0BF, false}, Case{0xBFFFFF, false}, Case{0xC10000, true},
        Case{0xFFFFFF, true}, Case{0, false}, Case{static_cast<Long>(0x80000005), false}}) {
    EXPECT_EQ(IsLightBackground(c.color), c.light) << std::hex << c.color;
  }
}

}  // namespace display
