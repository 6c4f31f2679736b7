/*
 * Checks the options helpers as pure functions over small tables of inputs and the results
 * expected from them. It covers how degree values are shown, how delays and adjustment factors
 * step, and how unit factors, reference latitudes, list modes and list titles are looked up.
 */
#include "app/logic/options_rules.h"

#include <gtest/gtest.h>

namespace app {

// Values are shown to three decimals and lose a leading zero, so 0.5 gives ".500", 0.0015 rounds
// up to ".002", and 0.0005 and 0.0001 both give ".000".
TEST(OptionsRules, DegreeValueFormat) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.5, ".500"},    {68.935f, "68.935"}, {0.0001f, ".000"},      {1.0, "1.000"},
               {0.0005, ".000"}, {0.0015, ".002"},    {110.94013, "110.940"}, {12.3456, "12.346"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDegValue(c.value), c.text) << c.value;
}

// Shift 0 and shift 3 step by 10, while shift 2 steps by 50. Results stay within 0 to 5000, so
// 4990 up by 50 stops at 5000, 7000 up clamps to 5000, and 7000 down gives 4990.
TEST(OptionsRules, DelaySteps) {
  const struct {
    Long from;
    bool up;
    Integer shift;
    Long to;
  } cases[] = {{500, true, 0, 510},   {500, false, 0, 490},   {500, true, 2, 550},
               {500, true, 3, 510},   {0, false, 0, 0},       {4990, true, 2, 5000},
               {7000, true, 0, 5000}, {7000, false, 0, 4990}, {-30, true, 0, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(StepImageDelay(c.from, c.up, c.shift), c.to) << c.from << " " << c.up;
  }
}

// A third argument of 1, 2 or 4 with shift 0 or 2 picks the step: (1, 0) steps by 0.001, (2, 0) by
// 0.01 and (1, 2) by 0.1. Going down stops at kDegAdjustMin.
TEST(OptionsRules, FactorSteps) {
  EXPECT_EQ(StepDegAdjust(1.0f, true, 1, 0), 1.0f + 0.001f);
  EXPECT_EQ(StepDegAdjust(1.0f, true, 1, 2), 1.0f + 0.1f);
  EXPECT_EQ(StepDegAdjust(1.0f, true, 2, 0), 1.0f + 0.01f);
  EXPECT_EQ(StepDegAdjust(1.0f, false, 4, 2), kDegAdjustMin);
  EXPECT_EQ(StepDegAdjust(0.0005f, false, 1, 0), kDegAdjustMin);
  EXPECT_EQ(StepDegAdjust(50.0f, true, 2, 2), 51.0f);  // no upper limit
}

TEST(OptionsRules, UnitsAndTitles) {
  // A factor of 0, as well as 1, maps to miles.
  EXPECT_EQ(UnitOfFactor(1.0f), DistanceUnit::Miles);
  EXPECT_EQ(UnitOfFactor(0.0f), DistanceUnit::Miles);
  EXPECT_EQ(UnitOfFactor(1.609344f), DistanceUnit::Kilometers);
  EXPECT_EQ(UnitOfFactor(0.8689762f), DistanceUnit::NauticalMiles);
  EXPECT_EQ(UnitAbbrevOf(DistanceUnit::NauticalMiles), "nm");
  EXPECT_EQ(ReferenceLat(0), 38.0f);
  EXPECT_EQ(ReferenceLat(47.5f), 47.5f);
  EXPECT_EQ(EtaListModeOf(true, true), 3);
  EXPECT_FALSE(ResultListTitlesOf(0));
  EXPECT_EQ(ResultListTitlesOf(2)->caption, "Distance/Direction List");
  EXPECT_EQ(ResultListTitlesOf(1)->secondHeader, "ETA");
}

}  // namespace app
