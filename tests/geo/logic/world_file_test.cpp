/*
 * Checks the reading of the world file that places a downloaded radar picture. ParseWorldFile
 * takes the pixel size, left longitude and top latitude from lines one, five and six, and refuses
 * values that no site's picture can have. ReadWorldFile refuses anything at the path that is not a
 * plain file of bounded size. ComposeWorldVars stores either all three values in a GeoState or
 * none, returning 0 or 1. Values from the shipped site data serve as real inputs, and special
 * filesystem entries check that a pipe is never waited on.
 */
#include "geo/logic/world_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "app/state/app_state.h"
#include "geo/logic/site_data_record.h"
#include "sets/bounded_child.h"
#include "support/fifo_watch.h"
#include "support/temp_dir.h"
#include "support/unusual_entries.h"

#include <memory>
#include <optional>

namespace geo {

TEST(ParseWorldFile, TakesLinesOneFiveAndSixOrNothing) {
  // Line ends may be CR LF or LF, and the last may be missing. Blanks and tabs around a value are
  // trimmed, exponents are read, and lines after the sixth are ignored. A comma decimal, an empty
  // sixth line or a pixel size that is not positive is refused.
  const struct {
    const char* name;
    QByteArray text;
    bool ok;
    Single deg, lon, lat;
  } cases[] = {
      {"six CR LF lines", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25\r\n", true, 0.011f, -125.5f,
       49.25f},
      {"no final line end", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25", true, 0.011f, -125.5f,
       49.25f},
      {"LF only", "0.011\n0\n0\n-0.011\n-125.5\n49.25\n", true, 0.011f, -125.5f, 49.25f},
      {"blanks and later lines", " 0.022 \r\n0\r\n0\r\n-0.022\r\n\t-80.25\r\n 30.5\r\nextra\r\n",
       true, 0.022f, -80.25f, 30.5f},
      {"exponent", "1.1e-2\n0\n0\n-1.1E-2\n-1.255E2\n49.25\n", true, 0.011f, -125.5f, 49.25f},
      {"five lines", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n", false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
      {"a line not a number", "0.011\r\n0\r\n0\r\n-0.011\r\nwest\r\n49.25\r\n", false, 0, 0, 0},
      {"decimal comma", "0,011\r\n0\r\n0\r\n-0,011\r\n-125,5\r\n49,25\r\n", false, 0, 0, 0},
      {"an empty line 6", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n\r\n", false, 0, 0, 0},
      {"pixel size 0", "0\r\n0\r\n0\r\n0\r\n-125.5\r\n49.25\r\n", false, 0, 0, 0},
      {"pixel size negative", "-0.011\r\n0\r\n0\r\n0\r\n-125.5\r\n49.25\r\n", false, 0, 0, 0},
      {"latitude off the globe", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n149.25\r\n", false, 0, 0,
       0},
      {"beyond a Single", "1e39\r\n0\r\n0\r\n0\r\n-125.5\r\n49.25\r\n", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    QString reason;
    const auto values = ParseWorldFile(c.text, &reason);
    ASSERT_EQ(values.has_value(), c.ok) << c.name;
    if (values) {
      // On success, each value must equal exactly the Single its text converts to; on failure, the
      // reason must be filled.
      EXPECT_EQ(values->WorldDegPerPixel, c.deg) << c.name;
      EXPECT_EQ(values->WorldLeftLon, c.lon) << c.name;
      EXPECT_EQ(values->WorldTopLat, c.lat) << c.name;
    } else {
      EXPECT_FALSE(reason.isEmpty()) << c.name;
    }
  }
}

// The six lines as a server writes them for a picture: pixel size, two rotation terms, the
// negative pixel size down, left longitude, top latitude.
QByteArray WorldText(const QByteArray& deg, const QByteArray& rotX, const QByteArray& rotY,
                     const QByteArray& down, const QByteArray& left, const QByteArray& top) {
  // Each line, the last included, ends in CR LF.
  return deg + "\r\n" + rotX + "\r\n" + rotY + "\r\n" + down + "\r\n" + left + "\r\n" + top +
         "\r\n";
}

TEST(ParseWorldFile, TakesTheWorldFileOfEverySitesPictures) {
  // The shipped site data holds each site's corner and pixel size for both ranges.
  const QByteArray data =
      testsupport::readAll(QStringLiteral(CUMULOR_SHIPPED_DATA) + "/SiteDataMiLat.ini");
  // The count comes from the file length at 736 bytes a record; requiring more than 100 stops an
  // empty or missing file from passing with no records checked.
  const int count = SiteScaleRecordCount(data.size());
  ASSERT_GT(count, 100);
  for (int i = 0; i < count; ++i) {
    const auto record = SiteScaleRecordAt(data, i);
    ASSERT_TRUE(record);
    SCOPED_TRACE(record->SiteKey.toStdString());
    const QStringList ranges[] = {
        {record->ShortDegPerPixel, record->ShortLeftLon, record->ShortTopLat},
        {record->LongDegPerPixel, record->LongLeftLon, record->LongTopLat}};
    for (const QStringList& r : ranges) {
      const QByteArray deg = r[0].toLatin1();
      // Each range is written with zero rotation and a down size that is the negative of the
      // across size, then read back. The values must match ParseScaleNumber's reading of the same
      // text exactly, so the two readers agree.
      const auto values =
          ParseWorldFile(WorldText(deg, "0", "0", "-" + deg, r[1].toLatin1(), r[2].toLatin1()));
      ASSERT_TRUE(values) << deg.toStdString();
      EXPECT_EQ(values->WorldDegPerPixel, *ParseScaleNumber(r[0]));
      EXPECT_EQ(values->WorldLeftLon, *ParseScaleNumber(r[1]));
      EXPECT_EQ(values->WorldTopLat, *ParseScaleNumber(r[2]));
    }
  }
}

TEST(ParseWorldFile, RefusesValuesThatNoRadarPictureOfTheSitesCanHave) {
  // Accepted pixel sizes run at least from 0.0011 to 0.22, a tenth of the short range's size to
  // ten times the long range's; 0.00001 and 0.5 are refused. Rotation terms of 1e-12 pass as
  // rounding, but 0.0000367 is already refused. The down size must be the negative of the across
  // size within rounding: -0.01100001 passes, but -0.0111 does not.
  const struct {
    const char* name;
    QByteArray text;
    bool ok;
  } cases[] = {
      {"short range", WorldText("0.011", "0", "0", "-0.011", "-125.5", "49.25"), true},
      {"long range", WorldText("0.022", "0", "0", "-0.022", "-128.8", "52.2"), true},
      {"rounding in the rotation terms",
       WorldText("0.011", "1e-12", "-1e-12", "-0.011", "-125.5", "49.25"), true},
      {"ten times the long range's pixel", WorldText("0.22", "0", "0", "-0.22", "-160", "70"),
       true},
      {"a tenth of the short range's pixel", WorldText("0.0011", "0", "0", "-0.0011", "-80", "30"),
       true},
      {"pixel size 1e30", WorldText("1e30", "0", "0", "-1e30", "-125.5", "49.25"), false},
      {"pixel size across 1e30", WorldText("1e30", "0", "0", "-0.011", "-125.5", "49.25"), false},
      {"pixel size down 1e30", WorldText("0.011", "0", "0", "-1e30", "-125.5", "49.25"), false},
      {"pixel size 0", WorldText("0", "0", "0", "0", "-125.5", "49.25"), false},
      {"pixel size negative", WorldText("-0.011", "0", "0", "0.011", "-125.5", "49.25"), false},
      {"the picture upside down", WorldText("0.011", "0", "0", "0.011", "-125.5", "49.25"), false},
      {"pixel size of a street map", WorldText("0.00001", "0", "0", "-0.00001", "-125.5", "49.25"),
       false},
      {"pixel size of a globe", WorldText("0.5", "0", "0", "-0.5", "-125.5", "49.25"), false},
      {"a rotation term as large as a pixel",
       WorldText("0.011", "0.011", "0", "-0.011", "-125.5", "49.25"), false},
      {"a negative rotation term as large as a pixel",
       WorldText("0.011", "0", "-0.011", "-0.011", "-125.5", "49.25"), false},
      {"a rotation that moves the far side two pixels",
       WorldText("0.011", "0", "0.0000367", "-0.011", "-125.5", "49.25"), false},
      {"a rotation term of 1e30", WorldText("0.011", "1e30", "0", "-0.011", "-125.5", "49.25"),
       false},
      {"the picture's bottom below the south pole",
       WorldText("0.011", "0", "0", "-0.011", "-125.5", "-85"), false},
      {"not a number", WorldText("nan", "0", "0", "-0.011", "-125.5", "49.25"), false},
      {"infinite", WorldText("inf", "0", "0", "-inf", "-125.5", "49.25"), false},
      {"an infinite rotation", WorldText("0.011", "-inf", "0", "-0.011", "-125.5", "49.25"), false},
      {"an infinite latitude", WorldText("0.011", "0", "0", "-0.011", "-125.5", "inf"), false},
      {"a latitude not a number", WorldText("0.011", "0", "0", "-0.011", "-125.5", "NaN"), false},
      {"pixel sizes across and down differ",
       WorldText("0.011", "0", "0", "-0.2", "-125.5", "49.25"), false},
      {"pixel size down a little larger",
       WorldText("0.011", "0", "0", "-0.0111", "-125.5", "49.25"), false},
      {"rounding in the pixel size down",
       WorldText("0.011", "0", "0", "-0.01100001", "-125.5", "49.25"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString reason;
    const auto values = ParseWorldFile(c.text, &reason);
    // The reason is printed on a mismatch and must be filled whenever the file is refused.
    EXPECT_EQ(values.has_value(), c.ok) << reason.toStdString();
    if (!c.ok) {
      EXPECT_FALSE(reason.isEmpty());
    }
  }
}

// The world file is the program's own download: a link to a good one, a pipe, a device, a
// folder or a file far larger than a world file at its place gives no values (the site record is
// used instead), at once and without waiting on the pipe.
TEST(ReadWorldFile, WhatIsNoPlainWorldFileGivesNothingAtOnce) {
  const QByteArray good = "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25\r\n";
  // Each kind is made at CurrWorld.txt, with the link pointing to elsewhere.txt, which holds a
  // good world file. The nullopt case instead writes the good text followed by a sparse tail one
  // byte past WorldFileMaxBytes.
  const std::optional<testsupport::Special> kinds[] = {
      testsupport::Special::Link, testsupport::Special::Pipe, testsupport::Special::Device,
      testsupport::Special::Folder, std::nullopt};
  for (const std::optional<testsupport::Special>& kind : kinds) {
    testsupport::TempDir dir;
    const QString victim = dir.write(QStringLiteral("elsewhere.txt"), good);
    const QString at = dir.file(QStringLiteral("CurrWorld.txt"));
    if (!kind) {
      // A good world file followed by a long tail.
      ASSERT_TRUE(setstest::Sparse(at, app::WorldFileMaxBytes + 1, good));
    } else if (!testsupport::MakeSpecialOrPassOver(*kind, at, victim)) {
      continue;
    }
    SCOPED_TRACE(testsupport::EntryAt(at));
    std::unique_ptr<testsupport::FifoWatch> watch;
    // The watch reports afterwards, through held(), whether the read waited on the pipe.
    if (kind == testsupport::Special::Pipe) watch = std::make_unique<testsupport::FifoWatch>(at);
    QString reason;
    EXPECT_FALSE(ReadWorldFile(at, &reason));
    EXPECT_FALSE(reason.isEmpty());
    app::GeoState geo;
    // Returns 1 and leaves the fresh GeoState's pixel size at 0.
    EXPECT_EQ(ComposeWorldVars(at, geo), 1);
    EXPECT_EQ(geo.WorldDegPerPixel, 0.0f);
    if (watch) {
      EXPECT_FALSE(watch->held()) << "the read waited on a pipe";
    }
  }
}

TEST(ComposeWorldVars, StoresAllThreeValuesOrNone) {
  app::AppState state;  // not the global one: ComposeWorldVars is given what it uses
  testsupport::TempDir dir;
  state.paths.CurrWorldPath = dir.file(QStringLiteral("CurrWorld.txt"));
  // Zeroes the three values, so a later check for 0 shows that nothing was stored.
  const auto reset = [&state] {
    state.geo.WorldDegPerPixel = 0;
    state.geo.WorldLeftLon = 0;
    state.geo.WorldTopLat = 0;
  };

  reset();
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 1) << "missing";
  EXPECT_EQ(state.geo.WorldDegPerPixel, 0.0f);

  // A directory of that name is not a world file.
  ASSERT_TRUE(QDir().mkpath(state.paths.CurrWorldPath));
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 1);
  // Removed so the later writes can create the file.
  ASSERT_TRUE(QDir().rmdir(state.paths.CurrWorldPath));

  // A partly good file gives nothing, not its first line.
  dir.write(QStringLiteral("CurrWorld.txt"), "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n");
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 1);
  EXPECT_EQ(state.geo.WorldDegPerPixel, 0.0f);

  dir.write(QStringLiteral("CurrWorld.txt"), "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25\r\n");
  // Returns 0 only when all six lines parse, and only then stores the three values.
  EXPECT_EQ(ComposeWorldVars(state.paths.CurrWorldPath, state.geo), 0);
  EXPECT_EQ(state.geo.WorldDegPerPixel, 0.011f);
  EXPECT_EQ(state.geo.WorldLeftLon, -125.5f);
  EXPECT_EQ(state.geo.WorldTopLat, 49.25f);
}

}  // namespace geo
