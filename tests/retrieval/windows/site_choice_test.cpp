// The national map on Form1's controls: a real click on a site's area asks in the navigate
// window and starts a process for the site; other clicks go nowhere; the Map button, the
// map-variant panel and the status and progress display.
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "platform/web/page_view.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/windows/frm_msg_wind_nav.h"
#include "shell/retrieval_seams.h"
#include "retrieval/windows/site_choice.h"
#include "support/fifo_watch.h"
#include "support/temp_dir.h"
#include "support/unusual_entries.h"

namespace retrieval {
namespace {

// Links of the generated map page point at the stand-in on its usual port.
const QString kRoot = QStringLiteral("http://127.0.0.1:8088/");
const QString kAtxLink = kRoot + QStringLiteral("ridge/radar.php?rid=atx&product=N0R&loop=yes");

class SiteChoiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app::AppState& st = state_.state();
    SetPathVariables(st.paths, QStringLiteral(CUMULOR_SHIPPED_DATA), dir_.path(), 0);
    form_ = std::make_unique<app::Form1Controls>();
    choice_ = std::make_unique<SiteChoice>(
        shell::SiteChoiceControlsOf(*form_), SiteChoiceStatePartsOf(st),
        SiteChoiceHooks{[this](const SiteStart& s) { starts_.push_back(s); },
                        [this](const QString& url) { outside_ << url; },
                        [this](const QString& url) {
                          if (complete_) complete_(url);
                        },
                        {}});
    choice_->Wire();
    // A window of a usual size, over which the map is seen (a map no one sees is not laid out).
    form_->Move(0, 0, 12000, 9000);
    form_->Show();
  }
  void TearDown() override {
    choice_.reset();
    form_.reset();
  }

  platform::WebBrowser& browser() { return form_->WebBrowser2.browser(); }

  bool navigate(const QString& url) {
    bool done = false;
    complete_ = [&](const QString&) { done = true; };
    form_->WebBrowser2.Navigate(url);
    const bool ok = QTest::qWaitFor([&] { return done; }, 5000);
    complete_ = nullptr;
    return ok;
  }
  bool loadMap() {
    bool done = false;
    complete_ = [&](const QString&) { done = true; };
    choice_->LoadSiteMap();
    const bool ok = QTest::qWaitFor([&] { return done; }, 5000);
    complete_ = nullptr;
    return ok;
  }

  int linkWithAlt(const QString& altStart) const {
    const auto& links = form_->WebBrowser2.Document()->links();
    for (size_t i = 0; i < links.size(); ++i) {
      if (links[i].alt.startsWith(altStart)) return static_cast<int>(i);
    }
    return -1;
  }

  // A real press and release of the left button on the link's area.
  void clickLink(int link) {
    platform::PageView* view = choice_->pageView();
    view->ensureLinkVisible(link);
    const std::optional<QPoint> at = view->pointOfLink(link);
    ASSERT_TRUE(at.has_value());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *at);
  }

  app::ScopedAppState state_;
  testsupport::TempDir dir_;
  std::unique_ptr<app::Form1Controls> form_;
  std::unique_ptr<SiteChoice> choice_;
  std::vector<SiteStart> starts_;
  QStringList outside_;
  // The map browser's loads, as the map hands them on.
  std::function<void(const QString&)> complete_;
};

TEST_F(SiteChoiceFixture, ClickOnAtxAsksAndStartsWithTheProductOfTheWindow) {
  app::State().settings.ProductIndex = 3;
  ASSERT_TRUE(loadMap());
  const QString mapUrl = form_->WebBrowser2.LocationURL();
  const int atx = linkWithAlt(QStringLiteral("ATX "));
  ASSERT_GE(atx, 0);
  EXPECT_EQ(form_->WebBrowser2.Document()->links()[static_cast<size_t>(atx)].href, kAtxLink);

  ScopedNavScript script{NavAnswer(app::NavWindowMode::Okay)};
  clickLink(atx);

  ASSERT_EQ(script.calls().size(), 1u);
  EXPECT_EQ(script.calls()[0].navMode, app::NavWindowMode::Navigate);
  EXPECT_EQ(script.calls()[0].navTarget, QStringLiteral("ATX - Seattle/Tacoma, WA"));
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].serverRoot, kRoot);
  EXPECT_EQ(starts_[0].link,
            kRoot + QStringLiteral("ridge/radar.php?rid=atx&product=N0V&loop=yes"));
  EXPECT_EQ(starts_[0].productCode, QStringLiteral("N0V"));
  EXPECT_EQ(starts_[0].siteId, QStringLiteral("ATX"));
  // The map never follows the site link itself.
  EXPECT_FALSE(browser().Busy());
  EXPECT_EQ(form_->WebBrowser2.LocationURL(), mapUrl);
  EXPECT_EQ(app::State().process.NavMode, app::NavWindowMode::None);
}

TEST_F(SiteChoiceFixture, CancelInTheWindowChangesNothing) {
  app::AppState& st = app::State();
  st.settings.ProductIndex = 3;
  st.process.NavActive =
      app::NavChain::Live;  // a process runs: the question is "shut down and navigate"
  ASSERT_TRUE(loadMap());
  const QString mapUrl = form_->WebBrowser2.LocationURL();
  ScopedNavScript script{NavAnswer(app::NavWindowMode::Cancel, 5)};
  clickLink(linkWithAlt(QStringLiteral("ATX ")));
  ASSERT_EQ(script.calls().size(), 1u);
  EXPECT_EQ(script.calls()[0].navMode, app::NavWindowMode::ShutDownAndNavigate);
  EXPECT_TRUE(starts_.empty());
  EXPECT_EQ(st.settings.ProductIndex, 3);
  EXPECT_EQ(st.process.NavActive, app::NavChain::Live);
  EXPECT_FALSE(browser().Busy());
  EXPECT_EQ(form_->WebBrowser2.LocationURL(), mapUrl);
  EXPECT_TRUE(choice_->MapShown());
}

TEST_F(SiteChoiceFixture, OnlyASiteOfTheTableIsAskedAbout) {
  dir_.write(QStringLiteral("Picks.htm"),
             "<html><body>"
             "<a href=\"https://127.0.0.1:8088/ridge/radar.php?rid=atx&amp;product=N0R\"><img "
             "alt=\"x\"></a>"
             "<map name=\"m\">"
             "<area shape=\"rect\" coords=\"0,0,10,10\" "
             "href=\"https://127.0.0.1:8088/ridge/radar.php?rid=atx&amp;product=N0R\" alt=\"ATX - "
             "Seattle\">"
             "<area shape=\"rect\" coords=\"10,0,20,10\" "
             "href=\"http://127.0.0.1:8088/ridge/radar.php?rid=zzz&amp;product=N0R\" alt=\"ZZZ - "
             "Nowhere\">"
             "<area shape=\"rect\" coords=\"20,0,30,10\" "
             "href=\"http://127.0.0.1:8088/ridge/radar.php?rid=atx&amp;product=N0R\">"
             "<area shape=\"rect\" coords=\"30,0,40,10\" "
             "href=\"http://127.0.0.1:8088/ridge/radar.php?rid=atx&amp;product=N0R\" alt=\"  \">"
             "<area shape=\"rect\" coords=\"40,0,50,10\" "
             "href=\"ftp://127.0.0.1/radar.php?rid=atx&amp;product=N0R\" alt=\"ATX - Seattle\">"
             "<area shape=\"rect\" coords=\"50,0,60,10\" "
             "href=\"http://127.0.0.1:8088/ridge/radar.php?rid=atx&amp;product=N0R\" alt=\" atx - "
             "lower case\">"
             "</map><img src=\"none.gif\" usemap=\"#m\" width=\"60\" height=\"10\">"
             "</body></html>");
  // Shown as the map page: the map browser goes to no other page of its own accord.
  app::State().paths.SiteMapPath = dir_.path() + QStringLiteral("/Picks.htm");
  ASSERT_TRUE(navigate(app::State().paths.SiteMapPath));
  struct Case {
    const char* alt;        // start of the area's alt text ("" = none)
    int areaOrder;          // which area with that alt
    bool asks;              // the navigate window opens
    bool followedAfterYes;  // the link is followed as a page (not cancelled)
  };
  const Case cases[] = {
      {"ATX", 0, false, false},  // https: never followed inside the map
      {"ZZZ", 0, false, false},  // not a site of the table
      {"", 0, false, false},     // no alternative text
      {"  ", 0, false, false},   // only blanks
      {"ATX", 1, true, true},    // not an http link: an ordinary page after Yes
      {" atx", 0, true, false},  // the site as written starts a process
  };
  const auto& links = form_->WebBrowser2.Document()->links();
  for (const Case& c : cases) {
    int link = -1;
    int seen = 0;
    for (size_t i = 0; i < links.size(); ++i) {
      if (links[i].tagName != QLatin1String("area")) continue;
      const bool match = QString::fromLatin1(c.alt).isEmpty()
                             ? links[i].alt.isEmpty()
                             : links[i].alt.startsWith(QLatin1String(c.alt));
      if (match && seen++ == c.areaOrder) link = static_cast<int>(i);
    }
    ASSERT_GE(link, 0) << c.alt;
    starts_.clear();
    ScopedNavScript script{NavAnswer(app::NavWindowMode::Okay)};
    ASSERT_TRUE(browser().clickElement(link));
    EXPECT_EQ(script.calls().size(), c.asks ? 1u : 0u) << c.alt << c.areaOrder;
    EXPECT_EQ(browser().Busy(), c.followedAfterYes) << c.alt << c.areaOrder;
    browser().Stop();
  }
  // The lower-case site started with the site as written; the https image link went nowhere.
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].siteId, QStringLiteral("atx"));
  starts_.clear();
  ScopedNavScript none;
  browser().clickElement(0);
  EXPECT_TRUE(none.calls().empty());
  EXPECT_FALSE(browser().Busy());
}

TEST_F(SiteChoiceFixture, OwnPagesAreFollowedWithoutAQuestion) {
  ASSERT_TRUE(loadMap());
  const int atx = linkWithAlt(QStringLiteral("ATX "));
  ASSERT_TRUE(browser().Document()->setActiveElement(atx));  // the last click stays active
  app::AppState& st = app::State();
  st.process.RadarImgBase = kRoot + QStringLiteral("ridge/RadarImg");
  st.process.ProductCode = QStringLiteral("N0R");
  st.process.SiteId = QStringLiteral("ATX");
  st.process.WorldFileUrl = kRoot + QStringLiteral("ridge/RadarImg/N0R/ATX_N0R_0.gfw");
  st.process.WorldFileUrlLower = st.process.WorldFileUrl.toLower();
  ScopedNavScript script{NavAnswer(app::NavWindowMode::Okay)};
  for (const QString& url :
       {st.paths.SiteMapPath, st.paths.SiteMapUrl.toUpper(), st.paths.StartBlankUrl,
        st.paths.AppClosePath, st.process.WorldFileUrl,
        kRoot + QStringLiteral("ridge/RadarImg/N0R/ATX/"), QStringLiteral("http:///")}) {
    bool cancel = false;
    choice_->WebBrowser2_BeforeNavigate2(url, cancel);
    EXPECT_FALSE(cancel) << url.toStdString();
  }
  EXPECT_TRUE(script.calls().empty());
  EXPECT_TRUE(starts_.empty());
}

TEST_F(SiteChoiceFixture, HoverShowsTheSiteInTheStatusBar) {
  ASSERT_TRUE(loadMap());
  platform::PageView* view = choice_->pageView();
  const int atx = linkWithAlt(QStringLiteral("ATX "));
  view->ensureLinkVisible(atx);
  const QPointF at(*view->pointOfLink(atx));
  QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &move);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->hoveredLink() == atx; }, 2000));
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelStatus).Text(),
            QStringLiteral("ATX - Seattle/Tacoma, WA"));
}

TEST_F(SiteChoiceFixture, StatusDoneAndProgressEnd) {
  choice_->WebBrowser2_StatusTextChange(QStringLiteral("Opening page"));
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelStatus).Text(), QStringLiteral("Opening page"));
  choice_->WebBrowser2_StatusTextChange(QStringLiteral("DONE"));
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelStatus).Text(), QString());

  choice_->WebBrowser2_ProgressChange(500, 100);
  EXPECT_TRUE(form_->ProgressBar1.Visible());
  EXPECT_EQ(form_->ProgressBar1.Value(), 100);
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelProgress).Text(), QStringLiteral("2"));
  choice_->WebBrowser2_ProgressChange(-1, 100);
  EXPECT_FALSE(form_->ProgressBar1.Visible());
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelProgress).Text(), QString());
}

TEST_F(SiteChoiceFixture, MapButtonKeepsItsOwnStateWhateverThePageTitle) {
  // A map page whose title reads like the closing page must still count as the map.
  dir_.write(QStringLiteral("Map.htm"),
             "<html><head><title>AppClose.htm</title></head><body>map</body></html>");
  app::AppState& st = app::State();
  st.paths.SiteMapPath = dir_.path() + QStringLiteral("/Map.htm");
  st.paths.SiteMapUrl = QUrl::fromLocalFile(st.paths.SiteMapPath).toString();
  ASSERT_TRUE(loadMap());
  EXPECT_EQ(st.form1.MapParked, 0);
  EXPECT_TRUE(choice_->MapShown());
  EXPECT_FALSE(form_->nImage4.Picture().isNull());  // the map picture in the side pane
  const float imageLeft = form_->Picture3.Left() + form_->Picture4.Left();
  EXPECT_EQ(form_->WebBrowser2.Left(), imageLeft);

  form_->Command1.Click();  // hide
  EXPECT_EQ(st.process.MapMoved, 1);
  EXPECT_EQ(st.form1.MapParked, 1);
  EXPECT_EQ(form_->WebBrowser2.Left(), st.settings.SidePaneWidth + 1800 + form_->Picture3.Width());
  EXPECT_TRUE(form_->nImage4.Picture().isNull());  // no frame in use
  EXPECT_FALSE(choice_->MapShown());

  form_->Command1.Click();  // show again
  EXPECT_EQ(st.process.MapMoved, 0);
  EXPECT_EQ(form_->WebBrowser2.Left(), imageLeft);
  EXPECT_FALSE(form_->nImage4.Picture().isNull());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !browser().Busy(); }, 5000));
  EXPECT_TRUE(choice_->MapShown());

  // The closing page over the image: the next click brings the map back.
  ASSERT_TRUE(navigate(st.paths.AppClosePath));
  EXPECT_FALSE(choice_->MapShown());
  form_->Command1.Click();
  EXPECT_EQ(st.process.MapMoved, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !browser().Busy(); }, 5000));
  EXPECT_EQ(form_->WebBrowser2.LocationURL(), st.paths.SiteMapPath);
  EXPECT_TRUE(choice_->MapShown());
}

TEST_F(SiteChoiceFixture, MapButtonLeavesTheWorldFileOfAStartAlone) {
  app::AppState& st = app::State();
  ASSERT_TRUE(navigate(st.paths.AppClosePath));
  // A start fetches its world file in the map browser, which stands aside.
  st.process.NavActive = app::NavChain::Live;
  st.process.ProcStage = app::StageOverlays;
  st.process.MapMoved = 1;
  const float aside = form_->WebBrowser2.Left();
  form_->Command1.Click();
  EXPECT_FALSE(browser().Busy());  // no map page in place of the world file
  EXPECT_EQ(form_->WebBrowser2.LocationURL(), st.paths.AppClosePath);
  EXPECT_EQ(form_->WebBrowser2.Left(), aside);
  EXPECT_EQ(st.process.MapMoved, 1);
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelStatus).Text(), SiteChoice::MapWaitsForStartText());

  // Once the overlays are in, the button shows the map again.
  st.process.ProcStage = app::StageDirPage;
  form_->Command1.Click();
  EXPECT_EQ(st.process.MapMoved, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !browser().Busy(); }, 5000));
  EXPECT_EQ(form_->WebBrowser2.LocationURL(), st.paths.SiteMapPath);
}

TEST_F(SiteChoiceFixture, RightButtonPlacesTheVariantPanelOnlyWhenHidden) {
  app::AppState& st = app::State();
  st.settings.SiteMapPage = 1;
  ASSERT_FALSE(form_->Picture13.Visible());
  form_->Command1.MouseDown(1, 0, 0, 0);  // left button: nothing
  EXPECT_FALSE(form_->Picture13.Visible());
  form_->Command1.MouseDown(2, 0, 0, 0);
  EXPECT_TRUE(form_->Picture13.Visible());
  EXPECT_TRUE(form_->Option1(1).Value());
  EXPECT_EQ(form_->Picture13.Left(), 180);
  EXPECT_EQ(form_->Picture13.Top(), form_->Frame4.Top() + form_->Frame4.Height() + 45);
  form_->Picture13.Move(900, 900, form_->Picture13.Width(), form_->Picture13.Height());
  form_->Command1.MouseDown(2, 0, 0, 0);
  EXPECT_EQ(form_->Picture13.Left(), 900);

  form_->Option1(2).setValue(true);
  if (form_->Option1(2).Click) form_->Option1(2).Click();
  EXPECT_EQ(st.settings.SiteMapPage, 2);
  // Each option names the server root its page links to.
  EXPECT_EQ(form_->Label11(3).Caption(), kRoot + QStringLiteral("ridge/"));
}

TEST_F(SiteChoiceFixture, NewWindowsOpenOutside) {
  platform::WebBrowser* other = nullptr;
  bool cancel = true;
  choice_->WebBrowser2_NewWindow2(other, cancel);
  EXPECT_EQ(other, nullptr);
  EXPECT_FALSE(cancel);
  browser().Navigate(QStringLiteral("http://127.0.0.1:1/help.htm"), QStringLiteral("_blank"));
  EXPECT_EQ(outside_, QStringList{QStringLiteral("http://127.0.0.1:1/help.htm")});
}

// The map pages ship with the program and may be links; a pipe at a page's name is not waited on
// and counts as a missing page, and so does a folder.
TEST(SiteChoiceMapRoots, EachPageIsReadAtOnceWhateverLiesAtItsName) {
  app::ScopedAppState state;
  testsupport::TempDir appDir, userDir;
  app::AppState& st = state.state();
  SetPathVariables(st.paths, appDir.path(), userDir.path(), 0);
  const QString shipped = QStringLiteral(CUMULOR_SHIPPED_DATA) + u'/' + SiteMapFileName(0);
  const QString pages[] = {appDir.file(SiteMapFileName(0)), appDir.file(SiteMapFileName(1)),
                           appDir.file(SiteMapFileName(2))};
  ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Link, pages[0], shipped));
  ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Pipe, pages[1], {}));
  ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Folder, pages[2], {}));
  const testsupport::FifoWatch watch(pages[1]);
  app::Form1Controls form;
  SiteChoice choice(shell::SiteChoiceControlsOf(form), SiteChoiceStatePartsOf(st),
                    SiteChoiceHooks{});
  choice.Wire();
  EXPECT_EQ(form.Label11(3).Caption(), kRoot + QStringLiteral("ridge/"));
  EXPECT_EQ(form.Label11(4).Caption(), QStringLiteral("(page missing)"));
  EXPECT_EQ(form.Label11(5).Caption(), QStringLiteral("(page missing)"));
  EXPECT_FALSE(watch.held()) << "the map page was waited on";
}

}  // namespace
}  // namespace retrieval
