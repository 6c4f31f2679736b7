/*
 * Tests how ApplyFaultQuery turns a URL query into FaultSwitches and how DescribeFaults prints
 * them. Each case in the first test starts from empty switches and compares the whole result. The
 * second test applies queries in turn to one value, showing that accepted queries add to what is
 * already set and a refused query leaves it untouched.
 */
#include "fault_switches.h"

#include <gtest/gtest.h>

namespace radar_server {
namespace {

TEST(FaultSwitches, QueriesSetAndClearTheSwitches) {
  struct Case {
    const char* query;
    bool ok;
    FaultSwitches expected;
  };
  FaultSwitches none;
  FaultSwitches radarLegend;
  radarLegend.missing = {QStringLiteral("radar"), QStringLiteral("legend")};
  FaultSwitches radarOnly;
  radarOnly.missing = {QStringLiteral("radar")};
  FaultSwitches mixed;
  mixed.dirPage404 = true;
  mixed.slowMs = 250;
  FaultSwitches notHtmlMsg;
  notHtmlMsg.dirPageNotHtml = true;
  notHtmlMsg.legendMessage = true;
  FaultSwitches topoStalled;
  topoStalled.stalled = {QStringLiteral("topo"), QStringLiteral("radar")};
  // Names given to missing and stall are matched in any case and stored in lower case. When a key
  // repeats, the last value wins, so an empty missing= clears the list. clear wipes the switches
  // before the rest of its query applies. Unknown names, slow=-1, slow=999999, dir404=2 and
  // unknown keys are refused.
  const Case cases[] = {
      {"", true, none},
      {"missing=radar,LEGEND", true, radarLegend},
      {"dir404=1&slow=250", true, mixed},
      {"nothtml=on&legendmsg=true", true, notHtmlMsg},
      {"missing=radar&missing=", true, none},      // the last word counts
      {"missing=radar&clear=1", true, radarOnly},  // clear comes first, whatever its place
      {"stall=topo,Radar", true, topoStalled},
      {"missing=sky", false, none},
      {"stall=everything", false, none},
      {"slow=-1", false, none},
      {"slow=999999", false, none},
      {"dir404=2", false, none},
      {"color=red", false, none},
  };
  for (const Case& c : cases) {
    FaultSwitches f;
    QString error;
    EXPECT_EQ(ApplyFaultQuery(f, QUrlQuery(QString::fromLatin1(c.query)), &error), c.ok) << c.query;
    EXPECT_EQ(f, c.expected) << c.query;
    // An error message is given exactly when the query is refused.
    EXPECT_EQ(error.isEmpty(), c.ok) << c.query;
  }
}

TEST(FaultSwitches, ARefusedQueryChangesNothingAndOthersAddUp) {
  FaultSwitches f;
  QString error;
  ASSERT_TRUE(ApplyFaultQuery(f, QUrlQuery(QStringLiteral("dir404=1")), &error));
  ASSERT_TRUE(ApplyFaultQuery(f, QUrlQuery(QStringLiteral("slow=10")), &error));
  ASSERT_TRUE(ApplyFaultQuery(f, QUrlQuery(QStringLiteral("stall=world,topo")), &error));
  EXPECT_TRUE(f.dirPage404);
  EXPECT_EQ(f.slowMs, 10);
  // slow=x is refused, so dir404=0 in the same query is not applied either.
  EXPECT_FALSE(ApplyFaultQuery(f, QUrlQuery(QStringLiteral("dir404=0&slow=x")), &error));
  EXPECT_TRUE(f.dirPage404);
  // Stall names come out in name order, each switch goes on its own line, and empty switches print
  // as "none".
  EXPECT_EQ(DescribeFaults(f), QStringLiteral("stall=topo,world\ndir404=1\nslow=10"));
  EXPECT_EQ(DescribeFaults(FaultSwitches{}), QStringLiteral("none"));
}

}  // namespace
}  // namespace radar_server
