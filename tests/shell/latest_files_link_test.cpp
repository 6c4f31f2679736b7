// The latest-files window's double-click opens the directory page through the program's one
// link opener, which tells the user when no browser shows it.
#include <QUrl>

#include <memory>

#include "app/windows/form5_link_opener.h"
#include "retrieval/windows/form8_latest_files.h"
#include "start_up_fixture.h"

namespace app {

using LatestFilesLinkTest = StartUpFixture;

TEST_F(LatestFilesLinkTest, DoubleClickWithoutABrowserSaysThePageCouldNotBeOpened) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Windows& w = program().windows();
  QStringList browsed;
  bool browserStarts = false;
  // The program's link opener, with the desktop's browser scripted and no sibling program.
  LinkOpenerOutside outside;
  outside.OpenInBrowser = [&](const QUrl& url) {
    browsed << url.toString();
    return browserStarts;
  };
  outside.IsPlainFile = [](const QString&) { return false; };
  w.form5 = std::make_unique<Form5>(State().paths, std::move(outside));
  w.form5->Load();
  ProcessState& p = State().process;
  p.RadarImgBase = QStringLiteral("http://127.0.0.1:8088/ridge/RadarImg");
  p.ProductCode = QStringLiteral("N0R");
  p.SiteId = QStringLiteral("ATX");
  const QString page = QStringLiteral("http://127.0.0.1:8088/ridge/RadarImg/N0R/ATX/");

  // The read-time line, then the header line.
  w.form8->Label1_DblClick(0);
  ASSERT_EQ(browsed, QStringList{page});
  ASSERT_EQ(messages_.calls().size(), 1u);
  EXPECT_TRUE(messages_.calls()[0].text.contains(QStringLiteral("The Page Could Not Be Opened")));
  EXPECT_TRUE(messages_.calls()[0].text.contains(page));
  browserStarts = true;
  w.form8->Label1_DblClick(retrieval::MaxLatestFiles + 1);
  EXPECT_EQ(browsed.size(), 2);
  EXPECT_EQ(messages_.calls().size(), 1u);
  // A file line is no link.
  w.form8->Label1_DblClick(3);
  EXPECT_EQ(browsed.size(), 2);
}

}  // namespace app
