/*
 * Checks which link addresses the program hands to the system to open, and where it looks for a
 * sibling program. With one argument, MayOpenOutside allows http and https addresses in any letter
 * case, plus local file addresses or absolute paths. Given the address of the page holding the
 * link, it allows only web addresses when that page came over http, https or ftp. Local links are
 * kept only for pages that are local or have no address. SiblingProgramCandidates turns an
 * absolute program directory into candidate paths.
 */
#include "app/logic/link_url.h"

#include <gtest/gtest.h>

#include <string>

namespace app {

TEST(LinkUrl, OnlyWebAndFileAddressesLeaveTheProgram) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Any other scheme, a server path that starts with two slashes, an empty string and text with no
  // scheme are all refused. Spaces and quotes inside a web address do not stop it from opening.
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

// A page loaded over the network reached the desktop's opener with a file: link.
TEST(LinkUrl, ALinkOnAPageFromTheNetworkOpensOnlyWebAddresses) {
  struct Case {
    const char* page;
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8088/ridge/", "file:///etc/hostname", false},
      {"https://radar.example.org/map.htm", "FILE:///home/user/.ssh/id_rsa", false},
      {"http://127.0.0.1:8088/ridge/", "/etc/hostname", false},
      {"http://127.0.0.1:8088/ridge/", "javascript:alert(1)", false},
      {"http://127.0.0.1:8088/ridge/", "https://www.weather.gov/", true},
      {"HTTPS://radar.example.org/", "http://example.com/a b", true},
      {"ftp://example.com/page.htm", "file:///etc/hostname", false},
      // The program's own pages keep their local links.
      {"", "file:///usr/share/cumulor/CumulorHelp.htm", true},
      {"file:///usr/share/cumulor/AppClose.htm", "file:///usr/share/cumulor/CumulorHelp.htm", true},
      {"/usr/share/cumulor/AppClose.htm", "/usr/share/cumulor/CumulorHelp.htm", true},
      {"file:///usr/share/cumulor/AppClose.htm", "https://www.noaa.gov/", true},
      {"file:///usr/share/cumulor/AppClose.htm", "smb://server/share", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " -> " + c.url);
    EXPECT_EQ(MayOpenOutside(QString::fromLatin1(c.url), QString::fromLatin1(c.page)), c.opened);
  }
}

TEST(LinkUrl, SiblingProgramIsLookedForBesideAndAboveTheProgramDirectory) {
  struct Case {
    const char* appDir;
    QStringList candidates;
  };
  // A trailing slash on the directory is ignored. The first candidate sits in the directory's
  // parent and the second one level higher. So a directory right under the root gives one
  // candidate, and the root itself, an empty path or a relative path give none.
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
