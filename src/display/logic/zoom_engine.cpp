/*
 * Connects the zoom buttons and the scroll bars to the image position. A left press starts a hold
 * that repeats ZoomInStep or ZoomOutStep; each step changes settings.Zoom, recentres the images on
 * the same point, and rebuilds the bars' ranges, reserves, maxima and values. The bar change
 * handlers move the images to match the bars unless ScrollSuppress is set, which a zoom-out hold
 * does so that bar values set mid-step do not move the images before the step places them.
 * ZoomHeld and ScrollSuppress are cleared by the release or by the hold's end callback.
 */
#include "display/logic/zoom_engine.h"

#include "display/logic/hold_timings.h"
#include "display/logic/zoom_step.h"
#include "platform/system/twips.h"

namespace display {

namespace {

// Converts to bar pixels; a value that does not fit Integer leaves the bar unchanged.
void SetBarValue(ZoomBarPort& bar, Single twips) {
  if (const auto v = TwipsToBarValue(twips)) bar.SetValue(*v);
}

}  // namespace

ZoomEngine::ZoomEngine(ZoomPort& port, app::Settings& settings, app::Form1State& form1)
    : port_(port), settings_(settings), form1_(form1) {
  hold_.onEnd = [this](platform::HoldEnd why) {
    ZoomHeld = 0;
    // A hold that ends without its release (focus lost, a modal message, the window closed)
    // gets no mouse-up, so the bars must not stay suppressed.
    if (why != platform::HoldEnd::Release) ScrollSuppress = 0;
  };
}

void ZoomEngine::SetImageScrollBars() {
  app::Form1State& f = form1_;
  const AxisBars h = ScrollAxis(port_.ImageWidth(), port_.ViewportWidth());
  const AxisBars v = ScrollAxis(port_.ImageHeight(), port_.ViewportHeight());
  f.HScrollReserve = h.reserve;
  f.VScrollReserve = v.reserve;
  HScrollRange = h.range;
  port_.HScroll1().SetVisible(HScrollRange > 0);
  VScrollRange = v.range;
  port_.VScroll1().SetVisible(VScrollRange > 0);
}

void ZoomEngine::PlaceZoomImage(Integer KeepVert, Integer KeepHorz) {
  ZoomBarPort& vbar = port_.VScroll1();
  // Each bar is hidden while its value and maximum change, and is shown again only when its axis
  // can scroll.
  vbar.SetVisible(false);
  // The value goes in before the new maximum, so a value above the old maximum is refused.
  if (KeepVert == 0) SetBarValue(vbar, -port_.ImageTop());
  if (VScrollRange > 0) {
    if (const auto max = TwipsToBarValue(VScrollRange)) vbar.SetMax(*max);
    vbar.SetVisible(true);
  } else if (KeepVert == 0 && port_.ImageTop() != 0) {
    port_.MoveImages(port_.ImageLeft(), 0, port_.ImageWidth(), port_.ImageHeight());
  }

  ZoomBarPort& hbar = port_.HScroll1();
  hbar.SetVisible(false);
  if (KeepHorz == 0) SetBarValue(hbar, -port_.ImageLeft());
  if (HScrollRange > 0) {
    if (const auto max = TwipsToBarValue(HScrollRange)) hbar.SetMax(*max);
    hbar.SetVisible(true);
  } else if (KeepHorz == 0 && port_.ImageLeft() != 0) {
    port_.MoveImages(0, port_.ImageTop(), port_.ImageWidth(), port_.ImageHeight());
  }
}

void ZoomEngine::zoomedSize() {
  port_.SetZoomText(ZoomText(settings_.Zoom));
  ImageZoomWidth = settings_.Zoom * form1_.ImageBaseWidth;
  ImageZoomHeight = settings_.Zoom * form1_.ImageBaseHeight;
}

void ZoomEngine::ZoomOutStep() {
  app::Form1State& f = form1_;
  const Single psw = port_.ViewportWidth();
  const Single psh = port_.ViewportHeight();
  const Single w = port_.ImageWidth(), h = port_.ImageHeight();
  const Single l = port_.ImageLeft(), t = port_.ImageTop();
  // The old reserves are kept because the centring must use the viewport as it was before the bars
  // change.
  const Single hReserveBefore = f.HScrollReserve, vReserveBefore = f.VScrollReserve;

  settings_.Zoom = display::ZoomOutStep(settings_.Zoom, settings_.MinZoom, holdShift_);
  zoomedSize();

  const CentreResult x = CentreOffset({true, psw - hReserveBefore, w, l, ImageZoomWidth});
  const CentreResult y = CentreOffset({true, psh - vReserveBefore, h, t, ImageZoomHeight});

  const AxisBars hb = ScrollAxis(ImageZoomWidth, psw);
  const AxisBars vb = ScrollAxis(ImageZoomHeight, psh);
  f.HScrollReserve = hb.reserve;
  f.VScrollReserve = vb.reserve;
  HScrollRange = hb.range;
  port_.HScroll1().SetVisible(HScrollRange > 0);
  VScrollRange = vb.range;
  port_.VScroll1().SetVisible(VScrollRange > 0);

  // Axes with a centring offset are kept here and set from that offset below.
  PlaceZoomImage(y.offset > 0 ? 1 : 0, x.offset > 0 ? 1 : 0);

  ZoomBarPort& hbar = port_.HScroll1();
  ZoomBarPort& vbar = port_.VScroll1();
  if (x.offset < hbar.Max()) {
    hbar.SetValue(static_cast<Integer>(x.offset));
  } else {
    // An offset beyond the new maximum pins the bar to the end the view centre was nearer to: Max
    // when it was past the image's middle, else 0.
    hbar.SetValue(x.pastMiddle ? hbar.Max() : 0);
  }
  if (y.offset < vbar.Max()) {
    vbar.SetValue(static_cast<Integer>(y.offset));
  } else {
    vbar.SetValue(y.pastMiddle ? vbar.Max() : 0);
  }
  // Bar values are in pixels; the images are placed from them, so position and bars agree.
  port_.MoveImages(-platform::TwipsPerPixel * hbar.Value(), -platform::TwipsPerPixel * vbar.Value(),
                   ImageZoomWidth, ImageZoomHeight);
  port_.LayoutAfterStep();
  port_.LocTimeStmpImgTxtBox();
}

void ZoomEngine::ZoomInStep() {
  const app::Form1State& f = form1_;
  const Single psw = port_.ViewportWidth();
  const Single psh = port_.ViewportHeight();
  const Single w = port_.ImageWidth(), h = port_.ImageHeight();
  const Single l = port_.ImageLeft(), t = port_.ImageTop();

  settings_.Zoom = display::ZoomInStep(settings_.Zoom, holdShift_);
  zoomedSize();

  const CentreResult x = CentreOffset({false, psw - f.HScrollReserve, w, l, ImageZoomWidth});
  const CentreResult y = CentreOffset({false, psh - f.VScrollReserve, h, t, ImageZoomHeight});

  // Zooming in moves the images before the bars are rebuilt, because SetImageScrollBars reads the
  // images' new size.
  port_.MoveImages(-platform::TwipsPerPixel * static_cast<Single>(x.offset),
                   -platform::TwipsPerPixel * static_cast<Single>(y.offset), ImageZoomWidth,
                   ImageZoomHeight);
  SetImageScrollBars();
  PlaceZoomImage(y.offset > 0 ? 1 : 0, x.offset > 0 ? 1 : 0);
  port_.LayoutAfterStep();

  ZoomBarPort& hbar = port_.HScroll1();
  ZoomBarPort& vbar = port_.VScroll1();
  // With ScrollSuppress clear, these SetValue calls run the change handlers, which move the images
  // only where the bar's value differs from their position.
  hbar.SetValue(x.offset < hbar.Max() ? static_cast<Integer>(x.offset) : 0);
  vbar.SetValue(y.offset < vbar.Max() ? static_cast<Integer>(y.offset) : 0);
  port_.LocTimeStmpImgTxtBox();
}

void ZoomEngine::press(bool larger, Integer button, Integer shift) {
  if (button != kButtonLeft) return;
  port_.ClearClicks();
  // The shift is stored for every step the hold repeats.
  holdShift_ = shift;
  // A new press ends any hold still running (and its flags) before it sets its own.
  hold_.End(platform::HoldEnd::Release);
  // Only zooming out suppresses the bars' change handlers during the hold.
  if (!larger) ScrollSuppress = 1;
  ZoomHeld = 1;
  hold_.Press(
      [this, larger]() -> Long {
        if (larger) {
          ZoomInStep();
        } else {
          ZoomOutStep();
        }
        return 0;
      },
      kZoomHold);
}

void ZoomEngine::Command50_MouseDown(Integer Button, Integer Shift) { press(false, Button, Shift); }
void ZoomEngine::Command51_MouseDown(Integer Button, Integer Shift) { press(true, Button, Shift); }

void ZoomEngine::Command50_MouseUp() {
  hold_.End(platform::HoldEnd::Release);
  // Command50's release also lifts the suppression that its press set.
  ZoomHeld = 0;
  ScrollSuppress = 0;
}

void ZoomEngine::Command51_MouseUp() {
  hold_.End(platform::HoldEnd::Release);
  ZoomHeld = 0;
}

void ZoomEngine::HScroll1_Change() {
  // Ignored while a zoom-out hold suppresses it or when the axis cannot scroll; the images move
  // only when the bar's position differs, and pending clicks are cleared first.
  if (ScrollSuppress == 1 || HScrollRange == 0) return;
  const Single p = -platform::TwipsPerPixel * port_.HScroll1().Value();
  if (p != port_.ImageLeft()) {
    port_.ClearClicks();
    port_.MoveImages(p, port_.ImageTop(), port_.ImageWidth(), port_.ImageHeight());
  }
}

void ZoomEngine::VScroll1_Change() {
  if (ScrollSuppress == 1 || VScrollRange == 0) return;
  const Single p = -platform::TwipsPerPixel * port_.VScroll1().Value();
  if (p != port_.ImageTop()) {
    port_.ClearClicks();
    port_.MoveImages(port_.ImageLeft(), p, port_.ImageWidth(), port_.ImageHeight());
  }
}

}  // namespace display
