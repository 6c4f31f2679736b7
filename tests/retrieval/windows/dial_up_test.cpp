// The automatic dial-up on the virtual clock against a scripted modem line: what the timers,
// the line and the user see for each course of events.
#include "retrieval/windows/dial_up.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/scripted_modem_line.h"
#include "platform/timing/virtual_clock.h"
#include "retrieval/windows/connection_menu.h"
#include "shell/retrieval_seams.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {
namespace {

// Actions a scenario step can take; an Advance step instead moves the virtual clock by that many
// milliseconds.
enum class Do { Refresh, ShutDown, OptionOff, LineUp, LineDrops, HangUpAfterRefresh };
struct Advance {
  qint64 ms;
};
using Step = std::variant<Do, Advance>;

struct Scenario {
  const char* name;
  bool lineUpAtStart;
  // Counts the line's state queries: with 3, the refresh's query is the first and the watchdog's
  // second query finds the line up.
  int lineUpAtQuery;  // 0: the line never comes up by itself
  std::vector<Step> steps;
  // Expected afterwards.
  bool watchdogOn;
  bool redialOn;
  int dials;
  int hangUps;
  int messages;
};

// Makes gtest print a scenario by its name.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class DialUpTest : public ::testing::TestWithParam<Scenario> {
 protected:
  // Clock time only moves through Advance steps. The timers' callbacks run the process's handlers,
  // so advancing the clock drives the watchdog (Timer7) and the redial (Timer8). A live, running
  // process with AutoConnect on is the state in which a refresh dials.
  DialUpTest() : clock_(QDateTime(QDate(2006, 10, 15), QTime(14, 32), Qt::UTC)), useClock_(clock_) {
    form_ = std::make_unique<app::Form1Controls>();
    process_ = std::make_unique<RefreshProcess>(shell::ProcessControlsOf(*form_),
                                                ProcessStatePartsOf(app::State()), ProcessHooks{});
    menu_ = std::make_unique<ConnectionMenu>(shell::ConnectionMenuControlsOf(*form_),
                                             app::State().process, process_->dialUp(),
                                             SettingsProgram{});
    form_->Timer7.onTimer = [this] { process_->Timer7_Timer(); };
    form_->Timer8.onTimer = [this] { process_->Timer8_Timer(); };
    app::ProcessState& p = app::State().process;
    p.NavActive = app::NavChain::Live;
    p.ProcRunning = app::ProcRun::Running;
    p.AutoConnect = 1;
  }
  // Timers stop first so that none fires into a destroyed process. The menu goes before the
  // process because it holds the process's DialUp.
  ~DialUpTest() override {
    form_->StopAllTimers();
    menu_.reset();
    process_.reset();
  }

  void Run(const Step& step) {
    if (const auto* a = std::get_if<Advance>(&step)) {
      clock_.advance(a->ms);
      return;
    }
    app::ProcessState& p = app::State().process;
    switch (std::get<Do>(step)) {
      case Do::Refresh:
        process_->dialUp().RefreshDialDecision();
        break;
      case Do::ShutDown:
        // Set so that Command7 shuts down without a question.
        p.ShutDownNoAsk = 1;
        process_->Command7_Click();
        break;
      case Do::OptionOff:
        menu_->mnuAutoConnect_Click();
        break;
      case Do::LineUp:
        line_.setLineUp(true);
        break;
      case Do::LineDrops:
        line_.setLineUp(false);
        break;
      case Do::HangUpAfterRefresh:
        process_->dialUp().HangUpAfterRefresh();
        break;
    }
  }

  // Members are built in this order and destroyed in reverse, so the clock and line exist before
  // their scoped installers and outlive them.
  app::ScopedAppState state_;
  platform::VirtualClock clock_;
  platform::ScopedClock useClock_;
  platform::ScriptedModemLine line_;
  platform::ScopedConnection useLine_{line_};
  app::ScopedMsgScript msgs_;
  std::unique_ptr<app::Form1Controls> form_;
  std::unique_ptr<RefreshProcess> process_;
  std::unique_ptr<ConnectionMenu> menu_;
};

// Timeline: a dial at 0 s is watched until 6 s, then hung up, and the redial comes at 8 s. So
// after 6000 ms only the redial timer runs, with one dial and one hang-up; after 8000 ms the
// second dial is being watched.
TEST_P(DialUpTest, TimersLineAndMessages) {
  const Scenario& s = GetParam();
  line_.setLineUp(s.lineUpAtStart);
  if (s.lineUpAtQuery > 0) line_.setLineUpAtQuery(s.lineUpAtQuery);
  for (const Step& step : s.steps) Run(step);
  // On failure the line's log shows every dial, hang-up and query in order.
  EXPECT_EQ(form_->Timer7.Enabled(), s.watchdogOn) << line_.log().join(", ").toStdString();
  EXPECT_EQ(form_->Timer8.Enabled(), s.redialOn);
  EXPECT_EQ(line_.dials(), s.dials) << line_.log().join(", ").toStdString();
  EXPECT_EQ(line_.hangUps(), s.hangUps);
  ASSERT_EQ(static_cast<int>(msgs_.calls().size()), s.messages);
  if (s.messages > 0) {
    // Only the give-up message is expected, carrying the attempt limit.
    EXPECT_EQ(msgs_.calls().back().text, DialUpGaveUpText(MaxDialAttempts));
  }
  // With both timers off, their tick counters must also be back at 0, so a new cycle starts
  // counting afresh.
  if (!s.watchdogOn && !s.redialOn) {
    EXPECT_EQ(app::State().process.DialTicks, 0);
    EXPECT_EQ(app::State().process.RedialTicks, 0);
  }
}

// A dial at second 0 is watched for six seconds, hung up, and redialled two seconds later.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, DialUpTest,
    ::testing::Values(
        // The refresh's query is the first; the watchdog's second query finds the line up.
        Scenario{"DialSucceeds", false, 3, {Do::Refresh, Advance{10000}}, false, false, 1, 0, 0},
        Scenario{
            "LineUpAlreadyNoDial", true, 0, {Do::Refresh, Advance{10000}}, false, false, 0, 0, 0},
        Scenario{
            "DialFailsAndRedials", false, 0, {Do::Refresh, Advance{6000}}, false, true, 1, 1, 0},
        Scenario{"RedialComesTwoSecondsAfterTheHangUp",
                 false,
                 0,
                 {Do::Refresh, Advance{8000}},
                 true,
                 false,
                 2,
                 1,
                 0},
        Scenario{"RedialThenLineUp",
                 false,
                 0,
                 {Do::Refresh, Advance{9000}, Do::LineUp, Advance{1000}},
                 false,
                 false,
                 2,
                 1,
                 0},
        // The line came up, then dropped during the refresh: the hang-up after the refresh,
        // and the next refresh dials afresh.
        Scenario{"LineDropsDuringARefresh",
                 false,
                 3,
                 {Do::Refresh, Advance{3000}, Do::LineDrops, Do::HangUpAfterRefresh, Do::Refresh},
                 true,
                 false,
                 2,
                 1,
                 0},
        Scenario{"ShutDownDuringARedial",
                 false,
                 0,
                 {Do::Refresh, Advance{6500}, Do::ShutDown, Advance{30000}},
                 false,
                 false,
                 1,
                 1,
                 0},
        Scenario{"OptionOffDuringARedial",
                 false,
                 0,
                 {Do::Refresh, Advance{6500}, Do::OptionOff, Advance{30000}},
                 false,
                 false,
                 1,
                 1,
                 0},
        Scenario{"OptionOffWhileWatching",
                 false,
                 0,
                 {Do::Refresh, Advance{2000}, Do::OptionOff, Advance{30000}},
                 false,
                 false,
                 1,
                 0,
                 0},
        Scenario{"AttemptLimit",
                 false,
                 0,
                 {Do::Refresh, Advance{120000}},
                 false,
                 false,
                 MaxDialAttempts,
                 MaxDialAttempts,
                 1},
        // After giving up the next refresh starts a new cycle with its own attempts.
        Scenario{"NextRefreshAfterGivingUp",
                 false,
                 0,
                 {Do::Refresh, Advance{120000}, Do::Refresh, Advance{1000}},
                 true,
                 false,
                 MaxDialAttempts + 1,
                 MaxDialAttempts,
                 1}),
    [](const ::testing::TestParamInfo<Scenario>& p) { return std::string(p.param.name); });

// Without the option, the refresh calls autodial to open the dial-up window instead of dialling.
// It returns false and starts no watchdog, even though autodial brings the line up here.
TEST_F(DialUpTest, WithoutTheOptionARefreshOpensTheDialUpWindowInsteadOfDialling) {
  app::State().process.AutoConnect = 0;
  line_.setAutodialBringsLineUp(true);
  EXPECT_FALSE(process_->dialUp().RefreshDialDecision());
  EXPECT_EQ(line_.dials(), 0);
  EXPECT_TRUE(line_.log().contains(QStringLiteral("autodial 1")));
  EXPECT_FALSE(form_->Timer7.Enabled());
}

}  // namespace
}  // namespace retrieval
