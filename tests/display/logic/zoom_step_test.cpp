/*
 * Tests the zoom helpers: the larger and smaller steps with their limits and modifier keys, the
 * text shown for a factor, the bar offset that keeps the middle point in place, scroll ranges and
 * reserves, and converting twips to bar values. HoldIn and HoldOut feed each step's result into
 * the next, as a held button would, and collect the text shown after each step.
 */
#include "display/logic/zoom_step.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "app/logic/main_layout.h"

namespace display {

namespace {

QStringList HoldIn(Single zoom, Integer shift, int steps) {
  QStringList shown;
  for (int i = 0; i < steps; ++i) {
    zoom = ZoomInStep(zoom, shift);
    shown << ZoomText(zoom);
  }
  return shown;
}

QStringList HoldOut(Single zoom, Single minZoom, Integer shift, int steps) {
  QStringList shown;
  for (int i = 0; i < steps; ++i) {
    zoom = ZoomOutStep(zoom, minZoom, shift);
    shown << ZoomText(zoom);
  }
  return shown;
}

}  // namespace

TEST(ZoomStep, HeldLargerFromOneStepsByTenthsUntilTwoNineThenByFifths) {
  QStringList expected;
  // From 1.1 up to 2.9 the steps are tenths. After that they are fifths, from 3 up to a ceiling of
  // 5.
  for (int k = 11; k <= 29; ++k) expected << ZoomText(static_cast<Single>(k) / 10);
  expected << "3"
           << "3.2"
           << "3.4"
           << "3.6"
           << "3.8"
           << "4"
           << "4.2"
           << "4.4"
           << "4.6"
           << "4.8"
           << "5"
           << "5"
           << "5";
  EXPECT_EQ(HoldIn(1.0f, 0, expected.size()), expected);
  EXPECT_EQ(expected[18], "2.9");
}

TEST(ZoomStep, HeldSmallerFromFiveNeverShowsTwoNine) {
  // Going down by fifths from 5 reaches 3, and the next tenth step gives 2.8, so 2.9 never
  // appears.
  QStringList toOne = {"4.8", "4.6", "4.4", "4.2", "4", "3.8", "3.6", "3.4", "3.2", "3"};
  for (int k = 28; k >= 10; --k) toOne << ZoomText(static_cast<Single>(k) / 10);
  EXPECT_EQ(toOne.indexOf("2.9"), -1);

  QStringList withOne = toOne;
  withOne << "1"
          << "1";
  // The minimum zoom stops the descent, and further steps stay at 1.
  EXPECT_EQ(HoldOut(5.0f, 1.0f, 0, withOne.size()), withOne);

  QStringList withSixTenths = toOne;
  withSixTenths << ".9"
                << ".8"
                << ".7"
                << ".6"
                << ".6";
  EXPECT_EQ(HoldOut(5.0f, 0.6f, 0, withSixTenths.size()), withSixTenths);
}

TEST(ZoomStep, CtrlAloneStepsWholeFactors) {
  EXPECT_EQ(HoldIn(1.0f, 2, 5), (QStringList{"2", "3", "4", "5", "5"}));
  EXPECT_EQ(HoldOut(5.0f, 0.6f, 2, 5), (QStringList{"4", "3", "2", "1", "1"}));
  // A Ctrl step down from 0.8 gives 1.
  EXPECT_EQ(ZoomText(ZoomOutStep(0.8f, 0.6f, 2)), "1");
  // Ctrl with Shift or Alt as well is the plain step.
  EXPECT_EQ(ZoomText(ZoomInStep(1.0f, 3)), "1.1");
  // A shift argument of 6 includes Ctrl, but the added key makes it the plain tenth step.
  EXPECT_EQ(ZoomText(ZoomOutStep(2.0f, 1.0f, 6)), "1.9");
}

TEST(ZoomStep, FactorText) {
  const struct {
    Single zoom;
    const char* text;
  } cases[] = {{1.0f, "1"},  {1.1f, "1.1"},  {2.5f, "2.5"},  {5.0f, "5"},
               {0.6f, ".6"}, {1.25f, "1.2"}, {1.35f, "1.4"}, {2.8999996f, "2.9"}};
  for (const auto& c : cases) EXPECT_EQ(ZoomText(c.zoom), c.text) << c.zoom;
}

TEST(ZoomStep, CentreKeepsTheMiddlePoint) {
  // Viewport 9000 wide, image 18000 wide at -4500: the point 9000 lies under the middle, half
  // way across the image; zoomed to 18900 the same point needs the image at -4950.
  const CentreResult in = CentreOffset({false, 9000, 18000, -4500, 18900});
  // The old middle sits halfway across the image, and halfway across 18900 is 9450. 9450 − 4500 =
  // 4950 twips, which is 330 bar units.
  EXPECT_EQ(in.offset, 330);

  const struct {
    const char* name;
    CentreInput input;
    Long offset;
    bool pastMiddle;
  } cases[] = {
      {"a move of one pixel is 0", {false, 30, 60, -15, 60}, 0, false},
      {"a move of two pixels", {false, 30, 60, -15, 90}, 2, false},
      {"10.5 pixels round to 10", {false, 30, 60, -15, 345}, 10, false},
      {"11.5 pixels round to 12", {false, 30, 60, -15, 375}, 12, false},
      {"zoom-in from an image not wider than the view", {false, 9000, 9000, 0, 9900}, 0, false},
      {"zoom-out narrower than the view", {true, 9000, 18000, -4500, 8000}, 0, false},
      {"zoom-out with the middle right of the image's",
       {true, 9000, 18000, -9000, 17000},
       550,
       true},
      {"zoom-out with the middle left of the image's",
       {true, 9000, 18000, -2000, 17000},
       109,
       false},
      {"zoom-out at Left 0 keeps the edge", {true, 9000, 18000, 0, 17000}, 0, false},
  };
  for (const auto& c : cases) {
    const CentreResult r = CentreOffset(c.input);
    EXPECT_EQ(r.offset, c.offset) << c.name;
    EXPECT_EQ(r.pastMiddle, c.pastMiddle) << c.name;
  }
}

TEST(ZoomStep, ScrollReserveAgreesWithTheLayoutAtTheThreshold) {
  const Single psw = 9540;
  for (Single w : {psw - 1, psw, psw + 14, psw + 15, psw + 16, psw + 240, psw + 3000}) {
    // The reserve here must agree with the layout's ScrollReserve at every width, especially
    // around the 15-twip threshold.
    EXPECT_EQ(ScrollAxis(w, psw).reserve, app::ScrollReserve(w, psw)) << w;
  }
  EXPECT_EQ(ScrollAxis(psw + 15, psw).reserve, 0);
  EXPECT_EQ(ScrollAxis(psw + 15, psw).range, 15);
  EXPECT_EQ(ScrollAxis(psw + 16, psw).reserve, 240);
  // Once the 240 reserve is taken, the view shrinks to psw − 240, so the range becomes 16 + 240 =
  // 256.
  EXPECT_EQ(ScrollAxis(psw + 16, psw).range, 256);
  EXPECT_EQ(ScrollAxis(psw, psw).range, 0);
  EXPECT_EQ(ScrollAxis(psw - 100, psw).range, 0);
}

TEST(ZoomStep, BarValuesRoundHalfToEvenAndRefuseWhatDoesNotFit) {
  // 157.5 / 15 = 10.5, which rounds to 10. 172.5 / 15 = 11.5, which rounds to 12.
  EXPECT_EQ(TwipsToBarValue(157.5f), std::optional<Integer>(10));
  EXPECT_EQ(TwipsToBarValue(172.5f), std::optional<Integer>(12));
  EXPECT_EQ(TwipsToBarValue(-0.0f), std::optional<Integer>(0));
  // 600000 twips is 40000 bar units, which does not fit, so no value is returned.
  EXPECT_FALSE(TwipsToBarValue(15.0f * 40000));
}

}  // namespace display
