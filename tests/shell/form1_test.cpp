#include "shell/form1.h"

#include <QCoreApplication>

#include "app/logic/main_layout.h"
#include "geo/logic/geo_grid.h"
#include "platform/forms/units.h"
#include "platform/system/event.h"
#include "start_up_fixture.h"

namespace app {

namespace {

QRect Pixels(const platform::Control& c) { return c.widget()->geometry(); }

}  // namespace

using Form1Test = StartUpFixture;

// Each event of the main window has one owner, which wires it once: building the window gives
// no event a second handler, and the pop-up menu's entries that were once wired only as
// fallbacks reach their handlers.
TEST_F(Form1Test, EveryEventIsWiredOnceByTheObjectThatHandlesIt) {
  platform::ScopedWiringCheck check;
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_EQ(check.wiredTwice(), 0);
  shell::Form1& f = form1();
  const std::pair<const char*, platform::MenuItem*> entries[] = {
      {"mnuReOpenCurrSet", &f.mnuReOpenCurrSet},
      {"mnuOpenSetWind", &f.mnuOpenSetWind},
      {"mnuSave", &f.mnuSave},
      {"mnuOpenSet", &f.mnuOpenSet},
      {"mnuSaveSet", &f.mnuSaveSet},
      {"mnuDeleteSet", &f.mnuDeleteSet},
      {"mnuDelete", &f.mnuDelete},
      {"mnuReset", &f.mnuReset},
      {"mnuIEnetOptions", &f.mnuIEnetOptions},
      {"mnuNaZoomMarks", &f.mnuNaZoomMarks},
      {"mnuInetConnect", &f.mnuInetConnect},
      {"mnuAutoConnect", &f.mnuAutoConnect},
      {"mnuOffline", &f.mnuOffline},
      {"mnuOptionsSett", &f.mnuOptionsSett},
      {"mnuAddCities", &f.mnuAddCities}};
  for (const auto& [name, entry] : entries) EXPECT_TRUE(entry->Click) << name;
  EXPECT_TRUE(f.TabStrip1.Click);
  EXPECT_TRUE(f.Command5.Click);
  EXPECT_TRUE(f.Image1(20).MouseMove);
  EXPECT_TRUE(f.Text7.MouseDown);
  const Integer marks = State().settings.ZoomMarks;
  f.mnuNaZoomMarks.Trigger();
  EXPECT_NE(State().settings.ZoomMarks, marks);
  EXPECT_EQ(f.mnuNaZoomMarks.Checked(), State().settings.ZoomMarks == 1);
}

TEST_F(Form1Test, ShownWindowIsLaidOutByTheModel) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  const float sw = f.ScaleWidth();
  const float sh = f.ScaleHeight();
  // Main pane, viewport and side pane where the layout puts them, at twips / 15.
  EXPECT_EQ(Pixels(f.Picture3), platform::TwipsRectToPixels(45, 690, sw - 90 - 1770, sh - 990));
  EXPECT_EQ(Pixels(f.Picture4).size(),
            QSize(qRound((sw - 90 - 1770 - 195) / 15), qRound((sh - 990 - 855) / 15)));
  EXPECT_EQ(Pixels(f.Picture12).x(), qRound((sw - 1770) / 15));
  EXPECT_EQ(Pixels(f.StatusBar1).y(), qRound((sh - 270) / 15));
  EXPECT_FLOAT_EQ(f.StatusBar1.Panels(PanelStatus).Width(), sw - 4175);
  // A wide window: the whole "Misc." group, the note frame; step buttons and "click" shown.
  EXPECT_TRUE(f.Command4.Visible());
  EXPECT_TRUE(f.Frame6.Visible());
  EXPECT_TRUE(f.Command60.Visible());
  EXPECT_FLOAT_EQ(f.Command60.Left(), f.Picture3.Width() - 1200);
  EXPECT_FALSE(f.Command30.Visible());  // the stamp box is hidden at every start
  // The first activation: tab 1 selected, the deferred map load armed.
  EXPECT_EQ(f.TabStrip1.SelectedIndex(), 1);
  EXPECT_EQ(State().form1.DeferredAction.newest(), DeferredCode::FirstMapLoad);
  EXPECT_TRUE(f.Timer6.Enabled());
  EXPECT_FLOAT_EQ(f.Image1(20).Width(), 9000);
}

TEST_F(Form1Test, ResizeKeepsTheMinimumAndTrimsTheControlPanel) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  f.setWidth(3000);
  f.setHeight(2000);
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 8205 + 1770);
  EXPECT_FLOAT_EQ(f.Height(), 5355);
  // Control panel 8205 wide: the narrow "Misc." group without "Legend", no note frame.
  EXPECT_FALSE(f.Command4.Visible());
  EXPECT_FLOAT_EQ(f.Frame4.Width(), 1470);
  EXPECT_FALSE(f.Frame6.Visible());
  EXPECT_EQ(Pixels(f.Frame4).width(), 1470 / 15);
  // The recorded rectangle follows the window.
  EXPECT_FLOAT_EQ(settings().MainWidth, f.Width());
  EXPECT_FLOAT_EQ(settings().MainHeight, 5355);
}

TEST_F(Form1Test, FitFormToImageLeavesNoScrollBarReserve) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  for (int n = 1; n <= 20; ++n) f.Image1(n).Move(0, 0, 9000, 8250);
  State().form1.ImageBaseWidth = 9000;
  State().form1.ImageBaseHeight = 8250;
  f.FitFormToImage();
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(f.Picture4.Width(), 9000);
  EXPECT_FLOAT_EQ(f.Picture4.Height(), 8250);
  EXPECT_FLOAT_EQ(State().form1.HScrollReserve, 0);
  EXPECT_FLOAT_EQ(State().form1.VScrollReserve, 0);
}

TEST_F(Form1Test, CloseStopsTimersUnloadsTheWindowsAndThenWritesTheSettings) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  // The one-second timer's ticks counted on their way to the window's own handler.
  int ticks = 0;
  const auto tick = f.Timer2.onTimer.handler();
  f.Timer2.onTimer = nullptr;
  f.Timer2.onTimer = [&ticks, tick] {
    ++ticks;
    tick();
  };
  clock_.advance(2000);
  EXPECT_EQ(ticks, 2);  // the one-second timer runs while the window is open

  // The latest-files window moved by the user: its rectangle reaches the file.
  program().windows().form8->Move(4500, 1200, 3000, 6000);
  settings().ClockFormat = 2;
  closeMainWindow();
  EXPECT_EQ(ticks, 2);  // nothing ticked during the close's waits
  EXPECT_FALSE(f.Timer2.Enabled());
  EXPECT_FALSE(f.isLoaded());
  EXPECT_FALSE(program().windows().form8->isLoaded());
  // Sent to its local page; the close does not wait for the page to come.
  QCoreApplication::processEvents();
  EXPECT_EQ(f.WebBrowser2.LocationURL(), State().paths.AppCloseUrl);

  const Settings stored = readFile();
  EXPECT_EQ(stored.ClockFormat, 2);
  EXPECT_FLOAT_EQ(stored.FilesLeft, 4500);
  EXPECT_FLOAT_EQ(stored.FilesWidth, 3000);
  EXPECT_FLOAT_EQ(stored.MainWidth, 12405);
  EXPECT_EQ(stored.RecordState, 1);
  EXPECT_TRUE(messages_.calls().empty());
}

// The close shows nothing of the program's insides (the browsers' pages brought over the image:
// the world file's numbers, a blank page) and keeps the process no longer than its work takes.
TEST_F(Form1Test, TheCloseShowsNothingInternalAndWaitsForNothing) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  struct BroughtIntoView : QObject {
    shell::Form1* window = nullptr;
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && window->isVisible())
        seen = true;
      return false;
    }
  } watch;
  watch.window = &f;
  for (platform::BrowserControl* b : {&f.WebBrowser1, &f.WebBrowser2, &f.WebBrowser3})
    b->widget()->installEventFilter(&watch);
  const qint64 began = platform::clock().tickMs();
  closeMainWindow();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(watch.seen);
  EXPECT_EQ(platform::clock().tickMs(), began);
  EXPECT_FALSE(readFile().MsgStopFlags.isEmpty());  // written all the same
}

TEST_F(Form1Test, CloseOfAMaximizedWindowKeepsTheStoredRectangle) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  settings().MainLeft = 600;  // as the last normal window left it
  form1().setWindowState(Integer{2});
  QCoreApplication::processEvents();
  closeMainWindow();
  EXPECT_FLOAT_EQ(readFile().MainLeft, 600);
}

// A Ctrl measurement's start marker and line belong to the loaded frame they were made on: an
// empty tab shows neither.
TEST_F(Form1Test, AnEmptyTabHidesTheCtrlMeasurement) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  AppState& st = State();
  st.geo = geo::Grid();
  for (int n = 1; n <= 2; ++n) st.process.TabUsed[n] = 1;
  f.TabStrip1.setSelectedIndex(1);
  constexpr Integer kLeft = 1, kCtrl = 2;
  f.Image1(1).MouseDown(kLeft, kCtrl, 1500, 1500);
  f.Image1(1).MouseDown(kLeft, kCtrl, 3000, 2400);  // the line
  f.Image1(1).MouseDown(kLeft, kCtrl, 4500, 1500);  // the next start
  ASSERT_TRUE(f.Image2(4).Visible());
  ASSERT_TRUE(f.Line2.Visible());
  f.TabStrip1.setSelectedIndex(2);
  EXPECT_TRUE(f.Image2(4).Visible()) << "a loaded tab keeps it";
  EXPECT_TRUE(f.Line2.Visible());
  f.TabStrip1.setSelectedIndex(3);
  EXPECT_FALSE(f.Image2(4).Visible());
  EXPECT_FALSE(f.Line2.Visible());
}

}  // namespace app
