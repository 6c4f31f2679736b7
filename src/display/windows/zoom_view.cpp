/*
 * Adapts Form1's zoom and scroll controls to ZoomEngine through ZoomPort. Wire sends the zoom
 * buttons' presses and releases and the bars' Change events to the engine. The engine calls back
 * here to read and move the tab images, set the bars and the factor text, and lay out the window.
 * Image geometry is read from Image1(1) and written to all tab images alike. SizeToFrame
 * recomputes the base size from a frame and lays everything out again. Work outside the zoom goes
 * through hooks, and each hook is skipped when unset.
 */
#include "display/windows/zoom_view.h"

#include "app/logic/main_layout_window.h"
#include "app/state/frames.h"
#include "display/logic/zoom_step.h"
#include "platform/system/twips.h"

namespace display {

namespace {
// The value Check5 must have for its option to apply.
constexpr Integer kTicked = 1;  // a check box's value
}  // namespace

ZoomView::ZoomView(const ZoomControls& controls, app::Settings& settings, app::Form1State& form1,
                   ZoomHooks hooks)
    : c_(controls),
      settings_(settings),
      form1_(form1),
      hooks_(std::move(hooks)),
      hbar_(controls.hScroll),
      vbar_(controls.vScroll),
      engine_(*this, settings, form1) {}

// Closing ends an active zoom hold, so it does not go on after the window is gone.
ZoomView::~ZoomView() { engine_.hold().End(platform::HoldEnd::WindowClosed); }

void ZoomView::Wire() {
  c_.zoomOut.MouseDown = [this](Integer b, Integer s, Single, Single) {
    engine_.Command50_MouseDown(b, s);
  };
  c_.zoomIn.MouseDown = [this](Integer b, Integer s, Single, Single) {
    engine_.Command51_MouseDown(b, s);
  };
  c_.zoomOut.MouseUp = [this](Integer, Integer, Single, Single) { engine_.Command50_MouseUp(); };
  c_.zoomIn.MouseUp = [this](Integer, Integer, Single, Single) { engine_.Command51_MouseUp(); };
  c_.hScroll.Change = [this] { engine_.HScroll1_Change(); };
  c_.vScroll.Change = [this] { engine_.VScroll1_Change(); };
}

// Image1(1) stands for every image, because MoveImages gives all of them the same rectangle.
Single ZoomView::ImageLeft() const { return c_.tabImages(1).Left(); }
Single ZoomView::ImageTop() const { return c_.tabImages(1).Top(); }
Single ZoomView::ImageWidth() const { return c_.tabImages(1).Width(); }
Single ZoomView::ImageHeight() const { return c_.tabImages(1).Height(); }

void ZoomView::MoveImages(Single left, Single top, Single width, Single height) {
  for (int n = 1; n <= app::MaxFrames; ++n) c_.tabImages(n).Move(left, top, width, height);
}

// Our picture boxes measure their inside from the outer edge: ScaleWidth is Width.
Single ZoomView::ViewportWidth() const { return c_.viewport.Width(); }
Single ZoomView::ViewportHeight() const { return c_.viewport.Height(); }

void ZoomView::SetZoomText(const QString& text) { c_.zoomFactor.setText(text); }

void ZoomView::SizeToFrame(QSize pixels) {
  // The base size is kept in twips, and the images are set to Zoom times that size; with Zoom 2
  // and a base width of 1500, every image becomes 3000 wide.
  form1_.ImageBaseWidth = platform::PixelsToTwips(pixels.width());
  form1_.ImageBaseHeight = platform::PixelsToTwips(pixels.height());
  MoveImages(0, 0, settings_.Zoom * form1_.ImageBaseWidth, settings_.Zoom * form1_.ImageBaseHeight);
  // The bars are set up for the new size before the image is placed at the top left (both keep
  // flags 0).
  SetImageScrollBars();
  PlaceZoomImage(0, 0);
  if (c_.fitWindow.Value() == kTicked && hooks_.FitFormToImage) hooks_.FitFormToImage();
}

void ZoomView::ClearClicks() {
  if (hooks_.ClearClicks) hooks_.ClearClicks();
}

void ZoomView::LayoutAfterStep() {
  const app::Form1State& f = form1_;
  // In a normal window with Check5 ticked, fitting the form replaces the bar layout. Otherwise
  // PlaceBars uses the viewport size and the reserves from Form1State.
  if (c_.window.WindowState() == app::WindowNormal && c_.fitWindow.Value() == kTicked &&
      hooks_.FitFormToImage) {
    hooks_.FitFormToImage();
    return;
  }
  const BarPlacement p =
      PlaceBars(ViewportWidth(), ViewportHeight(), f.HScrollReserve, f.VScrollReserve);
  // VScroll1 keeps its top and width, HScroll1 keeps its left and height, and Picture5 keeps its
  // size while it moves into the corner.
  c_.vScroll.Move(p.vScrollLeft, c_.vScroll.Top(), c_.vScroll.Width(), p.vScrollHeight);
  c_.hScroll.Move(c_.hScroll.Left(), p.hScrollTop, p.hScrollWidth, c_.hScroll.Height());
  c_.barCorner.Move(p.cornerLeft, p.cornerTop, c_.barCorner.Width(), c_.barCorner.Height());
}

void ZoomView::LocTimeStmpImgTxtBox() {
  if (hooks_.PlaceStampRow) hooks_.PlaceStampRow();
}

}  // namespace display
