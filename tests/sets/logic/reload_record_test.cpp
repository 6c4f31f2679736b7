#include <gtest/gtest.h>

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
  for (int n = 1; n <= 3; ++n) {
    r.TabUsed[n] = 1;
    r.TabTimes[n] = 40000.5 + static_cast<double>(n);
  }
  return r;
}

TEST(CheckReloadRecord, AcceptsASoundRecord) {
  EXPECT_TRUE(CheckReloadRecord(GoodRecord()));
  SetRecord one = GoodRecord();
  one.TabUsed[2] = one.TabUsed[3] = 0;
  one.ImageCount = 1;
  one.ProcStage = 1;
  EXPECT_TRUE(CheckReloadRecord(one));
}

TEST(CheckReloadRecord, RefusesEachFaultyFieldAndSaysWhich) {
  for (const setstest::RecordFault& c : setstest::RecordFaults()) {
    SCOPED_TRACE(c.what);
    SetRecord r = GoodRecord();
    c.spoil(r);
    const auto checked = CheckReloadRecord(r);
    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.error().contains(QString::fromUtf8(c.says)))
        << checked.error().toStdString();
  }
}

// What the reload takes on purpose: a product the program does not know, a blank site id, a
// site link of the selector pages' own form.
TEST(CheckReloadRecord, KeepsWhatAReloadTakesOnPurpose) {
  for (const char* url : {"http://radar.example:8080/ridge/?product=XYZ&site=ABC",
                          "http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0R&loop=yes",
                          "http://radar.weather.gov/radar.php?rid=atx&product=NTP&loop=yes"}) {
    SCOPED_TRACE(url);
    SetRecord r = GoodRecord();
    r.SiteUrl = url;
    r.SiteId = "ATX";
    r.NewestTime = r.TabTimes[3];
    r.LayerOn = {1, 0, 1, 1, 0, 0, 1};
    EXPECT_TRUE(CheckReloadRecord(r)) << CheckReloadRecord(r).error().toStdString();
    r.SiteId = "";
    EXPECT_TRUE(CheckReloadRecord(r));
  }
}
TEST(ParseSiteUrl, ServerAndProductOrWhatIsMissing) {
  auto a = ParseSiteUrl("  http://radar.example:8080/ridge/?product=n0r&site=ABC");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->serverBase, "http://radar.example:8080/");
  EXPECT_EQ(a->productCode, "N0R");
  EXPECT_TRUE(ParseSiteUrl("HTTP://h/?product=N0R").error().contains("http://"));
  EXPECT_TRUE(ParseSiteUrl("http://host").error().contains("Server"));
  EXPECT_TRUE(ParseSiteUrl("http://h/ridge/?site=ABC").error().contains("product="));
  EXPECT_TRUE(ParseSiteUrl("http://h/ridge/?Product=N0R").error().contains("product="));
}

}  // namespace
}  // namespace sets
