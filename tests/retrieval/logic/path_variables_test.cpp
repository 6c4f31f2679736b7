/*
 * Checks that SetPathVariables derives each path and file URL shown from two directories. Shipped
 * pages such as StartBlank, AppClose and the site map come from the app directory, and the user's
 * files come from the user directory. SiteMapFileName picks the site map page from a variant
 * number.
 */
#include "retrieval/logic/path_variables.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

TEST(PathVariables, PathsAndUrlsFromTheTwoDirectories) {
  app::Paths p;
  // The space in the user directory stays as it is in the paths but becomes %20 in the file URLs;
  // the last argument, 2, selects DopplerSites2.htm.
  SetPathVariables(p, "/opt/Cumulor/share/cumulor", "/home/Ann B/.local/share/Cumulor", 2);
  // Each row holds a reference into p, so it reads the fields SetPathVariables just filled.
  const struct {
    const QString& value;
    const char* expected;
  } rows[] = {
      {p.AppDir, "/opt/Cumulor/share/cumulor"},
      {p.UserAppDir, "/home/Ann B/.local/share/Cumulor"},
      {p.SetsRoot, "/home/Ann B/.local/share/Cumulor/Saved Image Sets"},
      {p.LoopSetPath, "/home/Ann B/.local/share/Cumulor/Loop Images/Set"},
      {p.GifExt, ".gif"},
      {p.CurrWorldPath, "/home/Ann B/.local/share/Cumulor/CurrWorld.txt"},
      {p.CurrSetRecPath, "/home/Ann B/.local/share/Cumulor/Loop Images/CurrSetRec.sis"},
      {p.Orig5Path, "/home/Ann B/.local/share/Cumulor/Orig5img.htm"},
      {p.Orig5Url, "file:///home/Ann%20B/.local/share/Cumulor/Orig5img.htm"},
      {p.Ref3Path, "/home/Ann B/.local/share/Cumulor/Ref3img.htm"},
      {p.Ref3Url, "file:///home/Ann%20B/.local/share/Cumulor/Ref3img.htm"},
      {p.StartBlankPath, "/opt/Cumulor/share/cumulor/StartBlank.htm"},
      {p.StartBlankUrl, "file:///opt/Cumulor/share/cumulor/StartBlank.htm"},
      {p.AppClosePath, "/opt/Cumulor/share/cumulor/AppClose.htm"},
      {p.AppCloseUrl, "file:///opt/Cumulor/share/cumulor/AppClose.htm"},
      {p.SiteMapPath, "/opt/Cumulor/share/cumulor/DopplerSites2.htm"},
      {p.SiteMapUrl, "file:///opt/Cumulor/share/cumulor/DopplerSites2.htm"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.value.toStdString(), r.expected);
}

TEST(PathVariables, MapPageByVariant) {
  const struct {
    Integer page;
    const char* name;
  } rows[] = {
      {0, "DopplerSites.htm"}, {1, "DopplerSites1.htm"}, {2, "DopplerSites2.htm"},
      {3, "DopplerSites.htm"}, {-1, "DopplerSites.htm"},
  };
  for (const auto& r : rows) EXPECT_EQ(SiteMapFileName(r.page).toStdString(), r.name) << r.page;
}

}  // namespace
}  // namespace retrieval
