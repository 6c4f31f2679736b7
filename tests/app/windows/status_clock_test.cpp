/*
 * Checks how StatusClock writes the date and time into the clock panel of a status bar, reading a
 * virtual clock installed through ScopedClock. The fixture builds a bare form with five panels and
 * gives StatusClock the settings of its own app state. ClockTick and ClockText draw the text, a
 * right-click steps ClockFormat, and a double-click on the clock panel switches ClockOff. Format 0
 * ends in UTC and format 1 in LOC.
 */
#include "app/windows/status_clock.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "platform/forms/form.h"
#include "platform/timing/virtual_clock.h"

namespace app {

namespace {

// A clock that moves on a millisecond at every reading of the wall clock: a clock text built
// from two readings would straddle midnight.
class SteppingClock : public platform::VirtualClock {
 public:
  using VirtualClock::VirtualClock;
  // reads_ grows by one on each reading, so the second reading is 1 ms after the first; from
  // 23:59:59.999 that is already the next day.
  QDateTime nowUtc() const override { return VirtualClock::nowUtc().addMSecs(reads_++); }

 private:
  mutable qint64 reads_ = 0;
};

// A form with five 1500-twip panels, enough for the clock panel to exist without the main window.
struct Bar : platform::Form {
  Bar() : StatusBar1(*this) {
    for (int i = 1; i <= 5; ++i) StatusBar1.AddPanel(1500);
  }
  platform::StatusBar StatusBar1;
};

const QDateTime LastMsOf2026(QDate(2026, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);

class ClockFixture : public ::testing::Test {
 protected:
  QString panel4() const { return bar_.StatusBar1.Panels(PanelClock).Text(); }
  ScopedAppState state_;
  Settings& s_ = state_.state().settings;
  Bar bar_;
  // Declared after bar_ and s_, so both are built before the clock that refers to them.
  StatusClock clock_{StatusClockControls{bar_.StatusBar1}, s_};
};

}  // namespace

TEST_F(ClockFixture, DateAndTimeAgreeAcrossMidnight) {
  platform::VirtualClock vc(LastMsOf2026);
  platform::ScopedClock use(vc);
  clock_.ClockTick();
  EXPECT_EQ(panel4(), QStringLiteral("12/31/2026  23:59:59 UTC"));
  // One millisecond later, the date and the time roll over together.
  vc.advance(1);
  clock_.ClockTick();
  EXPECT_EQ(panel4(), QStringLiteral("1/1/2027  00:00:00 UTC"));
}

TEST_F(ClockFixture, TheClockIsReadOnceForDateAndTime) {
  for (Integer format : {0, 1, 2}) {
    SCOPED_TRACE(format);
    SteppingClock vc(LastMsOf2026);
    platform::ScopedClock use(vc);
    s_.ClockFormat = format;
    // With format 0, a text built from two readings would pair 12/31/2026 with 00:00:00; a single
    // reading keeps 23:59:59 with its own date.
    clock_.ClockText();
    // The one reading is 23:59:59.999 UTC; its local date and time belong together.
    const QDateTime local = LastMsOf2026.toLocalTime();
    const QString date = QStringLiteral("%1/%2/%3")
                             .arg(local.date().month())
                             .arg(local.date().day())
                             .arg(local.date().year());
    EXPECT_TRUE(panel4().startsWith(date + QStringLiteral("  "))) << panel4().toStdString();
    if (format == 0) {
      EXPECT_EQ(panel4(), QStringLiteral("12/31/2026  23:59:59 UTC"));
    }
  }
}

// The status clock follows the user's locale for its separators; in the locale without a
// country it keeps "/" and ":".
TEST_F(ClockFixture, TheClockTakesTheLocalesSeparators) {
  platform::VirtualClock vc(QDateTime(QDate(2026, 7, 4), QTime(18, 5, 9), Qt::UTC));
  platform::ScopedClock use(vc);
  // Saved so that the default locale can be put back after the cases.
  const QLocale before;
  struct Case {
    QLocale locale;
    const char* text;
  };
  // Only the separators change, and the month still comes first, so 4 July reads 7.4.2026 in the
  // Finnish and German cases.
  const Case cases[] = {
      {QLocale(QLocale::Finnish, QLocale::Finland), "7.4.2026  18.05.09 UTC"},
      {QLocale(QLocale::German, QLocale::Germany), "7.4.2026  18:05:09 UTC"},
      {QLocale(QLocale::Swedish, QLocale::Sweden), "7-4-2026  18:05:09 UTC"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "7/4/2026  18:05:09 UTC"},
      {QLocale::c(), "7/4/2026  18:05:09 UTC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    clock_.ClockTick();
    EXPECT_EQ(panel4(), QString::fromLatin1(c.text));
  }
  QLocale::setDefault(before);
}

TEST_F(ClockFixture, RightClickStepsTheFormatDoubleClickOnPanel4SwitchesTheClock) {
  platform::VirtualClock vc(QDateTime(QDate(2026, 7, 4), QTime(18, 5, 9), Qt::UTC));
  platform::ScopedClock use(vc);
  // Before any tick the panel is empty, and the left button neither steps the format nor draws.
  clock_.StatusBar1_MouseDown(1);  // the left button: nothing
  EXPECT_EQ(s_.ClockFormat, 0);
  EXPECT_EQ(panel4(), QString());
  clock_.StatusBar1_MouseDown(2);
  EXPECT_EQ(s_.ClockFormat, 1);
  EXPECT_TRUE(panel4().endsWith(QStringLiteral(" LOC")));
  clock_.StatusBar1_PanelDblClick(2);  // another panel: nothing
  EXPECT_EQ(s_.ClockOff, 0);
  clock_.StatusBar1_PanelDblClick(PanelClock);
  EXPECT_EQ(s_.ClockOff, 1);
  EXPECT_EQ(panel4(), QString());
  // Hidden: the right button still steps the format, the panel stays empty.
  clock_.StatusBar1_MouseDown(2);
  EXPECT_EQ(s_.ClockFormat, 2);
  EXPECT_EQ(panel4(), QString());
  clock_.ClockTick();
  EXPECT_EQ(panel4(), QString());
  clock_.StatusBar1_PanelDblClick(PanelClock);
  EXPECT_EQ(s_.ClockOff, 0);
  EXPECT_TRUE(panel4().endsWith(QStringLiteral("M")));
  // From 2 the format wraps to 0, and the UTC text is drawn at once.
  clock_.StatusBar1_MouseDown(2);
  EXPECT_EQ(panel4(), QStringLiteral("7/4/2026  18:05:09 UTC"));
}

// 5 is not one of the formats: a tick keeps the panel's old text, and a right-click leaves the
// value at 5 instead of stepping it.
TEST_F(ClockFixture, AFormatOutOfRangeLeavesThePanelAndTheValue) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  bar_.StatusBar1.Panels(PanelClock).setText(QStringLiteral("old"));
  s_.ClockFormat = 5;
  clock_.ClockTick();
  clock_.StatusBar1_MouseDown(2);
  EXPECT_EQ(s_.ClockFormat, 5);
  EXPECT_EQ(panel4(), QStringLiteral("old"));
}

}  // namespace app
