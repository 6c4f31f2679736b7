#include <gtest/gtest.h>

#include <functional>

#include "sets/logic/reload_record.h"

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
  struct Case {
    const char* what;
    std::function<void(SetRecord&)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"stage 0", [](SetRecord& r) { r.ProcStage = 0; }, "Process Stage 0"},
      {"stage -1", [](SetRecord& r) { r.ProcStage = -1; }, "Process Stage -1"},
      {"stage 21", [](SetRecord& r) { r.ProcStage = 21; }, "Process Stage 21"},
      {"stage past the images", [](SetRecord& r) { r.ProcStage = 5; }, "Without An Image"},
      {"interval 0", [](SetRecord& r) { r.RefreshInterval = 0; }, "Refresh Interval 0"},
      {"interval 181", [](SetRecord& r) { r.RefreshInterval = 181; }, "Refresh Interval 181"},
      {"interval negative", [](SetRecord& r) { r.RefreshInterval = -5; }, "Refresh Interval -5"},
      {"gap",
       [](SetRecord& r) {
         r.TabUsed[2] = 0;
         r.ImageCount = 2;
       },
       "Empty Frames Between"},
      {"starts late",
       [](SetRecord& r) {
         r.TabUsed[1] = 0;
         r.TabUsed[4] = 1;
         r.TabTimes[4] = 40005;
         r.ProcStage = 4;
       },
       "Empty Frames Between"},
      {"count high", [](SetRecord& r) { r.ImageCount = 4; }, "Image Count 4"},
      {"count negative", [](SetRecord& r) { r.ImageCount = -1; }, "Image Count -1"},
      {"used mark 2", [](SetRecord& r) { r.TabUsed[2] = 2; }, "Frame 2 Is Marked 2"},
      {"no time", [](SetRecord& r) { r.TabTimes[2] = 0; }, "Frame 2 Has No Image Time"},
      {"no images",
       [](SetRecord& r) {
         r.TabUsed = {};
         r.ImageCount = 0;
         r.ProcStage = 1;
       },
       "No Images"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRecord r = GoodRecord();
    c.spoil(r);
    const auto checked = CheckReloadRecord(r);
    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.error().contains(QString::fromLatin1(c.says)))
        << checked.error().toStdString();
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
