/*
 * Checks the two local HTML pages byte for byte: the overlay page built from the process's overlay
 * addresses, and the refresh page built from the count and stamps in DirStamps. AtxProcess
 * supplies a process state whose overlay addresses come from BuildOverlayUrls. Header and kFooter
 * give the fixed framing that each expected page shares, and each test builds its expected bytes
 * from them. The writers are also checked for replacing an old file wholly, leaving it untouched
 * when the stamps are broken, naming the file in errors, and escaping markup characters in
 * addresses.
 */
#include "retrieval/logic/local_pages.h"

#include "retrieval/logic/server_urls.h"
#include "support/flush_spy.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace retrieval {
namespace {

// Every line ends in CRLF, so an expected page matches the written bytes only if the writers use
// CRLF as well; the title goes in as given.
std::string Header(const char* title) {
  return std::string(
             "<html>\r\n"
             "\r\n"
             "<head>\r\n"
             "<meta http-equiv=\"Content-Type\"\r\n"
             "content=\"text/html; charset=iso-8859-1\">\r\n"
             "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage Express 2.0\">\r\n"
             "<title>") +
         title +
         "</title>\r\n"
         "</head>\r\n"
         "\r\n"
         "<body bgcolor=\"#FFFFFF\">\r\n"
         "\r\n";
}

// There is no line break at the end, so an expected page ends right after the closing html tag.
const char kFooter[] = "<p>&nbsp;</p>\r\n</body>\r\n</html>";

app::ProcessState AtxProcess() {
  app::ProcessState p;
  p.ServerBase = "http://radar.test/";
  p.ProductCode = "N0R";
  p.SiteId = "ATX";
  BuildOverlayUrls(p, p.ServerBase, p.ProductCode, p.SiteId);
  return p;
}

TEST(LocalPages, Orig5PageByteForByte) {
  testsupport::TempDir tmp;
  const QString path = tmp.file("Orig5img.htm");
  const platform::Result<> w = WriteOrig5ImgPage(AtxProcess(), path);
  ASSERT_TRUE(w.ok()) << w.error().toStdString();
  const std::string expected =
      Header("Sample 5 Images") +
      "<p><img\r\nsrc=\"http://radar.test/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg\"></p>\r\n"
      "\r\n"
      "<p><img\r\nsrc=\"http://radar.test/ridge/Overlays/Rivers/Short/ATX_Rivers_Short.gif\">"
      "</p>\r\n"
      "\r\n"
      "<p><img\r\nsrc=\"http://radar.test/ridge/Overlays/County/Short/ATX_County_Short.gif\">"
      "</p>\r\n"
      "\r\n"
      "<p><img\r\nsrc=\"http://radar.test/ridge/Overlays/Highways/Short/"
      "ATX_Highways_Short.gif\"></p>\r\n"
      "\r\n"
      "<p><img\r\nsrc=\"http://radar.test/ridge/Overlays/Cities/Short/ATX_City_Short.gif\">"
      "</p>\r\n"
      "\r\n" +
      kFooter;
  EXPECT_EQ(testsupport::readAll(path).toStdString(), expected);
}

TEST(LocalPages, Ref3PageWithOneStamp) {
  testsupport::TempDir tmp;
  app::ProcessState p = AtxProcess();
  // Filling ImageUrls with junk shows that the refresh page is built from DirStamps alone.
  p.ImageUrls.fill("not read");
  // The first entry is the count and the stamps follow, so a count of 1 yields one radar, warnings
  // and legend triple.
  p.DirStamps = {"1", "20061015_1432"};
  const QString path = tmp.file("Ref3img.htm");
  testsupport::FlushSpy spy;
  ASSERT_TRUE(WriteRef3ImgPage(p, path).ok());
  EXPECT_TRUE(spy.paths().isEmpty());  // made again for every refresh: not flushed
  const std::string expected =
      Header("Sample Refresh 3 Images") +
      "<p><img\r\nsrc=\"http://radar.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif\">"
      "</p>\r\n"
      "\r\n"
      "<p><img\r\nsrc=\"http://radar.test/ridge/Warnings/Short/ATX/"
      "ATX_20061015_1432_Warnings.gif\"></p>\r\n"
      "\r\n"
      "<p><img\r\nsrc=\"http://radar.test/ridge/Legend/N0R/ATX/"
      "ATX_20061015_1432_N0R_Legend.gif\"></p>\r\n"
      "\r\n" +
      kFooter;
  EXPECT_EQ(testsupport::readAll(path).toStdString(), expected);
}

TEST(LocalPages, Ref3PageWithFiveStampsNewestFirst) {
  app::ProcessState p = AtxProcess();
  p.DirStamps = {"5",
                 "20061015_1432",
                 "20061015_1427",
                 "20061015_1421",
                 "20061015_1416",
                 "20061015_1410",
                 "20061015_1400"};  // beyond the count: not on the page
  const auto page = Ref3ImgPageBytes(p);
  ASSERT_TRUE(page);
  std::vector<std::string> expected;
  // Each stamp gives three addresses in list order, so five stamps make fifteen images with the
  // newest stamp first.
  for (const char* t : {"1432", "1427", "1421", "1416", "1410"}) {
    const std::string s = std::string("ATX_20061015_") + t;
    expected.push_back("http://radar.test/ridge/RadarImg/N0R/ATX/" + s + "_N0R.gif");
    expected.push_back("http://radar.test/ridge/Warnings/Short/ATX/" + s + "_Warnings.gif");
    expected.push_back("http://radar.test/ridge/Legend/N0R/ATX/" + s + "_N0R_Legend.gif");
  }
  std::string text = Header("Sample Refresh 3 Images");
  for (const auto& url : expected) text += "<p><img\r\nsrc=\"" + url + "\"></p>\r\n\r\n";
  text += kFooter;
  EXPECT_EQ(page->toStdString(), text);
}

TEST(LocalPages, LongerOldPageLeavesNoTail) {
  testsupport::TempDir tmp;
  // An old file of 20000 bytes, far longer than the new page, shows that the write truncates
  // instead of overwriting only the start.
  const QString path = tmp.write("Ref3img.htm", QByteArray(20000, 'x'));
  app::ProcessState p = AtxProcess();
  p.DirStamps = {"1", "20061015_1432"};
  ASSERT_TRUE(WriteRef3ImgPage(p, path).ok());
  EXPECT_EQ(testsupport::readAll(path), *Ref3ImgPageBytes(p));
}

// DirStamps that do not hold the count they claim write nothing: the old page stays whole.
TEST(LocalPages, Ref3PageNotWrittenFromBrokenStamps) {
  testsupport::TempDir tmp;
  const QString path = tmp.write("Ref3img.htm", "old page");
  app::ProcessState p = AtxProcess();
  // The lists are an empty list, a count that is no number, a count of 2 with one stamp, a
  // negative count, and an empty count.
  const QStringList broken[] = {
      {}, {"x", "20061015_1432"}, {"2", "20061015_1432"}, {"-1"}, {"", "20061015_1432"}};
  for (const auto& stamps : broken) {
    p.DirStamps = stamps;
    const platform::Result<> w = WriteRef3ImgPage(p, path);
    EXPECT_FALSE(w.ok()) << stamps.join(',').toStdString();
    EXPECT_TRUE(w.error().contains("Ref3img.htm")) << w.error().toStdString();
    EXPECT_EQ(testsupport::readAll(path), "old page");
  }
  p.DirStamps = {" 1", "20061015_1432"};  // read as a number, as the count always was
  EXPECT_TRUE(WriteRef3ImgPage(p, path).ok());
}

TEST(LocalPages, UnwritablePlaceReportsWhy) {
  testsupport::TempDir tmp;
  // The parent directory does not exist, so the write must fail.
  const platform::Result<> w = WriteOrig5ImgPage(AtxProcess(), tmp.file("missing/Orig5img.htm"));
  EXPECT_FALSE(w.ok());
  EXPECT_TRUE(w.error().contains("Orig5img.htm")) << w.error().toStdString();
}

TEST(LocalPages, QuoteInAServerRootCannotBreakTheAttribute) {
  app::ProcessState p;
  // Only ImageUrls is set; the quote, the ampersand and the angle brackets must come out as
  // entities inside the src attribute.
  p.ImageUrls = {"http://radar.test/a\"b.jpg?x=1&y=<2>"};
  const QByteArray page = Orig5ImgPageBytes(p);
  EXPECT_TRUE(page.contains("src=\"http://radar.test/a&quot;b.jpg?x=1&amp;y=&lt;2&gt;\">"));
}

}  // namespace
}  // namespace retrieval
