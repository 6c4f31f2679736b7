/*
 * Exercises ZoomView wired to the form's controls, with hooks counting clears, fits and row
 * updates, and Text12's Change handler recording every zoom text shown. The fixture sets a 9540 by
 * 5325 viewport and twenty 9000 by 9000 tab images, lays out the bars and places the images at the
 * origin. The tests check that holding the larger button zooms all images together and brings in
 * both bars, that the bars move every image and reject out-of-range values, and that a ticked
 * Check5 fits the window instead.
 */
#include "display/windows/zoom_view.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "shell/display_seams.h"
#include "display/logic/zoom_step.h"
#include "platform/timing/virtual_clock.h"

namespace display {

namespace {

struct ZoomViewFixture : ::testing::Test {
  app::ScopedAppState state;
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  app::Form1Controls form;
  int clears = 0;
  int rows = 0;
  int fits = 0;
  QStringList shown;
  ZoomView view{shell::DisplayZoomControls(form), state.state().settings, state.state().form1,
                ZoomHooks{[this] { ++clears; }, [this] { ++fits; }, [this] { ++rows; }}};

  ZoomViewFixture() {
    view.Wire();
    form.Text12.Change = [this] { shown << form.Text12.Text(); };
    form.Check5.setValue(0);
    form.Picture4.Move(105, 750, 9540, 5325);
    for (int n = 1; n <= 20; ++n) form.Image1(n).Move(0, 0, 9000, 9000);
    view.SetImageScrollBars();
    view.PlaceZoomImage(0, 0);
  }
  // Zoom and scrolling must move every tab image alike, so this is true only when all twenty share
  // the same position and size.
  bool allImagesAt(Single l, Single t, Single w, Single h) const {
    for (int n = 1; n <= 20; ++n) {
      const platform::Image& im = form.Image1(n);
      if (im.Left() != l || im.Top() != t || im.Width() != w || im.Height() != h) return false;
    }
    return true;
  }
};

}  // namespace

TEST_F(ZoomViewFixture, LargerButtonHeldZoomsAllTabImagesAndBringsTheBars) {
  EXPECT_FALSE(form.HScroll1.Visible());
  // 9000 wide fits the 9540 viewport, so only the vertical bar is needed.
  EXPECT_TRUE(form.VScroll1.Visible());  // 9000 high in a 5325 viewport
  form.Command51.MouseDown(1, 0, 0, 0);
  // The press steps once and repeats start at 750 ms then every 50 ms: press plus repeats at 750,
  // 800, 850, 900 and 950 gives six steps, 1.1 to 1.6.
  vc.advance(750 + 4 * 50);
  form.Command51.MouseUp(1, 0, 0, 0);
  vc.advance(1000);
  EXPECT_EQ(shown, (QStringList{"1.1", "1.2", "1.3", "1.4", "1.5", "1.6"}));
  Single expected = 1.0f;
  // The expected zoom is built with ZoomInStep itself, so the check does not hang on the step's
  // rounding.
  for (int i = 0; i < 6; ++i) expected = ZoomInStep(expected, 0);
  EXPECT_EQ(state.state().settings.Zoom, expected);
  const Single w = view.engine().ImageZoomWidth;
  const Single h = view.engine().ImageZoomHeight;
  EXPECT_TRUE(allImagesAt(form.Image1(1).Left(), form.Image1(1).Top(), w, h));
  EXPECT_TRUE(form.HScroll1.Visible());
  // Bar values are in pixels, image offsets in twips at 15 per pixel.
  EXPECT_EQ(form.HScroll1.Value(), static_cast<Integer>(-form.Image1(1).Left() / 15));
  EXPECT_EQ(form.VScroll1.Value(), static_cast<Integer>(-form.Image1(1).Top() / 15));
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(rows, 6);
  // The layout after the step put the bars inside the viewport.
  EXPECT_EQ(form.VScroll1.Left(), 9540 - 240);
  EXPECT_EQ(form.HScroll1.Top(), 5325 - 240);
}

TEST_F(ZoomViewFixture, ScrollBarMovesEveryImageAndRefusesOutOfRange) {
  // Ctrl jumps straight to 2.0, making each image 18000 square.
  form.Command51.MouseDown(1, 2, 0, 0);  // Ctrl: 2.0
  form.Command51.MouseUp(1, 2, 0, 0);
  ASSERT_EQ(form.Text12.Text(), "2");
  const Integer max = form.HScroll1.Max();
  // Value 25 means 25 × 15 = 375 twips, so every image moves to left -375.
  form.HScroll1.setValue(25);
  EXPECT_TRUE(allImagesAt(-375, form.Image1(1).Top(), 18000, 18000));
  // A value past Max is refused: the bar keeps 25 and the images stay put.
  form.HScroll1.setValue(static_cast<Integer>(max + 1));
  EXPECT_EQ(form.HScroll1.Value(), 25);
  EXPECT_EQ(form.Image1(20).Left(), -375);
}

TEST_F(ZoomViewFixture, FitsTheWindowWhenCheck5IsTicked) {
  form.Check5.setValue(1);
  form.Command50.MouseDown(1, 0, 0, 0);
  form.Command50.MouseUp(1, 0, 0, 0);
  EXPECT_EQ(fits, 1);
  // The fit path must leave scroll suppression cleared afterwards.
  EXPECT_EQ(view.engine().ScrollSuppress, 0);
}

}  // namespace display
