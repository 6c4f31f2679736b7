/*
 * Drives the navigate confirmation window in two ways: through ShowNavWindow's modal wait, and by
 * loading it and calling its handlers directly. The tests check its question text, starting
 * choices, captions and tooltips, and what Yes, Cancel, Esc and the close box store into the
 * shared app state. ShowNavWindow does not return until the window answers, so those tests queue
 * their clicks first with WhenNavWindowOpen, which polls the top-level widgets until the window
 * shows. The hold tests install a virtual clock so held buttons step at exact times, and give the
 * window a text box on a separate form that must mirror the interval.
 */
#include "retrieval/windows/frm_msg_wind_nav.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/state/app_state.h"
#include "platform/forms/form.h"
#include "platform/system/installed_fonts.h"
#include "platform/timing/virtual_clock.h"
#include "retrieval/nav_window_start.h"

namespace retrieval {

namespace {

// Requires wasActivated as well as visibility, so the window is only handed over once it can take
// clicks and key presses; null means it is not yet open.
frmMsgWindNav* OpenNavWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* f = dynamic_cast<frmMsgWindNav*>(w);
    if (f && f->isVisible() && f->wasActivated()) return f;
  }
  return nullptr;
}

// Runs `act` on the open navigate window from inside its modal wait. A window that never
// opens fails the test; one that `act` leaves open is closed after a few seconds.
void WhenNavWindowOpen(std::function<void(frmMsgWindNav&)> act, int triesLeft = 400) {
  // The first try comes due at once and later ones every 5 ms, so 400 tries give the window about
  // two seconds to appear; act is copied into each retry because the caller's frame may be gone by
  // then.
  QTimer::singleShot(triesLeft == 400 ? 0 : 5, [act, triesLeft] {
    if (frmMsgWindNav* f = OpenNavWindow()) {
      act(*f);
      // The timer has the window as its context object, so Qt drops it if the window is destroyed
      // first; it only fires, and fails the test, when act left the window open.
      QTimer::singleShot(3000, f, [f] {
        ADD_FAILURE() << "the navigate window was left open";
        f->Unload();
      });
    } else if (triesLeft == 0) {
      ADD_FAILURE() << "the navigate window did not open";
    } else {
      WhenNavWindowOpen(act, triesLeft - 1);
    }
  });
}

// Clicks a few pixels inside the control's widget, so the press lands on the control and not on
// its edge.
void Click(platform::Control& c) {
  QTest::mouseClick(c.widget(), Qt::LeftButton, {}, QPoint(6, 6));
}

// Each test gets its own scoped app state with the navigate window's starting values, so settings
// changed by one test do not reach the next.
struct NavFixture : ::testing::Test {
  app::ScopedAppState scoped;
  app::AppState& s = scoped.state();
  NavFixture() { retrievaltest::SetNavWindowStart(s); }
};

}  // namespace

TEST_F(NavFixture, QuestionPanelsAndStartingValuesByMode) {
  struct Case {
    app::NavWindowMode mode;
    const char* firstLines;
    bool restart;
    bool products;
  };
  const Case cases[] = {
      {app::NavWindowMode::Navigate,
       "\nConfirm:\nDo You Want To Navigate To:\nATX - Seattle/Tacoma, WA\n", false, true},
      {app::NavWindowMode::ShutDownAndNavigate,
       "\nConfirm:\nDo You Want To Shut-Down The Current Auto-Refresh Process, And Navigate To:\n",
       false, true},
      {app::NavWindowMode::Restart,
       "\nConfirm:\nDo You Want To Restart\nThe Auto-Refresh Process?\n", true, false},
  };
  // Only the first question mentions the target, since the other cases check only the opening
  // lines and the restart question names no target.
  s.process.NavTarget = "ATX - Seattle/Tacoma, WA";
  s.settings.ProductIndex = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    s.process.NavMode = c.mode;
    // A fresh window per case, because Load reads NavMode and sets it back to Cancel.
    frmMsgWindNav w;
    w.Load();
    EXPECT_TRUE(w.Text1.Text().startsWith(c.firstLines)) << w.Text1.Text().toStdString();
    EXPECT_EQ(w.Picture5.Visible(), c.restart);
    EXPECT_EQ(w.Picture6.Visible(), c.products);
    EXPECT_EQ(s.process.NavMode, app::NavWindowMode::Cancel);  // cancel unless Yes is pressed
    EXPECT_EQ(w.Text4.Text(), "10");
    EXPECT_EQ(w.Text6.Text(), "5");
    EXPECT_TRUE(w.Option1(1).Value());
    EXPECT_TRUE(w.Option2(4).Value());
  }
}

TEST_F(NavFixture, CaptionsFontAndTooltips) {
  s.process.NavMode = app::NavWindowMode::Navigate;
  frmMsgWindNav w;
  w.Load();
  // The title as the window manager shows it, centred by itself: no blanks to cut it short.
  EXPECT_EQ(w.Caption(), QStringLiteral("Navigate Message"));
  EXPECT_EQ(w.Command1.Caption(), "Yes");
  EXPECT_EQ(w.Command2.Caption(), "Cancel");
  EXPECT_EQ(w.Option2(2).Caption(), "Storm Velocity");
  EXPECT_EQ(w.Option2(5).Caption(), "Storm Total Rainfall");
  EXPECT_EQ(w.Option2(6).Caption(), "Base Reflectivity");
  EXPECT_EQ(w.Label2.Caption(), "Long Range Radar:");
  EXPECT_EQ(w.Option1(0).Caption(), "Get \"max. start-up images\" at about \"refresh interval\"");
  EXPECT_EQ(w.Option1(3).Caption(), " Wait until timer counts down, then get latest image");
  EXPECT_EQ(w.Label4.Caption(), "Refresh Interval (min.)");
  EXPECT_EQ(w.Label5.Caption(), "Max. Start-Up Images");
  if (platform::FontFamilyInstalled("Lucida Sans Unicode")) {
    EXPECT_EQ(w.Text1.FontName(), "Lucida Sans Unicode");
  } else {
    EXPECT_EQ(w.Text1.FontName(), "Microsoft Sans Serif");
  }

  w.FMgWin2ToolT();
  EXPECT_EQ(w.Command21.ToolTipText(), "Increase Auto-Refresh Interval");
  EXPECT_EQ(w.Option1(1).ToolTipText(),
            "Will fill in at your interval setting with as many images as posible");
  s.settings.ToolTipsOff = 1;
  w.FMgWin2ToolT();
  EXPECT_EQ(w.Command21.ToolTipText(), "");
  EXPECT_EQ(w.Text6.ToolTipText(), "");
}

TEST_F(NavFixture, YesStoresTheChoicesAndAnswersSix) {
  WhenNavWindowOpen([](frmMsgWindNav& w) {
    Click(w.Option2(3));
    // Raises the image count from the starting 5 to the 6 that MaxStartImages is expected to hold
    // after Yes.
    Click(w.Command11);  // one more image
    Click(w.Command1);
  });
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::Navigate, "ATX - Seattle/Tacoma, WA", nullptr),
            app::NavWindowMode::Okay);
  EXPECT_EQ(s.process.NavMode, app::NavWindowMode::None);
  EXPECT_EQ(s.process.NavTarget, "ATX - Seattle/Tacoma, WA");
  // Option2(3) gives ProductIndex 3 with LongRange 0; the second run picks Option2(6), which sets
  // LongRange to 1.
  EXPECT_EQ(s.settings.ProductIndex, 3);
  EXPECT_EQ(s.settings.LongRange, 0);
  EXPECT_EQ(s.settings.MaxStartImages, 6);
  EXPECT_EQ(s.settings.RestartOption, 1);

  WhenNavWindowOpen([](frmMsgWindNav& w) {
    Click(w.Option2(6));
    Click(w.Command1);
  });
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::ShutDownAndNavigate, "FWS", nullptr),
            app::NavWindowMode::Okay);
  EXPECT_EQ(s.settings.ProductIndex, 6);
  EXPECT_EQ(s.settings.LongRange, 1);
}

TEST_F(NavFixture, CancelEscAndTheCloseBoxChangeNothingButTheInterval) {
  struct Way {
    const char* name;
    std::function<void(frmMsgWindNav&)> out;
  };
  const Way ways[] = {
      {"Cancel", [](frmMsgWindNav& w) { Click(w.Command2); }},
      {"Esc",
       [](frmMsgWindNav& w) {
         QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
       }},
      {"close box", [](frmMsgWindNav& w) { w.close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    s.settings.ProductIndex = 0;
    s.settings.MaxStartImages = 5;
    s.settings.RefreshInterval = 10;
    s.process.RefreshCountDown = 100;
    // An out-of-range value, so the check below fails if the unloaded signal never fired.
    app::NavWindowMode navModeAtUnload = static_cast<app::NavWindowMode>(-99);
    WhenNavWindowOpen([&](frmMsgWindNav& w) {
      QObject::connect(&w, &platform::Form::unloaded, [&] { navModeAtUnload = s.process.NavMode; });
      Click(w.Option2(3));
      Click(w.Command10);  // one image less
      Click(w.Command20);  // one minute less
      way.out(w);
    });
    EXPECT_EQ(ShowNavWindow(app::NavWindowMode::Navigate, "ATX", nullptr),
              app::NavWindowMode::Cancel);
    EXPECT_EQ(navModeAtUnload, app::NavWindowMode::Cancel);
    EXPECT_EQ(s.process.NavMode, app::NavWindowMode::None);
    EXPECT_EQ(s.settings.ProductIndex, 0);
    EXPECT_EQ(s.settings.MaxStartImages, 5);
    EXPECT_EQ(s.settings.RefreshInterval, 9);  // the interval changes whatever the answer
  }
}

TEST_F(NavFixture, ButtonsAreDisabledBeforeTheWindowCloses) {
  int answers = 0;
  bool disabled = false;
  WhenNavWindowOpen([&](frmMsgWindNav& w) {
    QObject::connect(&w, &platform::Form::unloaded, [&] {
      ++answers;
      disabled = !w.Command1.Enabled() && !w.Command2.Enabled();
    });
    Click(w.Command1);
    // The second click must be ignored: answers counts the unloaded signals and must stay at 1,
    // and the answer stays Okay.
    Click(w.Command2);  // too late: the answer is given
  });
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::Navigate, "ATX", nullptr), app::NavWindowMode::Okay);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(disabled);
}

TEST_F(NavFixture, RestartQuestionStoresTheProductAsItStands) {
  s.settings.ProductIndex = 5;
  WhenNavWindowOpen([](frmMsgWindNav& w) {
    EXPECT_FALSE(w.Picture6.Visible());
    Click(w.Option1(3));
    Click(w.Command1);
  });
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::Restart, QString(), nullptr),
            app::NavWindowMode::Okay);
  EXPECT_EQ(s.settings.RestartOption, 3);
  EXPECT_EQ(s.settings.ProductIndex, 5);
}

TEST_F(NavFixture, DamagedSettingsStillGiveOneOptionOfEachPanel) {
  s.settings.ProductIndex = 9;
  s.settings.RestartOption = -3;
  s.process.NavMode = app::NavWindowMode::Navigate;
  frmMsgWindNav w;
  w.Load();
  EXPECT_TRUE(w.Option2(0).Value());
  EXPECT_TRUE(w.Option1(0).Value());
}

TEST_F(NavFixture, ScriptedAnswersForTheCallersTests) {
  // Each scripted pair is an answer and the product it stores; ShowNavWindow then opens no window,
  // and the third call, beyond the script, answers Cancel.
  ScopedNavScript script{{app::NavWindowMode::Okay, 3}, {app::NavWindowMode::Cancel, 5}};
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::Navigate, "ATX", nullptr), app::NavWindowMode::Okay);
  EXPECT_EQ(s.settings.ProductIndex, 3);
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::ShutDownAndNavigate, "FWS", nullptr),
            app::NavWindowMode::Cancel);
  EXPECT_EQ(s.settings.ProductIndex, 3);  // a cancelled choice is not stored
  EXPECT_EQ(ShowNavWindow(app::NavWindowMode::Navigate, "GUA", nullptr),
            app::NavWindowMode::Cancel);  // script used up
  ASSERT_EQ(script.calls().size(), 3u);
  EXPECT_EQ(script.calls()[1].navMode, app::NavWindowMode::ShutDownAndNavigate);
  EXPECT_EQ(script.calls()[1].navTarget, "FWS");
  EXPECT_EQ(s.process.NavMode, app::NavWindowMode::None);
  // Confirms that no scripted call left a window on screen.
  EXPECT_EQ(OpenNavWindow(), nullptr);
}

// The holds, on the virtual clock.
struct NavHoldFixture : NavFixture {
  // Declared before use so the clock exists when it is installed; w is declared last, so it is
  // destroyed before mainText4, the text box it was given.
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  platform::Form main;
  platform::TextBox mainText4{main};
  std::unique_ptr<frmMsgWindNav> w;
  NavHoldFixture() {
    s.process.NavMode = app::NavWindowMode::Navigate;
    w = std::make_unique<frmMsgWindNav>(&mainText4);
    w->Load();
  }
};

// The press steps once at once (5 to 6), again at 750 ms (7), then every 50 ms; 30 more steps
// would pass 20, so the count stops there.
TEST_F(NavHoldFixture, ImagesHoldStepsAtOnceAfter750AndEvery50UpToTwenty) {
  QTest::mousePress(w->Command11.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(w->Text6.Text(), "6");
  vc.advance(749);
  EXPECT_EQ(w->Text6.Text(), "6");
  vc.advance(1);
  EXPECT_EQ(w->Text6.Text(), "7");
  vc.advance(50);
  EXPECT_EQ(w->Text6.Text(), "8");
  vc.advance(50 * 30);
  EXPECT_EQ(w->Text6.Text(), "20");
  EXPECT_EQ(w->WorkingMaxImages(), 20);
  QTest::mouseRelease(w->Command11.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(w->ImagesHeld());

  // 750 ms plus thirty 50 ms steps would take the count far below 1, so it stops at 1.
  w->Command10.MouseDown(1, 0, 0, 0);
  vc.advance(750 + 50 * 30);
  w->Command10.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(w->Text6.Text(), "1");
  EXPECT_EQ(s.settings.MaxStartImages, 5);  // only Yes stores it
}

TEST_F(NavHoldFixture, OnlyTheLeftButtonHoldsAndReleaseStops) {
  // Buttons 2 and 4 start no hold: after two seconds neither text has moved from its starting
  // value.
  w->Command11.MouseDown(2, 0, 0, 0);
  w->Command21.MouseDown(4, 0, 0, 0);
  vc.advance(2000);
  EXPECT_EQ(w->Text6.Text(), "5");
  EXPECT_EQ(w->Text4.Text(), "10");

  // The press steps 10 to 11 and the 750 ms mark steps to 12; releasing the other button of the
  // pair stops the hold, so the extra second adds nothing.
  w->Command21.MouseDown(1, 0, 0, 0);
  vc.advance(750);
  w->Command20.MouseUp(1, 0, 0, 0);  // either button of the pair ends the hold
  vc.advance(1000);
  EXPECT_EQ(s.settings.RefreshInterval, 12);
  EXPECT_FALSE(w->IntervalHeld());
}

TEST_F(NavHoldFixture, IntervalStepsKeepThirtySecondsAndShowInBothWindows) {
  // One step down takes the interval from 10 to 9 and the count-down from 560 to 510, which is 9 *
  // 60 - 30.
  s.process.RefreshCountDown = 560;
  w->Command20.MouseDown(1, 0, 0, 0);
  w->Command20.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(s.settings.RefreshInterval, 9);
  EXPECT_EQ(s.process.RefreshCountDown, 510);
  EXPECT_EQ(w->Text4.Text(), "9");
  EXPECT_EQ(mainText4.Text(), "9");

  w->Command20.MouseDown(1, 0, 0, 0);
  // One step on the press and one at 750 ms, then twenty more every 50 ms, would take 9 below 1,
  // so the interval stops at 1 and the count-down ends at 30, which is 1 * 60 - 30.
  vc.advance(750 + 50 * 20);
  w->Command20.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(s.settings.RefreshInterval, 1);
  EXPECT_EQ(s.process.RefreshCountDown, 30);
  EXPECT_EQ(mainText4.Text(), "1");

  // 178 steps to 179 on the press and to 180 at 750 ms; later steps stay at 180.
  s.settings.RefreshInterval = 178;
  w->Command21.MouseDown(1, 0, 0, 0);
  vc.advance(750 + 50 * 5);
  w->Command21.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(s.settings.RefreshInterval, 180);
  EXPECT_EQ(s.process.RefreshCountDown, 30);  // raising leaves the count-down alone
}

TEST_F(NavHoldFixture, AHoldCannotRunOnWhenItsReleaseCannotArrive) {
  struct Way {
    const char* name;
    std::function<void(frmMsgWindNav&)> end;
  };
  const Way ways[] = {
      {"window unloaded", [](frmMsgWindNav& f) { f.Unload(); }},
      {"window deactivated",
       [](frmMsgWindNav& f) {
         QEvent deactivate(QEvent::WindowDeactivate);
         QApplication::sendEvent(&f, &deactivate);
       }},
      {"blocked by a modal window",
       [](frmMsgWindNav& f) {
         QEvent blocked(QEvent::WindowBlocked);
         QApplication::sendEvent(&f, &blocked);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    s.process.NavMode = app::NavWindowMode::Navigate;
    s.settings.RefreshInterval = 10;
    // Replacing w destroys the window unloaded at the end of the last round; Show is used so the
    // window can receive activation and blocking events.
    w = std::make_unique<frmMsgWindNav>(&mainText4);
    w->Show();
    w->Command11.MouseDown(1, 0, 0, 0);
    w->Command21.MouseDown(1, 0, 0, 0);
    // Both holds have stepped once on the press and again at 750 ms, so both are running when the
    // window goes away, loses focus or is blocked.
    vc.advance(750);
    way.end(*w);
    EXPECT_FALSE(w->ImagesHeld());
    EXPECT_FALSE(w->IntervalHeld());
    const QString images = w->Text6.Text();
    const Long interval = s.settings.RefreshInterval;
    // No release will arrive after these events, so any later step would show here as a changed
    // image count or interval.
    vc.advance(5000);
    EXPECT_EQ(w->Text6.Text(), images);
    EXPECT_EQ(s.settings.RefreshInterval, interval);
    w->Unload();
  }
}

}  // namespace retrieval
