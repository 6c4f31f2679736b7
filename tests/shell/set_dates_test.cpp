// The image-sets window's "First" and "Last" columns read as the main window's stamp reads the
// same time, in each of the three stamp formats.
#include <gtest/gtest.h>

#include "display/logic/stamp_text.h"
#include "platform/system/dates.h"
#include "platform/system/scoped_time_zone.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_record.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace {

struct StampCase {
  Integer format;
  const char* shown;
};

TEST(SetDates, TheSetListShowsATimeAsTheMainWindowsStampDoes) {
  // Central time, where 03:30 UTC on the 14th is the evening of the 13th.
  const testsupport::ScopedTimeZone zone("CST6CDT,M3.2.0,M11.1.0");
  const Date first = *platform::PartsToDate({2026, 12, 14, 3, 30, 0});
  const Date last = *platform::PartsToDate({2026, 12, 14, 4, 5, 0});
  testsupport::TempDir tmp;
  sets::SetRecord r;
  r.SiteUrl = QStringLiteral("http://h/ridge/?product=N0R&site=ABC");
  r.SiteId = QStringLiteral("ABC");
  r.ImageCount = 2;
  r.TabUsed[1] = r.TabUsed[2] = 1;
  r.TabTimes[1] = first;
  r.TabTimes[2] = last;
  setstest::Put(tmp.path() + "/Storm/Storm.sis", sets::EncodeSetRecord(r));

  for (const StampCase& c : {StampCase{display::kStampUtc, "12/14/2026 03:30 UTC"},
                             StampCase{display::kStampLocal, "12/13/2026 21:30 LOC"},
                             StampCase{display::kStampLocalAmPm, "12/13/2026 9:30 PM"}}) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(display::StampText(first, c.format), QString::fromLatin1(c.shown));
    sets::DiskFileSystem disk;
    sets::ListNames names;
    names.stampFormat = c.format;
    const std::vector<sets::SetRow> rows = sets::ListSets(disk, tmp.path(), {}, names);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].firstText, display::StampText(first, c.format));
    EXPECT_EQ(rows[0].lastText, display::StampText(last, c.format));
    EXPECT_EQ(rows[0].first, first);
  }
}

}  // namespace
