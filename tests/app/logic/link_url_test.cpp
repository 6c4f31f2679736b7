#include "app/logic/link_url.h"

#include <gtest/gtest.h>

namespace app {

TEST(LinkUrl, OnlyWebAndFileAddressesLeaveTheProgram) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://www.weather.gov/", true},
      {"http://example.com/a b\"c;d", true},
      {"HTTP://EXAMPLE.COM/", true},
      {"file:///usr/share/cumulor/CumulorHelp.htm", true},
      {"/usr/share/cumulor/CumulorHelp.htm", true},
      {"javascript:alert(1)", false},
      {"JavaScript:window.open('x')", false},
      {"smb://server/share/run.exe", false},
      {"//server/share", false},
      {"mailto:a@b.c", false},
      {"vbscript:msgbox", false},
      {"ftp://example.com/", false},
      {"", false},
      {"just words", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(MayOpenOutside(QString::fromLatin1(c.url)), c.opened);
  }
}

TEST(LinkUrl, SiblingProgramIsLookedForBesideAndAboveTheProgramDirectory) {
  struct Case {
    const char* appDir;
    QStringList candidates;
  };
  const Case cases[] = {
      {"/opt/tools/cumulor", {"/opt/tools/quendrix/quendrix", "/opt/quendrix/quendrix"}},
      {"/opt/cumulor/", {"/opt/quendrix/quendrix", "/quendrix/quendrix"}},
      {"/cumulor", {"/quendrix/quendrix"}},
      {"/", {}},
      {"", {}},
      {"relative", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appDir);
    EXPECT_EQ(SiblingProgramCandidates(QString::fromLatin1(c.appDir)), c.candidates);
  }
}

}  // namespace app
