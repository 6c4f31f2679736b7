#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

#include "sets/logic/reload_record.h"
#include "sets/record_faults.h"

namespace sets {
namespace {

SetRecord GoodRecord() {
  SetRecord r;
  r.ImageCount = 3;
  r.RefreshInterval = 10;
  r.ProcStage = 3;
  r.SiteUrl = "http://radar.example:8080/ridge/?product=n0r&site=ABC";
  r.SiteId = "ABC";
  for (int n = 1; n <= 3; ++n) {
    r.TabUsed[n] = 1;
    r.TabTimes[n] = 40000.5 + static_cast<double>(n);
  }
  return r;
}

TEST(CheckReloadRecord, AcceptsASoundRecord) {
  EXPECT_TRUE(CheckReloadRecord(GoodRecord(), setstest::KnownSite));
  SetRecord one = GoodRecord();
  one.TabUsed[2] = one.TabUsed[3] = 0;
  one.ImageCount = 1;
  one.ProcStage = 1;
  EXPECT_TRUE(CheckReloadRecord(one, setstest::KnownSite));
}

TEST(CheckReloadRecord, RefusesEachFaultyFieldAndSaysWhich) {
  for (const setstest::RecordFault& c : setstest::RecordFaults()) {
    SCOPED_TRACE(c.what);
    SetRecord r = GoodRecord();
    c.spoil(r);
    const auto checked = CheckReloadRecord(r, setstest::KnownSite);
    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.error().contains(QString::fromUtf8(c.says)))
        << checked.error().toStdString();
  }
}

// What the reload takes on purpose: a product the program does not know, a site id in any case, a
// site link of the selector pages' own form, and a server other than the selector pages' (a set
// keeps the server it was loaded from: another install's, or one whose port was moved).
TEST(CheckReloadRecord, KeepsWhatAReloadTakesOnPurpose) {
  for (const char* url : {"http://radar.example:8080/ridge/?product=XYZ&site=ABC",
                          "http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0R&loop=yes",
                          "http://radar.weather.gov/radar.php?rid=atx&product=NTP&loop=yes",
                          "http://127.0.0.1:41237/ridge/radar.php?rid=atx&product=N0R&loop=yes",
                          "http://mirror-2.example.org:65535/ridge/radar.php?rid=atx&product=N0V",
                          "http://h/ridge/?product=N0R&site=ATX"}) {
    SCOPED_TRACE(url);
    SetRecord r = GoodRecord();
    r.SiteUrl = url;
    r.SiteId = "ATX";
    r.NewestTime = r.TabTimes[3];
    r.LayerOn = {1, 0, 1, 1, 0, 0, 1};
    EXPECT_TRUE(CheckReloadRecord(r, setstest::KnownSite))
        << CheckReloadRecord(r, setstest::KnownSite).error().toStdString();
    r.SiteId = "atx";
    EXPECT_TRUE(CheckReloadRecord(r, setstest::KnownSite));
  }
}

// The site table is asked with the id as the record holds it, blanks trimmed; without a table
// no site is known.
TEST(CheckReloadRecord, AsksTheSiteTable) {
  SetRecord r = GoodRecord();
  r.SiteId = " TLX ";
  QStringList asked;
  const KnownSite table = [&](const QString& id) {
    asked << id;
    return id == "TLX";
  };
  EXPECT_TRUE(CheckReloadRecord(r, table));
  EXPECT_EQ(asked, QStringList{"TLX"});
  const auto none = CheckReloadRecord(r, KnownSite{});
  ASSERT_FALSE(none);
  EXPECT_TRUE(none.error().contains("\"TLX\" Is Not A Site Of The Site Table"))
      << none.error().toStdString();
}

TEST(ParseSiteUrl, ServerAndProductOrWhatIsMissing) {
  auto a = ParseSiteUrl("  http://radar.example:8080/ridge/?product=n0r&site=ABC");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->serverBase, "http://radar.example:8080/");
  EXPECT_EQ(a->productCode, "N0R");
  EXPECT_TRUE(ParseSiteUrl("HTTP://h/?product=N0R").error().contains("No Web Server"));
  EXPECT_TRUE(ParseSiteUrl("http://host").error().contains("Server"));
  EXPECT_TRUE(ParseSiteUrl("http://h/ridge/?site=ABC").error().contains("No Radar Product"));
  EXPECT_TRUE(ParseSiteUrl("http://h/ridge/?Product=N0R").error().contains("No Radar Product"));
}

}  // namespace
}  // namespace sets
