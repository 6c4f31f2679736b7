/*
 * Tests the link opener (Form5) with its outside world injected: starting a program, opening the
 * desktop's browser and asking whether a path is a plain file, where the first two only record
 * their calls. The program's directory sits in a scratch tree, and a sibling program named
 * quendrix can be put in a quendrix folder under any ancestor. The expected path for a link: a
 * nearer sibling is chosen over a higher one and gets the URL as its one argument, otherwise the
 * browser opens it. Refused addresses reach neither, and a failed start is reported through the
 * message window.
 */
#include "app/windows/form5_link_opener.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include "app/state/app_state.h"
#include "app/windows/help_pages.h"
#include "app/windows/show_msg_wind.h"
#include "support/temp_dir.h"

namespace app {

namespace {

// An http address used as the page a taken-over link came from.
const QString kServedPage = QStringLiteral("http://127.0.0.1:8088/ridge/");

// The program in <tmp>/opt/tools/cumulor; the sibling program where each case puts it.
class OpenerFixture : public ::testing::Test {
 protected:
  OpenerFixture() {
    // The program directory is opt/tools/cumulor, so the sibling is sought in opt/tools and then
    // opt.
    appDir_ = tmp_.file(QStringLiteral("opt/tools/cumulor"));
    QDir().mkpath(appDir_);
    state_.state().paths.AppDir = appDir_;
    // By default each start and browse succeeds and is recorded.
    startProcess_ = [this](const QString& program, const QStringList& arguments) {
      started_.push_back({program, arguments});
      return true;
    };
    openInBrowser_ = [this](const QUrl& url) {
      browsed_ << url.toString();
      return true;
    };
    // Checks the real scratch tree, so a directory in the sibling's place is not counted.
    isPlainFile_ = [](const QString& path) { return QFileInfo(path).isFile(); };
  }
  // The opener's outside world: the fixture's members, which a case may change.
  LinkOpenerOutside Outside() {
    // Each lambda calls the member at call time, so a test that reassigns startProcess_ or
    // isPlainFile_ changes the opener already built.
    return {[this](const QString& program, const QStringList& arguments) {
              return startProcess_(program, arguments);
            },
            [this](const QUrl& url) { return openInBrowser_(url); },
            [this](const QString& path) { return isPlainFile_(path); }};
  }
  // Installs the sibling program (a plain file) in the directory `under` of the scratch tree.
  QString installSibling(const QString& under) {
    // Creates the empty file under/quendrix/quendrix and its folders.
    const QString path = tmp_.file(under + QStringLiteral("/quendrix/quendrix"));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }

  testsupport::TempDir tmp_;
  QString appDir_;
  ScopedAppState state_;
  std::function<bool(const QString&, const QStringList&)> startProcess_;
  std::function<bool(const QUrl&)> openInBrowser_;
  std::function<bool(const QString&)> isPlainFile_;
  // Built with the shared paths; the root-directory test changes AppDir afterwards and relies on
  // the opener reading it at each call.
  Form5 opener_{state_.state().paths, Outside()};
  std::vector<std::pair<QString, QStringList>> started_;
  QStringList browsed_;
};

}  // namespace

// Blanks, quotes and a semicolon must reach the program unchanged and as a single argument.
TEST_F(OpenerFixture, SiblingProgramGetsTheUrlAsOneArgument) {
  const QString sibling = installSibling(QStringLiteral("opt/tools"));
  const QString url = QStringLiteral("http://example.com/a b/\"quoted\";rm -rf ~");
  opener_.OpenPage(url);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].first, sibling);
  EXPECT_EQ(started_[0].second, QStringList{url});
  EXPECT_TRUE(browsed_.isEmpty());
  EXPECT_TRUE(opener_.ExternalUrl.isEmpty());
}

// With only opt/quendrix present it is used; once opt/tools/quendrix exists, the nearer one wins.
TEST_F(OpenerFixture, TheNearerSiblingWinsAndADirectoryDoesNotCount) {
  const QString higher = installSibling(QStringLiteral("opt"));
  opener_.OpenPage(QStringLiteral("https://www.weather.gov/"));
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].first, higher);
  const QString nearer = installSibling(QStringLiteral("opt/tools"));
  opener_.OpenPage(QStringLiteral("https://www.weather.gov/"));
  ASSERT_EQ(started_.size(), 2u);
  EXPECT_EQ(started_[1].first, nearer);
  // A directory in the sibling program's place is no program: the desktop's browser.
  QFile::remove(nearer);
  QFile::remove(higher);
  QDir().mkpath(nearer);
  opener_.OpenPage(QStringLiteral("https://www.weather.gov/"));
  EXPECT_EQ(started_.size(), 2u);
  EXPECT_EQ(browsed_, QStringList{QStringLiteral("https://www.weather.gov/")});
}

// None of these schemes reaches the sibling or, with the sibling removed, the browser.
TEST_F(OpenerFixture, ScriptAndShareAddressesAreRefused) {
  installSibling(QStringLiteral("opt/tools"));
  for (const char* url : {"javascript:alert(document.cookie)", "smb://server/share/x.exe",
                          "vbscript:run", "ftp://example.com/"}) {
    SCOPED_TRACE(url);
    opener_.OpenPage(QString::fromLatin1(url));
  }
  EXPECT_TRUE(started_.empty());
  EXPECT_TRUE(browsed_.isEmpty());
  // Nor does the desktop's browser get one when no sibling is there.
  QDir(tmp_.file(QStringLiteral("opt/tools/quendrix"))).removeRecursively();
  opener_.OpenPage(QStringLiteral("javascript:alert(1)"));
  EXPECT_TRUE(browsed_.isEmpty());
}

// Without a sibling the taken-over link goes to the browser; with one, to the program, and the
// opener window stays hidden.
TEST_F(OpenerFixture, APageTakenOverFromAnotherBrowserEndsWhereAHelpPageDoes) {
  opener_.TakeOverNewWindow(QStringLiteral("https://www.noaa.gov/"), kServedPage);
  EXPECT_EQ(browsed_, QStringList{QStringLiteral("https://www.noaa.gov/")});
  EXPECT_EQ(opener_.OpenExternal, 0);
  const QString sibling = installSibling(QStringLiteral("opt/tools"));
  opener_.TakeOverNewWindow(QStringLiteral("https://www.noaa.gov/x y"), kServedPage);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].second, QStringList{QStringLiteral("https://www.noaa.gov/x y")});
  EXPECT_FALSE(opener_.isVisible());
}

// A file: link on a page loaded over http reached the desktop's opener (and the sibling).
TEST_F(OpenerFixture, ALinkOfAServedPageToALocalFileIsNotOpened) {
  // In both setups, a file link and the local help page are refused when they come from the http
  // page.
  const QString help = appDir_ + QStringLiteral("/CumulorHelp.htm");
  for (const bool sibling : {false, true}) {
    SCOPED_TRACE(sibling ? "with the sibling program" : "with the desktop's browser");
    if (sibling) installSibling(QStringLiteral("opt/tools"));
    for (const QString& link : {QStringLiteral("file:///etc/hostname"), help}) {
      opener_.TakeOverNewWindow(link, kServedPage);
    }
    EXPECT_TRUE(started_.empty());
    EXPECT_TRUE(browsed_.isEmpty());
    // The same link on the program's own page, and then a web link of the served page, open.
    opener_.TakeOverNewWindow(help, QUrl::fromLocalFile(appDir_ + "/AppClose.htm").toString());
    opener_.TakeOverNewWindow(QStringLiteral("https://www.weather.gov/"), kServedPage);
    EXPECT_EQ(started_.size() + static_cast<std::size_t>(browsed_.size()), 2u);
    // Records are cleared; the sibling stays installed for the second round.
    started_.clear();
    browsed_.clear();
  }
}

// A new window with no page is not cancelled and starts nothing.
TEST_F(OpenerFixture, ANewWindowWithoutAPageGoesToTheBrowserAndLeavesNoPage) {
  installSibling(QStringLiteral("opt/tools"));
  platform::WebBrowser* other = nullptr;
  bool cancel = false;
  opener_.WebBrowser1_NewWindow2(other, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(started_.empty());
  EXPECT_TRUE(opener_.ExternalUrl.isEmpty());
}

// A program in the root has no parent to search, so the file check never runs and the browser gets
// the page.
TEST_F(OpenerFixture, ProgramInTheRootNeverLooksForTheSibling) {
  state_.state().paths.AppDir = QStringLiteral("/");
  bool looked = false;
  isPlainFile_ = [&looked](const QString&) {
    looked = true;
    return true;
  };
  opener_.OpenPage(QStringLiteral("https://www.weather.gov/"));
  EXPECT_FALSE(looked);
  EXPECT_EQ(browsed_.size(), 1);
}

// Each help entry opens its page through the sibling; image index 0 opens nothing.
TEST_F(OpenerFixture, HelpPagesOpenTheirPages) {
  const QString sibling = installSibling(QStringLiteral("opt/tools"));
  HelpPages help(state_.state().paths, [this](const QString& url) { opener_.OpenPage(url); });
  help.mnuHelp_Click();
  help.mnuHelpUpdates_Click();
  help.nImage1_Click(1);
  help.nImage1_Click(2);
  help.nImage1_Click(0);  // the graphic itself: nothing
  help.nImage3_Click();
  QStringList pages;
  for (const auto& s : started_) {
    EXPECT_EQ(s.first, sibling);
    ASSERT_EQ(s.second.size(), 1);
    pages << s.second[0];
  }
  // The help page goes to the sibling as a plain path, but to the browser as a file address.
  EXPECT_EQ(pages, (QStringList{appDir_ + QStringLiteral("/CumulorHelp.htm"),
                                QStringLiteral("https://cumulor.example.org/Cumulor-Updates.htm"),
                                QStringLiteral("https://www.noaa.gov/"),
                                QStringLiteral("https://www.weather.gov/"),
                                QStringLiteral("https://forecast.weather.gov/")}));
}

// With no browser to start, the help, updates and side-pane links used to fail with a log line
// only.
TEST_F(OpenerFixture, APageThatNoProgramCanShowIsReportedWithItsAddress) {
  ScopedMsgScript messages;
  HelpPages help(state_.state().paths, [this](const QString& url) { opener_.OpenPage(url); });
  // With the browser failing and no sibling, each page yields one Okay message naming its address.
  openInBrowser_ = [](const QUrl&) { return false; };
  help.mnuHelp_Click();
  help.nImage1_Click(2);
  opener_.TakeOverNewWindow(QStringLiteral("https://www.noaa.gov/"), kServedPage);
  ASSERT_EQ(messages.calls().size(), 3u);
  EXPECT_TRUE(messages.calls()[0].text.contains(appDir_ + QStringLiteral("/CumulorHelp.htm")));
  EXPECT_TRUE(messages.calls()[1].text.contains(QStringLiteral("https://www.weather.gov/")));
  EXPECT_TRUE(messages.calls()[2].text.contains(QStringLiteral("https://www.noaa.gov/")));
  for (const auto& call : messages.calls()) {
    EXPECT_EQ(call.kind, MsgOkay);
    EXPECT_TRUE(call.text.contains(QStringLiteral("No Web Browser Could Be Started")));
  }

  // The sibling program that does not start is named.
  const QString sibling = installSibling(QStringLiteral("opt/tools"));
  // When the sibling fails to start, the message names both the program path and the page.
  startProcess_ = [](const QString&, const QStringList&) { return false; };
  help.mnuHelpUpdates_Click();
  ASSERT_EQ(messages.calls().size(), 4u);
  EXPECT_TRUE(messages.calls()[3].text.contains(sibling));
  EXPECT_TRUE(messages.calls()[3].text.contains(QStringLiteral("Cumulor-Updates.htm")));
}

TEST_F(OpenerFixture, HelpPageWithoutTheSiblingGoesToTheBrowserAsAFileAddress) {
  HelpPages help(state_.state().paths, [this](const QString& url) { opener_.OpenPage(url); });
  help.mnuHelp_Click();
  EXPECT_EQ(
      browsed_,
      QStringList{QUrl::fromLocalFile(appDir_ + QStringLiteral("/CumulorHelp.htm")).toString()});
}

}  // namespace app
