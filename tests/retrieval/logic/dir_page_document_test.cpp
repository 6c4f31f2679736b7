/*
 * Tests AbsoluteLinks with a stub page that always reports "complete" and hands back the links and
 * address it was built with. Links are resolved against the page's address. An empty address, or
 * one that is relative, leaves every link as given.
 */
#include "retrieval/logic/dir_page_document.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

class Page : public DirPageDocument {
 public:
  Page(QString base, QStringList links) : base_(std::move(base)), links_(std::move(links)) {}
  QString ReadyState() const override { return "complete"; }
  QStringList Links() const override { return links_; }
  QString LocationURL() const override { return base_; }

 private:
  QString base_;
  QStringList links_;
};

TEST(DirPageDocument, RelativeLinksMadeAbsoluteAgainstThePage) {
  const Page page("http://radar.test/ridge/RadarImg/N0R/ATX/",
                  {"?C=N;O=D", "/ridge/RadarImg/N0R/", "../", "ATX_20061015_1432_N0R.gif",
                   "http://other.test/ATX_20061015_1437_N0R.gif"});
  // From .../N0R/ATX/, "../" and the absolute path "/ridge/RadarImg/N0R/" both give .../N0R/. The
  // query and the bare file name are appended to the ATX directory, and the full address on
  // another server is kept as it is.
  EXPECT_EQ(
      AbsoluteLinks(page),
      (QStringList{"http://radar.test/ridge/RadarImg/N0R/ATX/?C=N;O=D",
                   "http://radar.test/ridge/RadarImg/N0R/", "http://radar.test/ridge/RadarImg/N0R/",
                   "http://radar.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif",
                   "http://other.test/ATX_20061015_1437_N0R.gif"}));
}

TEST(DirPageDocument, WithoutAPageUrlTheLinksStayAsGiven) {
  const QStringList links{"ATX_20061015_1432_N0R.gif", "http://radar.test/x/"};
  EXPECT_EQ(AbsoluteLinks(Page("", links)), links);
  // A relative page address gives no base to resolve against, so it acts like an empty one.
  EXPECT_EQ(AbsoluteLinks(Page("relative/page.htm", links)), links);
}

}  // namespace
}  // namespace retrieval
