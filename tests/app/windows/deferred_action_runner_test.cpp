#include "app/windows/deferred_action_runner.h"

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "platform/forms/form.h"
#include "platform/timing/pause_ms.h"
#include "platform/timing/virtual_clock.h"

namespace app {

namespace {

struct Boxes : platform::Form {
  Boxes()
      : Text1(*this),
        Text2(*this),
        Text3(*this),
        Text7(*this),
        Text11(*this),
        Text12(*this),
        Text5(*this) {}
  platform::TextBox Text1, Text2, Text3, Text7, Text11, Text12, Text5;
  platform::Timer Timer6{600, false};
};

class DeferredFixture : public ::testing::Test {
 protected:
  DeferredFixture()
      : use_(clock_),
        runner_(DeferredControls{.distance = f_.Text1,
                                 .countDown = f_.Text2,
                                 .stamp = f_.Text3,
                                 .latLon = f_.Text7,
                                 .loopDelay = f_.Text11,
                                 .zoomFactor = f_.Text12,
                                 .note = f_.Text5},
                deferred_, state_.state().sets,
                DeferredHooks{[this](const QString& path, const QString& file) {
                                opened_ << path + QLatin1Char('|') + file;
                                noteDuringSetAction_ = f_.Text5.Visible();
                                if (duringSetAction_) duringSetAction_();
                              },
                              [this] {
                                ++reloads_;
                                order_ << QStringLiteral("reload");
                                noteDuringSetAction_ = f_.Text5.Visible();
                                if (duringSetAction_) duringSetAction_();
                              },
                              [this] { ++mapLoads_; },
                              [this] {
                                ++rebuilds_;
                                order_ << QStringLiteral("rebuild");
                                noteDuringSetAction_ = f_.Text5.Visible();
                              }}) {
    f_.Timer6.onTimer = [this] { runner_.Timer6_Timer(); };
  }

  DeferredCode pending() { return state_.state().form1.DeferredAction.newest(); }

  platform::VirtualClock clock_;
  platform::ScopedClock use_;
  ScopedAppState state_;
  Boxes f_;
  DeferredTimer deferred_{f_.Timer6, state_.state().form1.DeferredAction};
  DeferredActionRunner runner_;
  QStringList opened_;
  int reloads_ = 0;
  int mapLoads_ = 0;
  int rebuilds_ = 0;
  QStringList order_;
  bool noteDuringSetAction_ = false;
  std::function<void()> duringSetAction_;
};

}  // namespace

TEST_F(DeferredFixture, ARightClickDuringAPendingFirstMapLoadLosesNeither) {
  deferred_.Defer(DeferredCode::FirstMapLoad);
  clock_.advance(300);
  runner_.Text11_MouseDown(2);
  EXPECT_FALSE(f_.Text11.Enabled());
  clock_.advance(600);  // 900 ms: the box's 600 ms have passed
  EXPECT_TRUE(f_.Text11.Enabled());
  EXPECT_EQ(mapLoads_, 0);
  clock_.advance(100);  // 1000 ms: the map load's second has passed
  EXPECT_EQ(mapLoads_, 1);
  EXPECT_EQ(pending(), DeferredCode::None);
  EXPECT_FALSE(f_.Timer6.Enabled());
  clock_.advance(5000);
  EXPECT_EQ(mapLoads_, 1);  // each action runs once
}

TEST_F(DeferredFixture, ARightClickDuringAPendingReloadLosesNeither) {
  deferred_.Defer(DeferredCode::ReloadSet);
  clock_.advance(200);
  runner_.Text12_MouseDown(2);
  clock_.advance(300);  // 500 ms: the reload is due, the box not yet
  EXPECT_EQ(reloads_, 1);
  EXPECT_TRUE(noteDuringSetAction_);
  EXPECT_FALSE(f_.Text5.Visible());
  EXPECT_FALSE(f_.Text12.Enabled());
  clock_.advance(300);
  EXPECT_TRUE(f_.Text12.Enabled());
  EXPECT_EQ(reloads_, 1);
}

// The layer panel's rebuild and the reload of the set used to share one code: a reload asked
// while the rebuild waited replaced it, and the rebuild ran in the reload's place.
TEST_F(DeferredFixture, ARebuildAndAReloadArmedInTurnRunEachOnceInTheirOrder) {
  deferred_.Defer(DeferredCode::RebuildLayers);
  clock_.advance(200);
  deferred_.Defer(DeferredCode::ReloadSet);
  clock_.advance(300);  // 500 ms: the rebuild is due (the timer restarted for the reload)
  clock_.advance(300);  // 800 ms: both have passed
  EXPECT_EQ(order_, (QStringList{QStringLiteral("rebuild"), QStringLiteral("reload")}));
  EXPECT_TRUE(noteDuringSetAction_);
  EXPECT_FALSE(f_.Text5.Visible());
  EXPECT_EQ(pending(), DeferredCode::None);
  clock_.advance(2000);
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_EQ(reloads_, 1);
}

TEST_F(DeferredFixture, TwoBoxesRightClickedInTurnAreBothEnabledAgain) {
  runner_.Text11_MouseDown(2);
  clock_.advance(200);
  runner_.Text12_MouseDown(2);
  clock_.advance(400);
  EXPECT_TRUE(f_.Text11.Enabled());
  EXPECT_FALSE(f_.Text12.Enabled());
  clock_.advance(200);
  EXPECT_TRUE(f_.Text12.Enabled());
}

TEST_F(DeferredFixture, RightClicksOnTheBoxesAndTheirCodes) {
  struct Case {
    const char* box;
    std::function<void(Integer)> mouseDown;
    platform::TextBox* textBox;
  };
  const Case cases[] = {
      {"Text2", [this](Integer b) { runner_.Text2_MouseDown(b); }, &f_.Text2},
      {"Text11", [this](Integer b) { runner_.Text11_MouseDown(b); }, &f_.Text11},
      {"Text12", [this](Integer b) { runner_.Text12_MouseDown(b); }, &f_.Text12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    c.mouseDown(1);  // the left button changes nothing
    EXPECT_TRUE(c.textBox->Enabled());
    EXPECT_FALSE(f_.Timer6.Enabled());
    c.mouseDown(2);
    EXPECT_FALSE(c.textBox->Enabled());
    clock_.advance(599);
    EXPECT_FALSE(c.textBox->Enabled());
    clock_.advance(1);
    EXPECT_TRUE(c.textBox->Enabled());
  }
  // Code 7, armed by the measurement's own handler: "Cleared" when the box comes back.
  f_.Text7.setEnabled(false);
  f_.Text7.setText(QStringLiteral("40.1 N"));
  deferred_.Defer(DeferredCode::EnableText7);
  clock_.advance(600);
  EXPECT_TRUE(f_.Text7.Enabled());
  EXPECT_EQ(f_.Text7.Text(), QStringLiteral("Cleared"));
}

TEST_F(DeferredFixture, OpenSetRunsWithTheSetNamedWhenItRunsAndNoteShown) {
  state_.state().sets.CurrSetPath = QStringLiteral("/sets/a/a.sis");
  state_.state().sets.CurrSetFile = QStringLiteral("a.sis");
  deferred_.Defer(DeferredCode::OpenSet);
  // While the set opens (it dispatches events), a box is right-clicked: it comes back too.
  duringSetAction_ = [this] {
    runner_.Text2_MouseDown(2);
    platform::PauseMs(1000);
  };
  clock_.advance(500);
  EXPECT_EQ(opened_, QStringList{QStringLiteral("/sets/a/a.sis|a.sis")});
  EXPECT_TRUE(noteDuringSetAction_);
  EXPECT_FALSE(f_.Text5.Visible());
  clock_.advance(1000);
  EXPECT_TRUE(f_.Text2.Enabled());
  EXPECT_EQ(opened_.size(), 1);
}

// One call arms an action: the code is queued and Timer6 runs with the code's own delay.
TEST_F(DeferredFixture, DeferStartsTheTimerWithTheDelayOfTheCode) {
  const std::pair<DeferredCode, Long> cases[] = {
      {DeferredCode::EnableText3, 600},   {DeferredCode::OpenSet, 500},
      {DeferredCode::ReloadSet, 500},     {DeferredCode::RebuildLayers, 500},
      {DeferredCode::FirstMapLoad, 1000},
  };
  for (const auto& [code, ms] : cases) {
    SCOPED_TRACE(static_cast<int>(code));
    deferred_.Defer(code);
    EXPECT_EQ(pending(), code);
    EXPECT_TRUE(f_.Timer6.Enabled());
    EXPECT_EQ(f_.Timer6.Interval(), ms);
    clock_.advance(ms);
    EXPECT_EQ(pending(), DeferredCode::None);
    EXPECT_FALSE(f_.Timer6.Enabled());
  }
  deferred_.Defer(DeferredCode::None);  // no action: nothing armed
  EXPECT_FALSE(f_.Timer6.Enabled());
}

// An action armed while an earlier one waits must not put the earlier one off: a set opened
// 300 ms after a right click on Text2 leaves the box to come back at its 600 ms.
TEST_F(DeferredFixture, AnActionArmedLaterDelaysNoneArmedBefore) {
  runner_.Text2_MouseDown(2);
  clock_.advance(300);
  deferred_.Defer(DeferredCode::OpenSet);
  clock_.advance(300);
  EXPECT_TRUE(f_.Text2.Enabled());
  EXPECT_TRUE(opened_.isEmpty());
  clock_.advance(200);
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_FALSE(f_.Timer6.Enabled());
}

TEST_F(DeferredFixture, NoteBoxHidesOnItsClick) {
  f_.Text5.setVisible(true);
  runner_.Text5_Click();
  EXPECT_FALSE(f_.Text5.Visible());
}

}  // namespace app
