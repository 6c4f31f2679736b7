/*
 * Drives Measurement through a Rig that turns display pixels into the scaled coordinates MouseDown
 * and MouseMove take. Each returned MeasureEffects text is checked against an expectation rebuilt
 * here from GeoDistance, a fixed pixel-to-degree mapping, frame times six minutes apart and this
 * file's own formatting helpers. The scenarios cover the speed pair, the three ETA methods, Ctrl
 * measurements, clearing, empty frames and a missing geo-reference. A fixture that sets TZ checks
 * ETA dates across daylight saving changes, and the last test calls the text and arithmetic
 * helpers directly. Each Rig owns its own Measurement, so no state passes from one loop pass to
 * the next.
 */
#include "geo/logic/measurement.h"

#include <gtest/gtest.h>

#include "geo/logic/geo_grid.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "geo/logic/geodesy.h"
#include "geo/logic/view_position.h"
#include "platform/system/dates.h"

namespace geo {

namespace {

// The conversion's result is dereferenced unchecked, so only valid calendar parts may be passed;
// seconds default to 0.
Date Utc(int y, int mo, int d, int h, int mi, int s = 0) {
  return *platform::PartsToDate({y, mo, d, h, mi, s});
}

// --- Expectations computed apart from the code under test. ---

struct Pos {
  Single lat, lon;
};
// Expected position of display pixel (px, py): 0.01 degree per pixel down and across from 40 N,
// 100 W, so At(100, 200) is 38 N, 99 W. The comparisons below assume the rig's geo state maps
// pixels the same way.
Pos At(double px, double py) {
  return {static_cast<Single>(40 - py * 0.01), static_cast<Single>(-100 + px * 0.01)};
}

// Distance in the unit and heading of b from a: GeoDistance's components, the heading by atan2.
struct Leg {
  Single d;
  int h;
};
Leg LegOf(Pos a, Pos b, Single factor) {
  Single n = 0, w = 0;
  const Single miles = GeoDistance(a.lat, a.lon, b.lat, b.lon, n, w, DegAdjust{});
  Leg leg;
  // Miles times the unit factor, rounded to a tenth half to even under the default rounding mode:
  // 12.34 becomes 12.3.
  leg.d = static_cast<Single>(std::nearbyint(static_cast<double>(miles * factor) * 10) / 10);
  // Both components zero means the points coincide, and -1 makes Head print no heading.
  if (n == 0 && w == 0) {
    leg.h = -1;
  } else {
    // Negating the west component makes east positive, so atan2 gives degrees clockwise from
    // north: n = 1, w = -1 gives 45.
    double deg = std::atan2(-static_cast<double>(w), n) * 180 / 3.141592;
    // Negative angles fold into 0..360, and anything that would round to 360 is reported as 0.
    if (deg < 0) deg += 360;
    if (deg >= 359.5) deg = 0;
    leg.h = static_cast<int>(std::nearbyint(deg));
  }
  return leg;
}

QString Compass(int h) {
  static const char* names[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "N"};
  int i = 0;
  for (double limit = 22.5; limit < 360 && h >= std::nearbyint(limit); limit += 45) ++i;
  return QLatin1String(names[i]);
}

// Up to seven significant digits, so 12.3 prints as 12.3 and 30 as 30.
QString Num(double v) { return QString::number(v, 'g', 7); }
QString Head(int h) {
  // Empty for the -1 of coincident points. Otherwise it begins with a space, so Dist gives one
  // space before the degrees, and the live text, which adds one more, gives two.
  return h < 0 ? QString() : QStringLiteral(" %1\u00B0 %2").arg(h).arg(Compass(h));
}
QString Dist(const Leg& l, const QString& u) { return Num(l.d) + " " + u + Head(l.h); }
// The speed is rounded to a whole number, half to even, before printing: 34.5 gives 34.
QString Speed(double s, int h, const QString& u) {
  return Num(std::nearbyint(s)) + " " + u + "/hr" + Head(h);
}
// The year prints as two digits from year % 100.
QString UtcText(Date utc) {
  const auto p = *platform::DateToParts(utc);
  return QString::asprintf("%02d/%02d/%02d %02d:%02d UTC", p.month, p.day, p.year % 100, p.hour,
                           p.minute);
}
// Dates are handled here as whole seconds, so a fractional offset is rounded before it is added.
Date PlusSeconds(Date d, double secs) {
  return *platform::SecondsToDate(*platform::DateToSeconds(d) +
                                  static_cast<std::int64_t>(std::nearbyint(secs)));
}

// Ten used frames, with frame n at 11:00 UTC plus 6n minutes. Date counts days, so 6 / 1440 is six
// minutes. Frame 3 is therefore 11:18 and frame 8 is 11:48, the half hour that the speed
// expectations divide by.
struct Frames {
  app::FrameArray<Integer> used;
  app::FrameArray<Date> time;
  Frames() {
    for (int n = 1; n <= 10; ++n) {
      used[n] = 1;
      time[n] = Utc(2026, 6, 14, 11, 0) + n * 6.0 / 1440;  // 6 min apart
    }
  }
};

// Holds every input a Measurement call reads, so a test can change a setting, the zoom or the loop
// flag on the rig, and the next event sees it.
struct Rig {
  app::GeoState geo = Grid();
  Frames frames;
  Measurement m;
  MeasureSettings settings;
  Single zoom = 1;
  bool loopRunning = false;

  MeasureContext Ctx() {
    // Rebuilt for each event, so any change made to the rig's fields between events reaches the
    // next one.
    return MeasureContext{
        ClickView{geo, zoom, {}}, 0, frames.used, frames.time, loopRunning, settings};
  }
  // A click at display pixel (px, py) of the unzoomed frame, whatever the zoom.
  MeasureEffects Click(Integer tab, double px, double py, Integer shift = 0) {
    // 15 units per display pixel, times the zoom: pixel (100, 200) at zoom 3 becomes (4500, 9000).
    return m.MouseDown(Ctx(), tab, kLeftButton, shift, static_cast<Single>(px * 15 * zoom),
                       static_cast<Single>(py * 15 * zoom));
  }
  MeasureEffects Move(Integer tab, double px, double py) {
    return m.MouseMove(Ctx(), tab, static_cast<Single>(px * 15 * zoom),
                       static_cast<Single>(py * 15 * zoom));
  }
};

}  // namespace

// Each scenario: a speed pair on frames 3 and 8 (30 minutes apart), then a target click when
// the method has one; at every zoom and unit the texts follow from the positions and times.
TEST(Measurement, ClickScenariosGiveTheReadoutsAndListRows) {
  // factor converts miles into the unit named by abbrev. listMode becomes EtaListMode, and its bit
  // 0 decides below whether an ETA is also expected as a list row.
  struct Scenario {
    const char* name;
    EtaMethodKind method;
    Single zoom;
    Single factor;
    const char* abbrev;
    Integer listMode;
  };
  const Scenario scenarios[] = {
      {"two-click zoom 1 mi", EtaMethodKind::TwoClick, 1, 1.0f, "mi", 3},
      {"two-click zoom 3 km", EtaMethodKind::TwoClick, 3, 1.609344f, "km", 1},
      {"one-click zoom 2.5 nm", EtaMethodKind::OneClick, 2.5f, 0.8689762f, "nm", 3},
      {"one-click zoom 5 mi", EtaMethodKind::OneClick, 5, 1.0f, "mi", 0},
      {"continuous zoom 1 km", EtaMethodKind::Continuous, 1, 1.609344f, "km", 3},
      {"continuous zoom 4 mi", EtaMethodKind::Continuous, 4, 1.0f, "mi", 0},
  };
  // Between frames 3 and 8 the storm moves 30 pixels right and 30 up, and the target lies 60 more
  // each way along the same line.
  const Pos start = At(100, 200), end = At(130, 170), target = At(190, 110);
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    Rig rig;
    rig.zoom = sc.zoom;
    rig.settings.EtaMethod = static_cast<Integer>(sc.method);
    rig.settings.EtaListMode = sc.listMode;
    rig.settings.Unit = {sc.factor, QLatin1String(sc.abbrev)};
    const QString u = QLatin1String(sc.abbrev);

    // The first click of a pair only records the start on frame 3 and shows its marker.
    MeasureEffects fx = rig.Click(3, 100, 200);
    EXPECT_EQ(fx.Text1, QStringLiteral("Got Dist/Head"));
    ASSERT_TRUE(fx.Marker[1]);
    EXPECT_TRUE(fx.Marker[1]->Visible);
    // Live distance from the start while the pointer moves.
    fx = rig.Move(3, 130, 170);
    const Leg live = LegOf(start, end, sc.factor);
    // The live text has two spaces before the heading, because Head begins with its own.
    EXPECT_EQ(fx.Text1, Num(live.d) + " " + u + " " + Head(live.h));
    EXPECT_EQ(fx.Text7, FormatLatLon(end.lat, end.lon, 0));

    const Leg pair = LegOf(start, end, sc.factor);
    // Frames 3 and 8 are half an hour apart, so the rounded distance is doubled: 21.3 gives 42.6
    // per hour.
    const double speed = pair.d / 0.5;
    fx = rig.Click(8, 130, 170);
    EXPECT_EQ(fx.Text1, Speed(speed, pair.h, u));
    EXPECT_FALSE(fx.ListRow);  // speed texts never add a row
    ASSERT_TRUE(fx.Line1);
    EXPECT_TRUE(fx.Line1->Visible);
    // The held speed comes from the rounded distance over the half hour.
    EXPECT_FLOAT_EQ(rig.m.state().EtaSpeed, static_cast<Single>(pair.d / 0.5));

    QString expected;
    Date base = 0;
    if (sc.method == EtaMethodKind::TwoClick) {
      // A new pair: the storm on frame 8, then the place.
      EXPECT_EQ(rig.Click(8, 130, 170).Text1, QStringLiteral("Got ETA Start"));
      fx = rig.Click(8, 190, 110);
      base = rig.frames.time[8];
    } else if (sc.method == EtaMethodKind::OneClick) {
      fx = rig.Click(5, 190, 110);  // any frame: the ETA counts from the speed end's frame
      base = rig.frames.time[8];
    } else {
      fx = rig.Move(8, 190, 110);
      base = rig.frames.time[8];
    }
    const Leg toTarget = LegOf(end, target, sc.factor);
    // The expectation uses the speed the Measurement holds, so this part checks the ETA arithmetic
    // and format apart from the speed check above.
    const Single held = rig.m.state().EtaSpeed;
    // Seconds to the target are its rounded distance over the held speed, in hours, times 3600;
    // for example, 42.6 at 42.6 per hour lands 3600 seconds after frame 8.
    const Date eta = PlusSeconds(base, std::nearbyint(toTarget.d / held * 3600));
    expected = "ETA: " + UtcText(eta) + " " + Speed(held, toTarget.h, u);
    EXPECT_EQ(fx.Text1, expected);
    // Continuous mode never adds a row. The others add one only when bit 0 of EtaListMode is set,
    // as in modes 1 and 3 but not 0.
    if (sc.method != EtaMethodKind::Continuous && (sc.listMode & 1)) {
      EXPECT_EQ(fx.ListRow, expected);
    } else {
      EXPECT_FALSE(fx.ListRow);
    }
  }
}

TEST(Measurement, SameFrameOrSameMinuteGivesTheDistanceAndItsRow) {
  for (const bool sameMinute : {false, true}) {
    Rig rig;
    rig.settings.EtaMethod = static_cast<Integer>(EtaMethodKind::TwoClick);
    // Mode 2 leaves bit 0 clear, yet the distance text is expected as a row.
    rig.settings.EtaListMode = 2;
    // 40 seconds after frame 3 falls within the same minute, so no speed can be formed even though
    // the frames differ.
    if (sameMinute) rig.frames.time[4] = rig.frames.time[3] + 40.0 / 86400;
    rig.Click(3, 100, 200);
    const MeasureEffects fx = rig.Click(sameMinute ? 4 : 3, 130, 170);
    const QString text = Dist(LegOf(At(100, 200), At(130, 170), 1), QStringLiteral("mi"));
    EXPECT_EQ(fx.Text1, text);
    EXPECT_EQ(fx.ListRow, text);
    // EtaSpeed stays 0 when the pair gives no speed.
    EXPECT_EQ(rig.m.state().EtaSpeed, 0);
  }
}

TEST(Measurement, PairClickedInEitherOrderGivesTheSameHeadingAndSpeed) {
  for (const auto method :
       {EtaMethodKind::OneClick, EtaMethodKind::TwoClick, EtaMethodKind::Continuous}) {
    // Each click order runs on its own rig, so the texts, heading and speed must match with no
    // shared state.
    Rig forward, backward;
    forward.settings.EtaMethod = backward.settings.EtaMethod = static_cast<Integer>(method);
    forward.Click(3, 100, 200);
    const MeasureEffects a = forward.Click(8, 130, 170);
    backward.Click(8, 130, 170);
    const MeasureEffects b = backward.Click(3, 100, 200);
    EXPECT_EQ(a.Text1, b.Text1) << static_cast<int>(method);
    EXPECT_EQ(forward.m.state().EtaHeading, backward.m.state().EtaHeading);
    EXPECT_EQ(forward.m.state().EtaSpeed, backward.m.state().EtaSpeed);
    // With direction considered, a target ahead of the storm lies after the newer frame.
    if (method == EtaMethodKind::TwoClick) continue;
    // This is set after the pair, so it affects only the ETA that follows.
    backward.settings.EtaConsiderDir = 1;
    // One-click takes a click and continuous takes a pointer move.
    const MeasureEffects eta = method == EtaMethodKind::OneClick ? backward.Click(8, 190, 110)
                                                                 : backward.Move(8, 190, 110);
    ASSERT_TRUE(eta.Text1);
    ASSERT_TRUE(eta.Text1->startsWith("ETA: ")) << eta.Text1->toStdString();
    EXPECT_GT(backward.m.state().EtaTimeUtc, backward.frames.time[8]);
  }
}

TEST(Measurement, ConsiderDirectionAcrossTheTrackIsNotMeaningful) {
  Rig rig;
  rig.settings.EtaMethod = static_cast<Integer>(EtaMethodKind::OneClick);
  rig.settings.EtaConsiderDir = 1;
  rig.Click(3, 100, 200);
  // The storm moves due north, from pixel (100, 200) on frame 3 to (100, 170) on frame 8.
  rig.Click(8, 100, 170);                                       // due north
  EXPECT_EQ(rig.Click(8, 160, 170).Text1, kNotMeaningfulText);  // due east of the storm
  const MeasureEffects behind = rig.Click(8, 100, 230);         // due south: before frame 8
  ASSERT_TRUE(behind.Text1 && behind.Text1->startsWith("ETA: "));
  // A target behind the storm gives an ETA earlier than the storm's frame, not an empty result.
  EXPECT_LT(rig.m.state().EtaTimeUtc, rig.frames.time[8]);
}

TEST(Measurement, CtrlMeasurementLeavesTheEtaStartAlone) {
  Rig rig;
  rig.settings.EtaMethod = static_cast<Integer>(EtaMethodKind::TwoClick);
  rig.Click(3, 100, 200);
  // The Ctrl mask starts a separate measurement with its own marker.
  MeasureEffects fx = rig.Click(3, 50, 50, kCtrlMask);
  ASSERT_TRUE(fx.Marker[kCtrlMarker]);
  EXPECT_FALSE(fx.Marker[1]);  // the ETA start marker stays where it is
  fx = rig.Move(3, 50, 20);    // pointer north of the Ctrl start: heading back is S
  const Leg leg = LegOf(At(50, 50), At(50, 20), 1);
  // (50, 20) is 30 pixels north of the Ctrl start at (50, 50); the live text has two spaces before
  // the heading.
  EXPECT_EQ(fx.Text1, Num(leg.d) + " mi  180\u00B0 S");
  EXPECT_EQ(rig.Move(3, 50, 50).Text1, QStringLiteral("0 mi"));  // on the start: no heading
  // The second Ctrl click completes that measurement on Line2 and leaves Line1 untouched.
  fx = rig.Click(3, 80, 20, kCtrlMask);
  ASSERT_TRUE(fx.Line2);
  EXPECT_TRUE(fx.Line2->Visible);
  EXPECT_FALSE(fx.Line1);
  // The ETA pair goes on from its own start.
  fx = rig.Click(8, 130, 170);
  EXPECT_EQ(fx.Text1, Speed(LegOf(At(100, 200), At(130, 170), 1).d / 0.5,
                            LegOf(At(100, 200), At(130, 170), 1).h, "mi"));
  // The ETA method's live distance on its start point shows no heading either.
  rig.Click(3, 100, 200);
  EXPECT_EQ(rig.Move(3, 100, 200).Text1, QStringLiteral("0 mi"));
}

TEST(Measurement, RightClickAndEmptyFramesClear) {
  Rig rig;
  rig.Click(3, 100, 200);
  // The right button clears at any position, and an EtaStartX of -1 marks that no start is held.
  MeasureEffects fx = rig.m.MouseDown(rig.Ctx(), 3, kRightButton, 0, 0, 0);
  EXPECT_TRUE(fx.Cleared);
  EXPECT_EQ(fx.Text1, kClearedText);
  EXPECT_EQ(rig.m.state().EtaStartX, -1);
  // With frame 12 marked unused, a click there gives no position and no text.
  rig.frames.used[12] = 0;
  fx = rig.Click(12, 10, 10);
  EXPECT_EQ(fx.Text7, QString());
  EXPECT_FALSE(fx.Text1);
  // Without a geo-reference, even a pointer move reports the fixed text instead of a position.
  rig.geo.GeoValid = false;
  EXPECT_EQ(rig.Move(3, 10, 10).Text7, QLatin1String(kNoGeoReferenceText));
}

// The pair sets the speed, the click on frame 4 restarts the ETA from the storm there, and the
// target is clicked on frame 6. The ETA counts from frame 4's time, or from frame 10's, the
// newest, while the loop runs.
TEST(Measurement, TwoClickBaseIsTheStartFrameOrTheNewestWhileTheLoopRuns) {
  for (const bool running : {false, true}) {
    Rig rig;
    rig.loopRunning = running;
    rig.settings.EtaMethod = static_cast<Integer>(EtaMethodKind::TwoClick);
    rig.Click(3, 100, 200);
    rig.Click(8, 130, 170);
    rig.Click(4, 130, 170);  // the storm on an older frame
    const MeasureEffects fx = rig.Click(6, 190, 110);
    ASSERT_TRUE(fx.Text1 && fx.Text1->startsWith("ETA: "));
    const Leg leg = LegOf(At(130, 170), At(190, 110), 1);
    const Date base = running ? rig.frames.time[10] : rig.frames.time[4];
    EXPECT_EQ(rig.m.state().EtaTimeUtc,
              PlusSeconds(base, std::nearbyint(leg.d / rig.m.state().EtaSpeed * 3600)));
  }
}

// Sets TZ for one test, then restores it, or unsets it if it was unset before, so the local-time
// cases follow Denver's rules and later tests see the earlier zone. tzset makes the C library take
// up each change.
class DenverZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", "America/Denver", 1);
    tzset();
  }
  void TearDown() override {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  bool had_ = false;
  std::string old_;
};

TEST_F(DenverZone, EtaAcrossDaylightSavingChangesAndMidnightUtc) {
  const struct {
    Date baseUtc;
    std::int64_t secs;
    const char* utc;
    const char* local;
    const char* ampm;
  } cases[] = {
      // Spring forward 8 March 2026 02:00 MST: 01:30 MST plus an hour is 03:30 MDT.
      {Utc(2026, 3, 8, 8, 30), 3600, "03/08/26 09:30 UTC", "03/08/26 03:30 LOC",
       "03/08/26 3:30 AM"},
      // Fall back 1 November 2026 02:00 MDT: 01:30 MDT plus an hour is 01:30 MST.
      {Utc(2026, 11, 1, 7, 30), 3600, "11/01/26 08:30 UTC", "11/01/26 01:30 LOC",
       "11/01/26 1:30 AM"},
      // Across midnight UTC (and the year).
      {Utc(2025, 12, 31, 23, 50), 1200, "01/01/26 00:10 UTC", "12/31/25 17:10 LOC",
       "12/31/25 5:10 PM"},
  };
  for (const auto& c : cases) {
    // AddSeconds may return no value, hence the assertion.
    const auto eta = AddSeconds(c.baseUtc, c.secs);
    ASSERT_TRUE(eta);
    // Mode 0 prints UTC, mode 1 local time marked LOC, and mode 2 local time on a 12-hour clock.
    // In the spring case 09:30 UTC prints as 03:30 local, six hours behind under daylight time; in
    // the autumn case 08:30 UTC prints as 01:30, seven hours behind under standard time.
    EXPECT_EQ(EtaDateText(*eta, 0), QLatin1String(c.utc));
    EXPECT_EQ(EtaDateText(*eta, 1), QLatin1String(c.local));
    EXPECT_EQ(EtaDateText(*eta, 2), QLatin1String(c.ampm));
  }
}

TEST(MeasureText, TextsAndSpeedChecks) {
  const DistanceUnit mi;
  EXPECT_EQ(DistanceText(12.3f, 123, mi), QStringLiteral("12.3 mi 123\u00B0 SE"));
  EXPECT_EQ(DistanceText(0, -1, mi), QStringLiteral("0 mi"));
  EXPECT_EQ(SpeedText(34.5f, 22, mi), QStringLiteral("34 mi/hr 22\u00B0 NE"));  // half to even
  EXPECT_EQ(LiveDistanceText(12.3f, 123, mi), QStringLiteral("12.3 mi  123\u00B0 SE"));
  EXPECT_EQ(EtaText(Utc(2005, 6, 14, 18, 42), 0, SpeedText(35, 123, mi)),
            QStringLiteral("ETA: 06/14/05 18:42 UTC 35 mi/hr 123\u00B0 SE"));
  // Mode 7 gives an empty string.
  EXPECT_EQ(EtaDateText(Utc(2005, 6, 14, 18, 42), 7), QString());
  // Minute boundaries crossed are counted, not elapsed seconds: one second across a change of
  // minute gives 1, and swapping the two dates gives the same count.
  EXPECT_EQ(*WholeMinutesBetween(Utc(2026, 1, 1, 12, 0, 59), Utc(2026, 1, 1, 12, 1, 0)), 1);
  EXPECT_EQ(*WholeMinutesBetween(Utc(2026, 1, 1, 12, 10), Utc(2026, 1, 1, 12, 0)), 10);
  // A zero date gives no count.
  EXPECT_FALSE(WholeMinutesBetween(0, Utc(2026, 1, 1, 12, 0)));
  EXPECT_FALSE(StormSpeed(5, 0));  // same minute: no speed rather than a trapped division
  // Distance over minutes, times 60: 5 in 10 minutes is 30 per hour.
  EXPECT_FLOAT_EQ(*StormSpeed(5, 10), 30);
  // 3e38 times 60 exceeds the range of a Single, so no speed is returned.
  EXPECT_FALSE(StormSpeed(3e38f, 1));  // overflow
  EXPECT_FALSE(EtaSeconds(0, 30));
  // Distance over speed, in hours: 5 / 20 * 3600 = 900 seconds. A first argument of 0 gives no
  // value.
  EXPECT_EQ(*EtaSeconds(5, 20), 900);
}

}  // namespace geo
