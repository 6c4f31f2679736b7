#include "platform/web/page_content.h"

#include "platform/web/html_document.h"
#include "platform/web/qt_print.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace platform {
namespace {

const QUrl kBase(QStringLiteral("file:///srv/pages/Page.htm"));

// The runs of a page as "text", "[img n]", "<br>", with a link number as "@n".
QStringList Runs(const std::vector<PageBlock>& blocks) {
  QStringList out;
  for (const PageBlock& b : blocks) {
    QString line = b.rule ? QStringLiteral("<hr>") : QString();
    if (b.heading) line += QStringLiteral("h%1:").arg(b.heading);
    for (const PageRun& r : b.runs) {
      switch (r.kind) {
        case PageRun::Kind::Text:
          line += r.text;
          break;
        case PageRun::Kind::Image:
          line += QStringLiteral("[img %1]").arg(r.image);
          break;
        case PageRun::Kind::LineBreak:
          line += QStringLiteral("<br>");
          break;
      }
      if (r.link >= 0) line += QStringLiteral("@%1").arg(r.link);
    }
    out << line;
  }
  return out;
}

TEST(PageContent, BlocksRunsAndTheDocumentsOwnLinkAndPictureNumbers) {
  // Links and pictures in noscript and map are counted as the document counts them, though
  // not shown, so that the numbers of the shown ones match.
  const QByteArray html =
      "<html><head><title>T</title><link href=\"x.css\"></head>"
      "<body><h2> Radar\n  sites </h2>"
      "<noscript><a href=\"ns.htm\">no</a><img src=\"ns.gif\"></noscript>"
      "<p>One <b>two</b> <a href=\"a.htm\">link <img src=\"in.gif\"></a><br>three</p>"
      "<img src=\"map.gif\" usemap=\"#m\"><map name=\"m\"><area href=\"x\" coords=\"1,1,2,2\">"
      "<p>hidden map text</p></map>"
      "<hr><pre>  keep\n   blanks</pre><script>var a = '<a href=q>';</script>"
      "<p>   </p><ul><li>item</li></ul></body></html>";
  HtmlDocument doc;
  doc.load(html, kBase);
  ASSERT_EQ(doc.links().size(), 3u);   // ns.htm, a.htm, the area
  ASSERT_EQ(doc.images().size(), 3u);  // ns.gif, in.gif, map.gif
  EXPECT_TRUE(doc.links()[1].href.endsWith("a.htm"));

  EXPECT_EQ(Runs(ReadPageBlocks(html, kBase)),
            (QStringList{"h2: Radar sites ", "One two link @1[img 1]@1<br>three", "[img 2]", "<hr>",
                         "  keep\n   blanks", "item"}));
  const auto blocks = ReadPageBlocks(html, kBase);
  EXPECT_TRUE(blocks[1].runs[1].bold);
  EXPECT_TRUE(blocks[4].preformatted);
  EXPECT_EQ(blocks[5].indent, 1);
}

TEST(PageContent, NothingToShowFromEmptyOrBrokenBytes) {
  EXPECT_TRUE(ReadPageBlocks("", kBase).empty());
  EXPECT_TRUE(ReadPageBlocks("<html><body></body></html>", kBase).empty());
  EXPECT_TRUE(TextPageBlocks("").empty());
  // Tag soup still reads.
  EXPECT_EQ(Runs(ReadPageBlocks("<p>open <b>bold <i>both</p>after", kBase)),
            (QStringList{"open bold both", "after"}));
}

TEST(PageContent, WhichDocumentsAreText) {
  struct Case {
    const char* url;
    QByteArray body;
    bool text;
  };
  const Case cases[] = {
      {"http://h/ridge/Overlays/County/Short/ATX_County_Short.gfw", "0.01\n0\n", true},
      {"file:///d/notes.txt", "<html>", true},  // the name decides
      {"file:///d/DopplerSites.htm", "plain words", false},
      {"http://h/ridge/RadarImg/N0R/ATX/", "\n  <!DOCTYPE html><html>", false},
      {"http://h/data", "  12.5 lines of numbers", true},  // no name: the bytes decide
      {"http://h/data", "\xEF\xBB\xBF<html>", false},
      {"http://h/data", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTextDocument(c.body, QUrl(c.url)), c.text) << c.url;
  }
}

}  // namespace
}  // namespace platform
