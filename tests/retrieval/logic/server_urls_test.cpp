/*
 * Checks the radar URL builders against one fixed base and timestamp: the path of every layer slot
 * for short-range and long-range products, the county world file, the RadarImg directory page, the
 * upper-casing of site and product, and which slots each Build function writes into a
 * ProcessState. The first test pins the literal paths once. Later tests compare against LayerUrl
 * itself, so a format change is caught by that table alone.
 */
#include "retrieval/logic/server_urls.h"

#include <gtest/gtest.h>

#include <string>

namespace retrieval {
namespace {

// Ends in a slash: every expected URL is this text plus a path with no leading slash, so the
// builders append without adding a separator.
const QString kBase = QStringLiteral("http://radar.test/");

TEST(ServerUrls, EverySlotOfTheExampleSite) {
  struct Case {
    int fileNo;
    const char* product;
    const char* url;
  };
  // Expected paths relative to kBase. Only the product picks the Short or Long directories: N0R
  // and NCR are short, N0Z is long. Only the radar, warnings and legend slots carry the timestamp;
  // the overlay slots get none.
  const Case cases[] = {
      {FileTopo, "N0R", "ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg"},
      {FileRivers, "N0R", "ridge/Overlays/Rivers/Short/ATX_Rivers_Short.gif"},
      {FileCounties, "N0R", "ridge/Overlays/County/Short/ATX_County_Short.gif"},
      {FileHighways, "N0R", "ridge/Overlays/Highways/Short/ATX_Highways_Short.gif"},
      {FileCities, "N0R", "ridge/Overlays/Cities/Short/ATX_City_Short.gif"},
      {FileRadar, "N0R", "ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif"},
      {FileWarnings, "N0R", "ridge/Warnings/Short/ATX/ATX_20061015_1432_Warnings.gif"},
      {FileLegend, "N0R", "ridge/Legend/N0R/ATX/ATX_20061015_1432_N0R_Legend.gif"},
      // The long range: overlays and warnings from the "Long" directories.
      {FileTopo, "N0Z", "ridge/Overlays/Topo/Long/ATX_Topo_Long.jpg"},
      {FileRivers, "N0Z", "ridge/Overlays/Rivers/Long/ATX_Rivers_Long.gif"},
      {FileCounties, "N0Z", "ridge/Overlays/County/Long/ATX_County_Long.gif"},
      {FileHighways, "N0Z", "ridge/Overlays/Highways/Long/ATX_Highways_Long.gif"},
      {FileCities, "N0Z", "ridge/Overlays/Cities/Long/ATX_City_Long.gif"},
      {FileRadar, "N0Z", "ridge/RadarImg/N0Z/ATX/ATX_20061015_1432_N0Z.gif"},
      {FileWarnings, "N0Z", "ridge/Warnings/Long/ATX/ATX_20061015_1432_Warnings.gif"},
      {FileLegend, "N0Z", "ridge/Legend/N0Z/ATX/ATX_20061015_1432_N0Z_Legend.gif"},
      // Composite reflectivity is a short-range product like the others.
      {FileCities, "NCR", "ridge/Overlays/Cities/Short/ATX_City_Short.gif"},
      {FileWarnings, "NCR", "ridge/Warnings/Short/ATX/ATX_20061015_1432_Warnings.gif"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LayerUrl(c.fileNo, kBase, c.product, "ATX", "20061015_1432").toStdString(),
              "http://radar.test/" + std::string(c.url))
        << c.fileNo << " " << c.product;
  }
  // Slot numbers outside the table, here 8 and -1, give an empty string rather than a URL.
  EXPECT_TRUE(LayerUrl(8, kBase, "N0R", "ATX", "20061015_1432").isEmpty());
  EXPECT_TRUE(LayerUrl(-1, kBase, "N0R", "ATX", "20061015_1432").isEmpty());
}

// The world file is the county overlay's path with .gfw in place of .gif. RadarImgBaseFor has no
// trailing slash; DirPageUrl adds the product, the site and a closing slash to it.
TEST(ServerUrls, WorldFileAndDirectoryPage) {
  EXPECT_EQ(WorldFileUrlFor(kBase, "N0R", "ATX").toStdString(),
            "http://radar.test/ridge/Overlays/County/Short/ATX_County_Short.gfw");
  EXPECT_EQ(WorldFileUrlFor(kBase, "N0Z", "ATX").toStdString(),
            "http://radar.test/ridge/Overlays/County/Long/ATX_County_Long.gfw");
  EXPECT_EQ(RadarImgBaseFor(kBase).toStdString(), "http://radar.test/ridge/RadarImg");
  EXPECT_EQ(DirPageUrl(RadarImgBaseFor(kBase), "N0R", "ATX").toStdString(),
            "http://radar.test/ridge/RadarImg/N0R/ATX/");
}

// The server names its files in upper case; a site id given in lower case must not reach it.
TEST(ServerUrls, SiteIdAndProductCodeUpperCasedInEveryUrl) {
  for (int n = FileTopo; n <= FileLegend; ++n) {
    const QString url = LayerUrl(n, kBase, "n0r", "atx", "20061015_1432");
    EXPECT_FALSE(url.contains("atx")) << url.toStdString();
    EXPECT_FALSE(url.contains("n0r")) << url.toStdString();
    // Equal to the upper-case call, so the whole URL is folded, not just the two parts checked
    // above.
    EXPECT_EQ(url, LayerUrl(n, kBase, "N0R", "ATX", "20061015_1432"));
  }
  EXPECT_EQ(WorldFileUrlFor(kBase, "n0z", "Atx"), WorldFileUrlFor(kBase, "N0Z", "ATX"));
  EXPECT_EQ(DirPageUrl("http://radar.test/ridge/RadarImg", "n0r", "atx").toStdString(),
            "http://radar.test/ridge/RadarImg/N0R/ATX/");
}

TEST(ServerUrls, BuildersFillTheirSlotsOnly) {
  app::ProcessState p;
  // Every slot starts as "old", so a slot that a builder leaves alone still reads "old"
  // afterwards.
  p.ImageUrls.fill("old");
  // Sets RadarImgBase and only FileTopo through FileCities, with no timestamp; the site goes in
  // lower case and comes out upper.
  BuildOverlayUrls(p, kBase, "N0Z", "atx");
  EXPECT_EQ(p.RadarImgBase.toStdString(), "http://radar.test/ridge/RadarImg");
  for (int n = FileTopo; n <= FileCities; ++n) {
    EXPECT_EQ(p.ImageUrls[n], LayerUrl(n, kBase, "N0Z", "ATX")) << n;
  }
  for (int n = FileRadar; n <= FileLegend; ++n) EXPECT_EQ(p.ImageUrls[n], "old") << n;

  // Fills FileRadar through FileLegend with the timestamp and keeps the overlay slots set above,
  // as the FileTopo check shows.
  BuildImageUrls(p, kBase, "N0Z", "atx", "20061015_1432");
  for (int n = FileRadar; n <= FileLegend; ++n) {
    EXPECT_EQ(p.ImageUrls[n], LayerUrl(n, kBase, "N0Z", "ATX", "20061015_1432")) << n;
  }
  EXPECT_EQ(p.ImageUrls[FileTopo], LayerUrl(FileTopo, kBase, "N0Z", "ATX"));

  // DirPageUrl(p) reads ProductCode and SiteId from the state and the RadarImgBase that
  // BuildOverlayUrls set above.
  p.ProductCode = "N0Z";
  p.SiteId = "atx";
  EXPECT_EQ(DirPageUrl(p).toStdString(), "http://radar.test/ridge/RadarImg/N0Z/ATX/");

  BuildWorldFileUrl(p, kBase, "N0Z", "atx");
  EXPECT_EQ(p.WorldFileUrl.toStdString(),
            "http://radar.test/ridge/Overlays/County/Long/ATX_County_Long.gfw");
  // The second world file URL is the first with everything after the host lower-cased.
  EXPECT_EQ(p.WorldFileUrlLower.toStdString(),
            "http://radar.test/ridge/overlays/county/long/atx_county_long.gfw");
}

}  // namespace
}  // namespace retrieval
