// A start whose step never gets its event (a navigation replaced or lost, a download step that
// never runs) ends in the step's message and a shut-down instead of "Navigating" for good.
#include "process_fixture.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/server_urls.h"

namespace retrieval {
namespace {

using ProcessStartWatchTest = ProcessFixture;

enum class Lost { WorldFile, OverlayPage, OverlayPass, DirPage, Ref3Page, ImagePass };

TEST_F(ProcessStartWatchTest, EveryStepOfTheStartEndsInItsMessage) {
  struct Case {
    const char* name;
    Lost lost;
    bool mapBrowserMessage;
  };
  const Case cases[] = {
      {"world file", Lost::WorldFile, true},      {"overlay page", Lost::OverlayPage, false},
      {"overlay pass", Lost::OverlayPass, false}, {"directory page", Lost::DirPage, false},
      {"Ref3img page", Lost::Ref3Page, false},    {"first image pass", Lost::ImagePass, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::ScopedMsgScript messages;
    const app::Paths& paths = app::State().paths;
    // The navigation of the step is dropped without an event, as when another navigation
    // of the same browser takes its place.
    auto dropped = [&](const QString& url) {
      switch (c.lost) {
        case Lost::OverlayPage:
          return url == paths.Orig5Url || url == paths.Orig5Path;
        case Lost::DirPage:
          return url.compare(DirPageUrl(P()), Qt::CaseInsensitive) == 0;
        case Lost::Ref3Page:
          return url == paths.Ref3Url || url == paths.Ref3Path;
        default:
          return false;
      }
    };
    // In place of the fixture's handlers, which only write the requests down.
    form_->WebBrowser1.browser().BeforeNavigate2 = nullptr;
    form_->WebBrowser2.browser().BeforeNavigate2 = nullptr;
    form_->WebBrowser1.browser().BeforeNavigate2 = [&](const QString& url, const QString&,
                                                       bool& cancel) { cancel = dropped(url); };
    form_->WebBrowser2.browser().BeforeNavigate2 = [&](const QString& url, const QString&,
                                                       bool& cancel) {
      cancel = c.lost == Lost::WorldFile && url == P().WorldFileUrl;
    };
    // The download step's timer is switched off by something else before it runs.
    form_->Timer3.onTimer = nullptr;
    form_->Timer3.onTimer = [&] {
      if ((c.lost == Lost::OverlayPass && P().ProcStage == app::StageOverlays) ||
          (c.lost == Lost::ImagePass && P().ProcStage == 0)) {
        form_->Timer3.setEnabled(false);
        return;
      }
      process_->Timer3_Timer();
    };

    Start();
    // Not before the step's limit: a slow answer is no failure.
    Run(RefreshProcess::StartStepLimitMs - 5000);
    EXPECT_EQ(P().NavActive, app::NavChain::Live);
    EXPECT_TRUE(messages.calls().empty());
    ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 30000));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls()[0].text,
              c.mapBrowserMessage ? Wb2NavigateErrorText() : Wb1NavigateErrorText());
    EXPECT_EQ(form_->Command7.Caption(), QStringLiteral("Restart"));
    EXPECT_FALSE(form_->Timer3.Enabled());
    EXPECT_FALSE(form_->Text5.Visible());
    // Nothing of the ended start comes later.
    Run(RefreshProcess::StartStepLimitMs * 2);
    EXPECT_EQ(messages.calls().size(), 1u);
  }
}

TEST_F(ProcessStartWatchTest, AMapPageInPlaceOfTheWorldFileOnASlowServerEndsTheStart) {
  app::ScopedMsgScript messages;
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?slow=100")).status, 200);
  Start();
  // The map page replaces the world file's load, which then never completes nor fails.
  form_->WebBrowser2.Navigate(app::State().paths.SiteMapPath);
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; },
                       RefreshProcess::StartStepLimitMs + 10000));
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_EQ(messages.calls()[0].text, Wb2NavigateErrorText());
  EXPECT_EQ(P().ProcRunning, app::ProcRun::Stopped);
  EXPECT_TRUE(form_->Text2.Text().isEmpty());  // no count-down cycling on
}

TEST_F(ProcessStartWatchTest, ASlowServerWithinTheLimitIsNoFailure) {
  app::ScopedMsgScript messages;
  // Every answer of the server waits 100 ms (real time; the program's clock runs on).
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?slow=100")).status, 200);
  app::State().settings.MaxStartImages = 1;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(1); }, 60000));
  EXPECT_TRUE(messages.calls().empty());
  // The start is over: its watchdog does not fire later.
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?clear=1")).status, 200);
  Run(RefreshProcess::StartStepLimitMs * 2);
  EXPECT_TRUE(messages.calls().empty());
  EXPECT_EQ(P().NavActive, app::NavChain::Live);
}

}  // namespace
}  // namespace retrieval
