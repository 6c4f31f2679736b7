/*
 * Tests the options window (Form4) against a small main window, a virtual clock and a scripted
 * message box. The fixture hands Form4 references to five main-window controls and to slices of
 * AppState, plus hooks that only count or record their calls, so each effect can be read back.
 * Immediate options are checked in the settings and on screen as soon as a control changes.
 * Deferred ones are checked only after the window closes. Held spinner buttons step on the virtual
 * clock, so timing is exact and every hold must end at close or when a modal window opens.
 */
#include "app/windows/form4_options.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/timing/clock.h"
#include "platform/timing/virtual_clock.h"

namespace app {

namespace {

// A stand-in main window with the controls the options change.
struct MainStandIn : platform::Form {
  // Passed as the lat-lon box; the hidden-box case reads its visibility.
  platform::TextBox Text7{*this};
  // Passed as the stamp box; it starts hidden so the close-time restore can be seen showing it.
  platform::PictureBox Picture2{*this};
  platform::PictureBox Picture3{*this};
  // Passed as the time buttons; both start hidden, and the restore test expects Command30 shown at
  // 12000 - 1710 = 10290.
  platform::CommandButton Command30{*this};
  platform::CommandButton Command31{*this};
};

// Members are built in order and destroyed in reverse, so the form, declared last, goes before the
// controls, state and clock it refers to.
struct OptionsFixture : ::testing::Test {
  platform::VirtualClock vc;
  // The hold tests advance vc and expect the spinners to step, so Form4's timing reads this clock.
  platform::ScopedClock use{vc};
  ScopedAppState scoped;
  AppState& st = scoped.state();
  // Answers queued with Add feed the questions; with none queued, the restore buttons act as on
  // No.
  ScopedMsgScript messages;
  MainStandIn main;
  int clearClicks = 0;
  int toolTips = 0;
  int stripReloads = 0;
  // One entry per RetitleResultList call, in order.
  std::vector<ResultListTitles> retitles;
  // Created once by open; later calls only show it again.
  std::unique_ptr<Form4> form;

  OptionsFixture() {
    // Left 1500 and width 15360 put the main window's centre at 1500 + 7680 = 9180, which the load
    // test compares with the options window's centre.
    main.Move(1500, 1500, 15360, 11520);
    // The image area is 12000 wide, the figure the time buttons are placed against on close.
    main.Picture3.Move(0, 0, 12000, 9000);
    main.Picture2.setVisible(false);
    main.Command30.setVisible(false);
    main.Command31.setVisible(false);
  }
  // An open window is unloaded here, while the members it points at still exist.
  ~OptionsFixture() override {
    if (form && form->isLoaded()) form->Unload();
  }

  // Builds Form4 on the first call only; each call then shows it and drains queued events.
  Form4& open() {
    if (!form) {
      OptionsHooks hooks;
      hooks.RefreshToolTips = [this] { ++toolTips; };
      hooks.ClearClicks = [this] { ++clearClicks; };
      // 68.935 times the latitude factor, so factor 1 gives the readout 68.935 and the kilometre
      // case expects 68.935 × 1.609344 ≈ 110.940.
      hooks.MilesPerDegLat = [this](Single) { return 68.935f * st.settings.LatDegAdjust; };
      // Longitude per degree: 54.4 times its own factor.
      hooks.MilesPerDegLon = [this](Single) { return 54.4f * st.settings.LonDegAdjust; };
      hooks.RetitleResultList = [this](const ResultListTitles& t) { retitles.push_back(t); };
      hooks.ReloadAllStampStrips = [this] { ++stripReloads; };
      form = std::make_unique<Form4>(OptionsMainControls{.window = main,
                                                         .latLonBox = main.Text7,
                                                         .stampBox = main.Picture2,
                                                         .imageArea = main.Picture3,
                                                         .timeMinus = main.Command30,
                                                         .timePlus = main.Command31},
                                     OptionsState{st.settings, st.form1, st.process, st.geo},
                                     std::move(hooks));
    }
    // On a window already open, this brings it forward without reloading its controls.
    form->ShowOptions();
    QApplication::processEvents();
    return *form;
  }

  // Sends Esc to a check box, not to the window, so Esc is seen to close it wherever focus sits.
  void pressEsc() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(form->Check1.widget(), &press);
    QApplication::processEvents();
  }
};

}  // namespace

// Settings are written before open, so the test sees how loading maps them onto controls.
TEST_F(OptionsFixture, LoadShowsTheWorkingValuesAndRunsNoRule) {
  Settings& s = st.settings;
  s.EtaMethod = 1;
  s.EtaListMode = 3;
  s.FirstImageDelay = 700;
  s.ToolTipsOff = 1;
  // A set stop flag gives Label13 0x0000FF; the first-tab restore expects 0x808080 once every flag
  // is clear.
  s.MsgStopFlags[40] = QChar('1');
  s.UnitFactor = 1.609344f;
  s.UnitAbbrev = "km";
  Form4& f = open();
  EXPECT_EQ(clearClicks, 0);  // opening never clears the measurement readouts
  EXPECT_EQ(st.form1.OptionsOpen, 1);
  EXPECT_EQ(f.Caption(), "Options Settings - " + AppTitle());
  EXPECT_TRUE(f.Option3(1).Value());
  // EtaListMode 3 ticks both list boxes.
  EXPECT_EQ(f.Check8.Value(), 1);
  EXPECT_EQ(f.Check9.Value(), 1);
  EXPECT_TRUE(f.Check8.Enabled());
  EXPECT_EQ(f.Text15.Text(), "700");
  EXPECT_EQ(f.Check1.Value(), 1);
  EXPECT_TRUE(f.Option1(1).Value());
  EXPECT_EQ(f.Label13.BackColor(), 0x0000FF);
  EXPECT_TRUE(f.Frame1.Visible());
  EXPECT_FALSE(f.Frame2.Visible());
  // Loading the saved values into the controls does not count as a change.
  EXPECT_EQ(f.OptionsChanged, 0);
  // Centred on the main window before its own frame came, which keeps the client size and
  // adds to the outer size.
  EXPECT_NEAR(f.Left() + f.Width() / 2, 1500 + 15360 / 2, (f.Width() - f.ScaleWidth()) / 2);
  // The client area is fixed at 6630 × 5040 whatever frame the window manager adds.
  EXPECT_EQ(f.ScaleWidth(), 6630.0f);
  EXPECT_EQ(f.ScaleHeight(), 5040.0f);
}

// At default settings the factor reads 1.000 with three decimals, and the latitude pair is the one
// enabled.
TEST_F(OptionsFixture, PerDegreeReadoutsAtLatitude38InMiles) {
  Form4& f = open();
  EXPECT_EQ(f.Text2(0).Text(), "1.000");
  EXPECT_EQ(f.Text2(1).Text(), "68.935");
  EXPECT_TRUE(f.Text2(0).Enabled());
  EXPECT_FALSE(f.Text4(0).Enabled());
}

// Each immediate option: the control's change reaches the working value and its visible effect.
TEST_F(OptionsFixture, ImmediateOptionsTakeEffectAtOnce) {
  // A name for the trace, the action on the window, and the check run after every hold has ended.
  struct Case {
    const char* what;
    std::function<void(Form4&)> change;
    std::function<void(const Settings&, const MainStandIn&, Form4&)> check;
  };
  const std::vector<Case> cases = {
      {"disregard missing radar", [](Form4& f) { f.Check2(2).setValue(1); },
       [](const Settings& s, const MainStandIn&, Form4&) { EXPECT_EQ(s.DisregardMissing[2], 1); }},
      {"lat-lon box hidden", [](Form4& f) { f.Check3.setValue(1); },
       [](const Settings& s, const MainStandIn& m, Form4&) {
         EXPECT_EQ(s.LatLonBoxHidden, 1);
         EXPECT_FALSE(m.Text7.Visible());
       }},
      {"on top", [](Form4& f) { f.Check4.setValue(1); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         EXPECT_EQ(s.OptionsOnTop, 1);
         EXPECT_TRUE(f.TopMost());
       }},
      {"consider direction", [](Form4& f) { f.Check5.setValue(1); },
       [](const Settings& s, const MainStandIn&, Form4&) { EXPECT_EQ(s.EtaConsiderDir, 1); }},
      {"distance list", [](Form4& f) { f.Check9.setValue(1); },
       [](const Settings& s, const MainStandIn&, Form4&) { EXPECT_EQ(s.EtaListMode, 3); }},
      {"custom sizes", [](Form4& f) { f.Check10.setValue(1); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         EXPECT_EQ(s.CustomImageSizes, 1);
         // Custom sizes also mark the options changed, which the close later reports through
         // CitiesChanged.
         EXPECT_EQ(f.OptionsChanged, 1);
       }},
      {"zoom below 1", [](Form4& f) { f.Check11.setValue(1); },
       [](const Settings& s, const MainStandIn&, Form4&) { EXPECT_EQ(s.MinZoom, 0.6f); }},
      {"kilometers", [](Form4& f) { f.Option1(1).setValue(true); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         EXPECT_EQ(s.UnitAbbrev, "km");
         EXPECT_EQ(s.UnitFactor, 1.609344f);
         // 68.935 × 1.609344 ≈ 110.940.
         EXPECT_EQ(f.Text2(1).Text(), "110.940");
         EXPECT_EQ(f.Text2(0).Text(), "1.000");  // the factor never changes with the unit
       }},
      {"nautical miles", [](Form4& f) { f.Option1(2).setValue(true); },
       [](const Settings& s, const MainStandIn&, Form4&) { EXPECT_EQ(s.UnitAbbrev, "nm"); }},
      {"longitude pair", [](Form4& f) { f.Option2(1).setValue(true); },
       [](const Settings&, const MainStandIn&, Form4& f) {
         EXPECT_TRUE(f.Text4(0).Enabled());
         EXPECT_FALSE(f.Text2(1).Enabled());
       }},
      {"continuous ETA", [](Form4& f) { f.Option3(2).setValue(true); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         // Continuous ETA drops the list mode to 0 and disables and clears Check8.
         EXPECT_EQ(s.EtaMethod, 2);
         EXPECT_EQ(s.EtaListMode, 0);
         EXPECT_FALSE(f.Check8.Enabled());
         EXPECT_EQ(f.Check8.Value(), 0);
       }},
      {"first delay up", [](Form4& f) { f.Command71.MouseDown(1, 0, 0, 0); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         // Default 500 plus one plain step of 10.
         EXPECT_EQ(s.FirstImageDelay, 510);
         EXPECT_EQ(f.Text15.Text(), "510");
       }},
      {"last delay down with Ctrl", [](Form4& f) { f.Command80.MouseDown(1, 2, 0, 0); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         // Ctrl (shift 2) steps by 50: 1000 - 50 = 950.
         EXPECT_EQ(s.LastImageDelay, 950);
         EXPECT_EQ(f.Text16.Text(), "950");
       }},
      {"latitude factor right button", [](Form4& f) { f.Command21.MouseDown(2, 0, 0, 0); },
       [](const Settings& s, const MainStandIn&, Form4& f) {
         // The right button steps the factor by 0.01: 1.00 to 1.01.
         EXPECT_EQ(s.LatDegAdjust, 1.01f);
         EXPECT_EQ(f.Text2(0).Text(), "1.010");
       }},
  };
  // Each case starts from default settings, with EtaListMode 1 so that ticking Check9 visibly
  // changes it to 3, and with Text7 shown so that hiding it can be seen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st.settings = Settings{};
    st.settings.EtaListMode = 1;
    main.Text7.setVisible(true);
    Form4& f = open();
    c.change(f);
    // A MouseDown starts a hold; ending all three before the check pins each value at its first
    // step, since vc never advances here.
    f.degAdjustHold().End(platform::HoldEnd::Release);
    f.firstDelayHold().End(platform::HoldEnd::Release);
    f.lastDelayHold().End(platform::HoldEnd::Release);
    c.check(st.settings, main, f);
    // Unloading lets the next open load the controls from the reset settings.
    f.Unload();
  }
}

// Check8 alone titles the list "ETA List"; with Check9 too it becomes the combined title and
// second header.
TEST_F(OptionsFixture, ListModeRetitlesTheResultList) {
  Form4& f = open();
  f.Check8.setValue(1);
  f.Check9.setValue(1);
  ASSERT_EQ(retitles.size(), 2u);
  EXPECT_EQ(retitles[0].caption, "ETA List");
  EXPECT_EQ(retitles[1].caption, "Distance/Direction and ETA List");
  EXPECT_EQ(retitles[1].secondHeader, "Distance/Direction or ETA");
}

// Every ETA method choice calls ClearClicks; returning to method 0 enables Check8 again but leaves
// it unticked.
TEST_F(OptionsFixture, EtaMethodChoiceClearsTheClicks) {
  Form4& f = open();
  f.Option3(2).setValue(true);
  EXPECT_EQ(clearClicks, 1);
  f.Option3(0).setValue(true);
  EXPECT_EQ(clearClicks, 2);
  EXPECT_TRUE(f.Check8.Enabled());
  EXPECT_EQ(f.Check8.Value(), 0);
}

// Restore Defaults selects buttons that may already be selected (no event then); the window runs
// the rules itself.
TEST_F(OptionsFixture, RestoreDefaultsOfTheSecondTabWithButtonsAlreadySelected) {
  // Non-default values, so each restored value can be seen to change.
  st.settings.LatDegAdjust = 1.2f;
  st.settings.EtaListMode = 3;
  st.settings.LatLonBoxHidden = 1;
  Form4& f = open();
  ASSERT_TRUE(f.Option3(0).Value());
  ASSERT_TRUE(f.Option1(0).Value());
  // Index 2 makes Restore Defaults act on the second tab's options.
  f.TabStrip1.setSelectedIndex(2);
  // 6 is the queued answer to the restore question; the notice that follows is the second message
  // call.
  messages.Add(6);
  f.Command5.Click();
  // The ETA button was already selected, yet ClearClicks still runs once.
  EXPECT_EQ(clearClicks, 1);
  EXPECT_EQ(st.settings.EtaListMode, 0);
  EXPECT_EQ(st.settings.LatDegAdjust, 1.0f);
  EXPECT_EQ(f.Text2(0).Text(), "1.000");
  EXPECT_EQ(f.Text2(1).Text(), "68.935");
  EXPECT_TRUE(f.Option2(0).Value());
  EXPECT_TRUE(f.Text2(0).Enabled());
  EXPECT_FALSE(f.Text4(0).Enabled());
  EXPECT_TRUE(main.Text7.Visible());
  // The stamp-box choice stays pending until Unload applies it.
  EXPECT_EQ(f.PendingStampBoxHidden, 0);
  EXPECT_EQ(f.OptionsChanged, 1);
  ASSERT_EQ(messages.calls().size(), 2u);  // the question and the notice
  EXPECT_EQ(messages.calls()[1].msgId, MsgDefaultsRestored);
  // Closing shows the stamp box and, with room, the time buttons.
  f.Unload();
  EXPECT_EQ(st.settings.StampBoxHidden, 0);
  EXPECT_TRUE(main.Picture2.Visible());
  EXPECT_TRUE(main.Command30.Visible());
  // 12000 - 1710 = 10290: the time button sits against the image area's right side.
  EXPECT_FLOAT_EQ(main.Command30.Left(), 12000 - 1710);
  EXPECT_EQ(stripReloads, 1);
}

// Without a queued answer, both restore buttons leave everything as it was.
TEST_F(OptionsFixture, RestoreDefaultsOfTheFirstTabAndNoAnswers) {
  st.settings.FirstImageDelay = 2000;
  st.settings.MsgStopFlags[3] = QChar('1');
  Form4& f = open();
  f.Command5.Click();  // No: nothing changes
  EXPECT_EQ(st.settings.FirstImageDelay, 2000);
  f.Command1.Click();  // No
  EXPECT_EQ(f.Label13.BackColor(), 0x0000FF);
  messages.Add(6);
  f.Command5.Click();
  EXPECT_EQ(st.settings.FirstImageDelay, 500);
  EXPECT_EQ(st.settings.LastImageDelay, 1000);
  // Every one of the 100 stop flags is cleared.
  EXPECT_EQ(st.settings.MsgStopFlags, QString(100, QChar('0')));
  EXPECT_EQ(f.Label13.BackColor(), 0x808080);
  f.Unload();
  EXPECT_FALSE(main.Picture2.Visible());  // the pending stamp choice did not change
}

// The deferred options wait for the close, whichever way the window closes.
TEST_F(OptionsFixture, DeferredOptionsApplyAtCloseByCloseBoxAndByEsc) {
  // The same deferred changes are made twice, once closed by the close box and once by Esc.
  for (const bool byEsc : {false, true}) {
    SCOPED_TRACE(byEsc ? "Esc" : "close box");
    // Settings, CitiesChanged and the tooltip counter are reset so the second round starts like
    // the first.
    st.settings = Settings{};
    st.process.CitiesChanged = 0;
    toolTips = 0;
    Form4& f = open();
    // Tooltips off waits for close; custom sizes lead to CitiesChanged = 1 at close.
    f.Check1.setValue(1);
    f.Check10.setValue(1);
    EXPECT_EQ(st.settings.ToolTipsOff, 0);  // not yet
    if (byEsc) {
      pressEsc();
    } else {
      f.close();
      QApplication::processEvents();
    }
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(st.form1.OptionsOpen, 0);
    EXPECT_EQ(st.settings.ToolTipsOff, 1);
    EXPECT_EQ(toolTips, 1);
    EXPECT_EQ(st.process.CitiesChanged, 1);
  }
}

// A second show keeps the unsaved tick, and the choice stays only pending.
TEST_F(OptionsFixture, ShowingAgainBringsTheOpenWindowForward) {
  Form4& f = open();
  f.Check1.setValue(1);
  open();
  EXPECT_EQ(f.Check1.Value(), 1);  // not loaded again
  EXPECT_EQ(f.PendingToolTipsOff, 1);
}

TEST_F(OptionsFixture, DelaySpinnerHoldsAndClamps) {
  st.settings.FirstImageDelay = 4990;
  Form4& f = open();
  // Ctrl steps 50, so 4990 would go to 5040; the value stops at 5000.
  f.Command71.MouseDown(1, 2, 0, 0);
  EXPECT_EQ(st.settings.FirstImageDelay, 5000);
  vc.advance(800);
  EXPECT_EQ(st.settings.FirstImageDelay, 5000);
  f.Command71.MouseUp(1, 2, 0, 0);
  // From 0, a step down stays at 0.
  st.settings.FirstImageDelay = 0;
  f.Command70.MouseDown(1, 0, 0, 0);
  f.Command70.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(st.settings.FirstImageDelay, 0);
  // The delay spinners answer only the left button, so no hold starts.
  f.Command70.MouseDown(2, 0, 0, 0);  // right button: nothing
  EXPECT_FALSE(f.firstDelayHold().Held());
  // A hold steps at 0, 750, 800, 850 ms.
  st.settings.LastImageDelay = 100;
  // Press at 0 ms: 100 to 110; at 750: 120; at 800 and 850: 140, reached by the 850 ms mark.
  f.Command81.MouseDown(1, 0, 0, 0);
  vc.advance(749);
  EXPECT_EQ(st.settings.LastImageDelay, 110);
  vc.advance(1);
  EXPECT_EQ(st.settings.LastImageDelay, 120);
  vc.advance(100);
  EXPECT_EQ(st.settings.LastImageDelay, 140);
  f.Command81.MouseUp(1, 0, 0, 0);
  // After MouseUp, no more steps come however long the clock runs.
  vc.advance(1000);
  EXPECT_EQ(st.settings.LastImageDelay, 140);
}

TEST_F(OptionsFixture, FactorNeverBelowItsFloor) {
  // Stepping down from 0.0005 stops at the floor of 0.0001, which the readout shows without a
  // leading zero as ".000".
  st.settings.LatDegAdjust = 0.0005f;
  Form4& f = open();
  f.Command20.MouseDown(1, 0, 0, 0);
  f.Command20.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(st.settings.LatDegAdjust, 0.0001f);
  EXPECT_EQ(f.Text2(0).Text(), ".000");
}

// A hold that outlives its window would go on changing the value unseen.
TEST_F(OptionsFixture, HoldsEndWhenTheWindowClosesOrAModalWindowOpens) {
  // Esc must end the hold, so 3000 ms more leaves the delay where it was.
  Form4& f = open();
  f.Command71.MouseDown(1, 0, 0, 0);
  ASSERT_TRUE(f.firstDelayHold().Held());
  pressEsc();
  EXPECT_FALSE(f.firstDelayHold().Held());
  const Long after = st.settings.FirstImageDelay;
  vc.advance(3000);
  EXPECT_EQ(st.settings.FirstImageDelay, after);

  // Reopened, a left press on Command21 starts a factor hold; its first step is read just after.
  open();
  f.Command21.MouseDown(1, 0, 0, 0);
  const Single factor = st.settings.LatDegAdjust;
  platform::Form message;
  bool heldWhileModal = true;
  // Runs inside ShowModal's event loop: it advances the clock, records whether the hold survived,
  // then hides the message to end the loop.
  QTimer::singleShot(0, [&] {
    vc.advance(3000);
    heldWhileModal = f.degAdjustHold().Held();
    message.Hide();
  });
  // Blocks until the queued call hides the message.
  message.ShowModal(&f);
  EXPECT_FALSE(heldWhileModal);
  EXPECT_EQ(st.settings.LatDegAdjust, factor);
}

}  // namespace app
