// The main window's browsers each have one owner per event: the process wires the stage and
// directory-page browsers, the map wires all of the map browser (and hands the process the loads
// of a start through its hooks). Each owner unwires what it wired, and only that.
#include <gtest/gtest.h>

#include <memory>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "platform/system/event.h"
#include "retrieval/windows/refresh_process.h"
#include "retrieval/windows/site_choice.h"
#include "shell/retrieval_seams.h"

namespace retrieval {
namespace {

// How many of the browser's ten events have a handler.
int Wired(const platform::WebBrowser& b) {
  return (b.BeforeNavigate2 != nullptr) + (b.DownloadBegin != nullptr) +
         (b.ProgressChange != nullptr) + (b.StatusTextChange != nullptr) +
         (b.TitleChange != nullptr) + (b.DownloadComplete != nullptr) +
         (b.DocumentComplete != nullptr) + (b.NavigateError != nullptr) +
         (b.NewWindow2 != nullptr) + (b.OpenOutside != nullptr);
}

struct BrowserOwners : ::testing::Test {
  app::ScopedAppState state_;
  app::Form1Controls form_;
  platform::ScopedWiringCheck check_;

  std::unique_ptr<RefreshProcess> MakeProcess() {
    auto process = std::make_unique<RefreshProcess>(
        shell::ProcessControlsOf(form_), ProcessStatePartsOf(state_.state()), ProcessHooks{});
    process->Wire();
    return process;
  }
  std::unique_ptr<SiteChoice> MakeMap() {
    auto map =
        std::make_unique<SiteChoice>(shell::SiteChoiceControlsOf(form_),
                                     SiteChoiceStatePartsOf(state_.state()), SiteChoiceHooks{});
    map->Wire();
    return map;
  }
  platform::WebBrowser& Stage() { return form_.WebBrowser1.browser(); }
  platform::WebBrowser& Map() { return form_.WebBrowser2.browser(); }
  platform::WebBrowser& DirPage() { return form_.WebBrowser3.browser(); }
};

TEST_F(BrowserOwners, TheProcessLeavesTheMapBrowserToTheMap) {
  auto process = MakeProcess();
  EXPECT_EQ(Wired(Map()), 0);
  EXPECT_EQ(Wired(Stage()), 6);
  EXPECT_EQ(Wired(DirPage()), 2);
  auto map = MakeMap();
  EXPECT_EQ(Wired(Map()), 8);
  EXPECT_TRUE(map->pageView()->StatusText != nullptr);
  EXPECT_EQ(check_.wiredTwice(), 0);

  // The process gone, the map's handlers stay; the process's own are gone.
  process.reset();
  EXPECT_EQ(Wired(Map()), 8);
  EXPECT_TRUE(map->pageView()->StatusText != nullptr);
  EXPECT_EQ(Wired(Stage()), 0);
  EXPECT_EQ(Wired(DirPage()), 0);
  EXPECT_TRUE(form_.Command7.Click == nullptr);
  EXPECT_TRUE(form_.Command20.MouseDown == nullptr);
  EXPECT_TRUE(form_.mnuRefresh.Click == nullptr);

  map.reset();
  EXPECT_EQ(Wired(Map()), 0);
  EXPECT_TRUE(form_.Command1.Click == nullptr);
}

// Built the other way round, the same: neither touches what the other wired.
TEST_F(BrowserOwners, TheMapGoneTheProcessKeepsItsBrowsers) {
  auto map = MakeMap();
  auto process = MakeProcess();
  EXPECT_EQ(check_.wiredTwice(), 0);
  map.reset();
  EXPECT_EQ(Wired(Map()), 0);
  EXPECT_EQ(Wired(Stage()), 6);
  EXPECT_EQ(Wired(DirPage()), 2);
  EXPECT_TRUE(form_.Command7.Click != nullptr);
}

}  // namespace
}  // namespace retrieval
