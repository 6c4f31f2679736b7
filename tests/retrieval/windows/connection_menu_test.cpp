// The connection entries of the pop-up menu: when auto connect may be switched, the status
// picture, work offline, the connection question, and the network settings program.
#include "retrieval/windows/connection_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/message_box.h"
#include "platform/inet/scripted_modem_line.h"
#include "retrieval/windows/dial_up.h"
#include "shell/retrieval_seams.h"

namespace retrieval {
namespace {

// A network line (no modem) that is up or down as the test says.
class NetworkLine : public platform::ConnectionService {
 public:
  // Whether the line reports itself connected, and how many times autodial was called.
  bool up = true;
  int autodials = 0;
  // Always reports a LAN line and adds the offline flag when work offline is on; the line counts
  // as connected only if it is up and not offline.
  bool connectedState(Long& flags) override {
    flags = platform::INTERNET_CONNECTION_LAN;
    if (workOffline()) flags |= platform::INTERNET_CONNECTION_OFFLINE;
    return up && !workOffline();
  }
  // Counts the call and succeeds only while the line is up.
  bool autodial(Long) override {
    ++autodials;
    return up;
  }
  // Dialling always fails and hang-up always reports a bad parameter: this line has no modem to
  // dial.
  Long dial(const QString&, Long, Long& handle) override {
    handle = 0;
    return platform::ERROR_NO_CONNECTION;
  }
  Long hangUp(Long) override { return platform::ERROR_INVALID_PARAMETER; }
  // Set refuse to model a switch that cannot change the offline state.
  bool canChangeOfflineState() const override { return !refuse; }
  bool refuse = false;
};

class ConnectionMenuTest : public ::testing::Test {
 protected:
  // DialUp gets Timer7 as its watchdog and Timer8 for redials. The settings program looks up
  // installed_, and its starter records the program and its arguments in started_, then returns
  // startOk_.
  ConnectionMenuTest() {
    form_ = std::make_unique<app::Form1Controls>();
    dialUp_ = std::make_unique<DialUp>(
        DialUpControls{.watchdog = form_->Timer7, .redial = form_->Timer8, .owner = *form_},
        app::State().process);
    Make(SettingsProgram{[this] { return installed_; },
                         [this](const QString& program, const QStringList& args) {
                           started_ << program << args;
                           return startOk_;
                         }});
  }
  void Make(SettingsProgram program) {
    // A menu made again takes the entries over from the one before.
    for (platform::MenuItem* entry : {&form_->mnuInetConnect, &form_->mnuAutoConnect,
                                      &form_->mnuOffline, &form_->mnuIEnetOptions})
      entry->Click = nullptr;
    // The menu shares the fixture's process state and DialUp.
    menu_ = std::make_unique<ConnectionMenu>(shell::ConnectionMenuControlsOf(*form_),
                                             app::State().process, *dialUp_, std::move(program));
    menu_->Wire();
  }
  // The 1-based index of the ImageList1 picture shown in the status panel, or 0 for none of the
  // first four. Each case clears the picture first, so 0 means the click set none.
  int StatusPicture() const {
    const QImage shown = form_->StatusBar1.Panels(app::PanelStatus).Picture();
    for (int i = 1; i <= 4; ++i)
      if (shown == form_->ImageList1.ListImages(i)) return i;
    return 0;
  }
  app::ProcessState& P() { return app::State().process; }

  app::ScopedAppState state_;
  app::ScopedMsgScript msgs_;
  NetworkLine lan_;
  std::unique_ptr<app::Form1Controls> form_;
  std::unique_ptr<DialUp> dialUp_;
  std::unique_ptr<ConnectionMenu> menu_;
  QString installed_ = QStringLiteral("/usr/bin/nm-connection-editor");
  bool startOk_ = true;
  QStringList started_;
};

TEST_F(ConnectionMenuTest, AutoConnectOnlyWithAProcessAndTheLineDownOffOnlyWhenItWasOn) {
  platform::ScopedConnection use(lan_);
  struct Case {
    bool lineUp;
    Integer autoConnect;
    app::NavChain navActive;
    const char* pause;  // Command9's caption
    bool refused;
    Integer after;
    int picture;
  } cases[] = {
      {false, 0, app::NavChain::Off, "ll", true, 0, 0},  // no process, no line
      {true, 0, app::NavChain::Live, "ll", true, 0, 0},  // line up, option off
      {false, 0, app::NavChain::Live, "ll", false, 1, 4},
      {true, 1, app::NavChain::Live, "ll", false, 0, 2},
      {true, 1, app::NavChain::Live, "=", false, 0, 3},  // paused
      {true, 1, app::NavChain::Off, "ll", false, 0, 1},
      {false, 1, app::NavChain::Off, "ll", true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.lineUp << c.autoConnect << static_cast<int>(c.navActive) << c.pause);
    lan_.up = c.lineUp;
    P().AutoConnect = c.autoConnect;
    P().NavActive = c.navActive;
    form_->Command9.setCaption(QString::fromLatin1(c.pause));
    form_->StatusBar1.Panels(app::PanelStatus).setPicture(QImage());
    const std::size_t before = msgs_.calls().size();
    menu_->mnuAutoConnect_Click();
    EXPECT_EQ(msgs_.calls().size() - before, c.refused ? 1u : 0u);
    EXPECT_EQ(P().AutoConnect, c.after);
    // Checked only after an accepted click that leaves the option on.
    EXPECT_EQ(form_->mnuAutoConnect.Checked(), !c.refused && c.after == 1);
    EXPECT_EQ(StatusPicture(), c.picture);
  }
  // The first message comes from the first refused row.
  EXPECT_TRUE(msgs_.calls().front().text.contains(u"  Before Enabling  -Auto Connect & Hang-Up-"));
}

TEST_F(ConnectionMenuTest, WorkOfflineTogglesAndAShutSwitchKeepsTheCheckTrue) {
  platform::ScopedConnection use(lan_);
  // WorkOffline is -1 when on and 0 when off. The second click, with the switch refused, keeps
  // both the value and the check.
  menu_->mnuOffline_Click();
  EXPECT_EQ(P().WorkOffline, -1);
  EXPECT_TRUE(form_->mnuOffline.Checked());
  EXPECT_TRUE(lan_.workOffline());
  lan_.refuse = true;
  menu_->mnuOffline_Click();
  EXPECT_EQ(P().WorkOffline, -1);
  EXPECT_TRUE(form_->mnuOffline.Checked());
  lan_.refuse = false;
  menu_->mnuOffline_Click();
  EXPECT_EQ(P().WorkOffline, 0);
  EXPECT_FALSE(form_->mnuOffline.Checked());
  lan_.setWorkOffline(true);
  // ShowOfflineCheck reads the line's own offline state back into the check.
  menu_->ShowOfflineCheck();
  EXPECT_TRUE(form_->mnuOffline.Checked());
}

TEST_F(ConnectionMenuTest, InternetConnectionTellsOrOffersTheDialUpWindow) {
  platform::ScopedConnection use(lan_);
  // The answers No and Yes are used by the second and third clicks; only the Yes leads to the
  // single autodial counted below.
  platform::ScopedMessageBoxScript boxes{platform::IdNo, platform::IdYes};
  menu_->mnuInetConnect_Click();  // connected
  lan_.up = false;
  menu_->mnuInetConnect_Click();  // No
  menu_->mnuInetConnect_Click();  // Yes
  ASSERT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("You Are CONNECTED To The Internet"));
  EXPECT_EQ(
      boxes.calls()[1].text,
      QStringLiteral("You Are NOT CONNECTED To The Internet\nDo You Want An iNet Dial-Up Window?"));
  EXPECT_EQ(boxes.calls()[1].buttons, platform::MbYesNo);
  EXPECT_EQ(lan_.autodials, 1);

  // A modem line goes to the dial-up window without asking.
  platform::ScriptedModemLine modem;
  // With a modem line there is no question: autodial is called directly and ModemConnection
  // becomes 1.
  platform::ScopedConnection useModem(modem);
  menu_->mnuInetConnect_Click();
  EXPECT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(modem.log().last(), QStringLiteral("autodial 1"));
  EXPECT_EQ(P().ModemConnection, 1);
}

TEST_F(ConnectionMenuTest, NetworkSettingsStartsTheEditorWithAnArgumentList) {
  EXPECT_TRUE(form_->mnuIEnetOptions.Enabled());
  menu_->mnuIEnetOptions_Click();
  // The program is started with an empty argument list, so started_ holds only its path.
  EXPECT_EQ(started_, QStringList{installed_});
  EXPECT_TRUE(msgs_.calls().empty());
  startOk_ = false;
  menu_->mnuIEnetOptions_Click();
  ASSERT_EQ(msgs_.calls().size(), 1u);
  EXPECT_TRUE(msgs_.calls()[0].text.contains(u"Error Launching Internet Options Window."));
}

TEST_F(ConnectionMenuTest, WithoutTheEditorTheEntryIsDisabledAndSaysWhy) {
  installed_.clear();
  // No program found and no starter: the entry is disabled and its tooltip gives the reason.
  Make(SettingsProgram{[this] { return installed_; }, nullptr});
  EXPECT_FALSE(form_->mnuIEnetOptions.Enabled());
  EXPECT_TRUE(form_->mnuIEnetOptions.action()->toolTip().contains(u"not installed"));
}

}  // namespace
}  // namespace retrieval
