/*
 * Tests ZoomEngine with a fake viewport and fake scroll bars. It covers zoom presses, holding a
 * button, keeping the middle point in place, scroll bar ranges and reserves, and the rule that
 * stops scroll handling during a zoom-out. The engine reads and moves the images through ZoomPort.
 * FakeBar calls the engine's change handler whenever its value changes, just as a real bar would.
 * Sizes are in twips, and one bar unit is 15 twips.
 */
#include "display/logic/zoom_engine.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "platform/timing/virtual_clock.h"

namespace display {

namespace {

// A scroll bar by the rules the engine relies on.
class FakeBar : public ZoomBarPort {
 public:
  Integer Value() const override { return value; }
  void SetValue(Integer v) override {
    // Values out of range and unchanged values are ignored without firing a change, so the
    // engine's code runs under a real bar's rules.
    if (v < 0 || v > max || v == value) return;
    value = v;
    if (change) change();
  }
  Integer Max() const override { return max; }
  void SetMax(Integer m) override {
    max = m;
    // Lowering the maximum below the current value clamps the value and fires a change.
    if (value > max) {
      value = max;
      if (change) change();
    }
  }
  void SetVisible(bool v) override { visible = v; }

  Integer value = 0;
  Integer max = 32767;
  bool visible = true;
  std::function<void()> change;
};

class FakeViewport : public ZoomPort {
 public:
  // The engine is declared after both bars, so they exist before it does. The bars' change hooks
  // point into it.
  explicit FakeViewport(app::AppState& st) : engine(*this, st.settings, st.form1) {
    h.change = [this] { engine.HScroll1_Change(); };
    v.change = [this] { engine.VScroll1_Change(); };
  }
  Single ImageLeft() const override { return left; }
  Single ImageTop() const override { return top; }
  Single ImageWidth() const override { return width; }
  Single ImageHeight() const override { return height; }
  void MoveImages(Single l, Single t, Single w, Single hh) override {
    left = l;
    top = t;
    width = w;
    height = hh;
    ++moves;
  }
  Single ViewportWidth() const override { return psw; }
  Single ViewportHeight() const override { return psh; }
  ZoomBarPort& HScroll1() override { return h; }
  ZoomBarPort& VScroll1() override { return v; }
  void SetZoomText(const QString& t) override { texts << t; }
  void ClearClicks() override { ++clears; }
  void LayoutAfterStep() override { ++layouts; }
  void LocTimeStmpImgTxtBox() override { ++stampRows; }

  Single left = 0, top = 0, width = 9000, height = 9000;
  Single psw = 9540, psh = 5325;
  FakeBar h, v;
  QStringList texts;
  int moves = 0, clears = 0, layouts = 0, stampRows = 0;
  ZoomEngine engine;
};

struct ZoomFixture : ::testing::Test {
  app::ScopedAppState state;
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  FakeViewport view{state.state()};

  app::Settings& settings() { return state.state().settings; }
  app::Form1State& form1() { return state.state().form1; }
  // Images at zoom 1 as the loaders leave them, bars brought in line.
  void loaded(Single zoom) {
    settings().Zoom = zoom;
    // Sizes the images as if 9000 × 9000 twips were shown at the given zoom, then lets the engine
    // set the bars and place the images.
    view.MoveImages(0, 0, 9000 * zoom, 9000 * zoom);
    view.engine.SetImageScrollBars();
    view.engine.PlaceZoomImage(0, 0);
  }
  void click(bool larger, Integer shift = 0) {
    if (larger) {
      view.engine.Command51_MouseDown(1, shift);
      view.engine.Command51_MouseUp();
    } else {
      view.engine.Command50_MouseDown(1, shift);
      view.engine.Command50_MouseUp();
    }
  }
};

}  // namespace

TEST_F(ZoomFixture, ZoomInKeepsTheMiddlePointAndSetsTheBar) {
  // Viewport 9000 wide inside the horizontal bar's reserve, image 18000 wide at -4500.
  view.psw = 9240;
  settings().Zoom = 2.0f;
  view.MoveImages(-4500, 0, 18000, 18000);
  view.engine.SetImageScrollBars();
  view.engine.PlaceZoomImage(0, 0);
  ASSERT_EQ(form1().HScrollReserve, 240);
  // 4500 twips / 15 = 300 bar units.
  ASSERT_EQ(view.h.value, 300);

  click(true);  // 2.0 -> 2.1: 18900 wide
  EXPECT_EQ(view.texts.back(), "2.1");
  // The old middle at 9000 of 18000 is halfway across. Halfway across 18900 is 9450, so the left
  // edge goes to 4500 − 9450 = −4950, which is bar value 330.
  EXPECT_EQ(view.left, -4950);
  EXPECT_EQ(view.h.value, 330);
  EXPECT_TRUE(view.h.visible);
  EXPECT_EQ(view.width, view.engine.ImageZoomWidth);
  EXPECT_EQ(view.layouts, 1);
  EXPECT_EQ(view.stampRows, 1);
  EXPECT_EQ(view.clears, 1);  // once per press; the bar moves clear no more
}

TEST_F(ZoomFixture, ZoomOutNarrowerThanTheViewHidesTheBarAndPutsImagesAtZero) {
  view.psw = 9540;
  loaded(1.1f);  // 9900 wide: a bar
  view.h.SetValue(20);
  // Bar value 20 × 15 = −300 twips.
  ASSERT_EQ(view.left, -300);
  click(false);  // 1.0: 9000 wide, narrower than the view
  EXPECT_EQ(view.texts.back(), "1");
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.engine.HScrollRange, 0);
  EXPECT_FALSE(view.h.visible);
  EXPECT_EQ(form1().HScrollReserve, 0);
  EXPECT_EQ(view.engine.ScrollSuppress, 0);
}

TEST_F(ZoomFixture, AtTheLimitsTheFactorStaysButSizesAndLayoutAreRedone) {
  loaded(5.0f);
  click(true);
  EXPECT_EQ(view.texts.back(), "5");
  // At the upper limit of 5 the factor stays the same, but the image is still resized to 9000 × 5
  // = 45000.
  EXPECT_EQ(view.width, 45000);
  settings().MinZoom = 0.6f;
  loaded(0.6f);
  view.layouts = 0;
  click(false);
  EXPECT_EQ(view.texts.back(), ".6");
  EXPECT_EQ(view.layouts, 1);
}

TEST_F(ZoomFixture, HoldRepeatsUntilReleaseAndRightButtonDoesNothing) {
  loaded(1.0f);
  // Button 2 is the right button, and it does nothing at all.
  view.engine.Command51_MouseDown(2, 0);
  EXPECT_TRUE(view.texts.isEmpty());
  EXPECT_EQ(view.clears, 0);

  view.engine.Command51_MouseDown(1, 2);  // Ctrl: whole steps
  EXPECT_EQ(view.engine.ZoomHeld, 1);
  vc.advance(750 + 50);
  view.engine.Command51_MouseUp();
  vc.advance(1000);
  // The press itself steps once, and holding brings two more steps by 800 ms. Nothing follows the
  // release.
  EXPECT_EQ(view.texts, (QStringList{"2", "3", "4"}));
  EXPECT_EQ(view.engine.ZoomHeld, 0);
}

TEST_F(ZoomFixture, ScrollSuppressLastsFromZoomOutPressToItsReleaseOrLostFocus) {
  loaded(3.0f);
  view.engine.Command50_MouseDown(1, 0);
  EXPECT_EQ(view.engine.ScrollSuppress, 1);
  const Single left = view.left;
  view.h.SetValue(static_cast<Integer>(view.h.value + 5));
  // While ScrollSuppress is 1, moving the bar does not move the images.
  EXPECT_EQ(view.left, left);  // the change handler does nothing meanwhile
  // Losing focus ends the hold just as a release would: the suppression and the held flag are
  // cleared and the repeats stop.
  view.engine.hold().End(platform::HoldEnd::FocusLost);
  EXPECT_EQ(view.engine.ScrollSuppress, 0);
  EXPECT_EQ(view.engine.ZoomHeld, 0);
  const int steps = view.texts.size();
  vc.advance(2000);
  EXPECT_EQ(view.texts.size(), steps);
}

TEST_F(ZoomFixture, ScrollChangeMovesImagesAndClearsClicksOnlyOnAMove) {
  loaded(2.0f);
  ASSERT_GT(view.engine.HScrollRange, 0);
  view.h.SetValue(40);
  // 40 × 15 = 600 twips.
  EXPECT_EQ(view.left, -600);
  EXPECT_EQ(view.clears, 1);
  // The position has not changed, so there is no move and no clear.
  view.engine.HScroll1_Change();  // same position
  EXPECT_EQ(view.clears, 1);
  view.v.SetValue(7);
  EXPECT_EQ(view.top, -105);
  EXPECT_EQ(view.clears, 2);
  // A range of exactly 0 does nothing at all.
  view.engine.HScrollRange = 0;
  view.h.value = 3;
  view.engine.HScroll1_Change();
  EXPECT_EQ(view.left, -600);
}

TEST_F(ZoomFixture, PlaceZoomImageSetsTheValueBeforeTheMaximum) {
  // The reserve of 240 shrinks the view to 9300. The range is 18000 − 9300 = 8700, and 8700 / 15 =
  // 580.
  loaded(2.0f);  // range 18000 - (9540 - 240) = 8700: max 580
  ASSERT_EQ(view.h.max, 580);
  // Images moved beyond the old maximum by a caller, then brought in line.
  view.MoveImages(-15 * 700, 0, 30000, 30000);
  view.engine.SetImageScrollBars();
  view.engine.PlaceZoomImage(0, 0);
  // The value is set while the old maximum of 580 still applies, so the bar refuses 700.
  EXPECT_NE(view.h.value, 700);  // refused against the old maximum
  EXPECT_EQ(view.h.max, (30000 - (9540 - 240)) / 15);
}

TEST_F(ZoomFixture, ScrollReserveAtExactlyOnePixelOver) {
  view.psw = 9540;
  view.MoveImages(0, 0, 9540 + 15, 9000);
  view.engine.SetImageScrollBars();
  // Going 15 twips (one pixel) over the view does not reserve room for a bar, but it still gives a
  // range of 15.
  EXPECT_EQ(form1().HScrollReserve, 0);
  EXPECT_EQ(view.engine.HScrollRange, 15);
  view.MoveImages(0, 0, 9540 + 16, 9000);
  view.engine.SetImageScrollBars();
  EXPECT_EQ(form1().HScrollReserve, 240);
}

}  // namespace display
