#include "display/windows/zoom_view.h"

#include "app/state/app_state.h"
#include "display/logic/zoom_step.h"

namespace display {

ZoomView::ZoomView(app::Form1Controls& form)
    : form_(form), hbar_(form.HScroll1), vbar_(form.VScroll1), engine_(*this) {}

ZoomView::~ZoomView() { engine_.hold().End(platform::HoldEnd::WindowClosed); }

void ZoomView::Wire() {
  form_.Command50.MouseDown = [this](Integer b, Integer s, Single, Single) {
    engine_.Command50_MouseDown(b, s);
  };
  form_.Command51.MouseDown = [this](Integer b, Integer s, Single, Single) {
    engine_.Command51_MouseDown(b, s);
  };
  form_.Command50.MouseUp = [this](Integer, Integer, Single, Single) {
    engine_.Command50_MouseUp();
  };
  form_.Command51.MouseUp = [this](Integer, Integer, Single, Single) {
    engine_.Command51_MouseUp();
  };
  form_.HScroll1.Change = [this] { engine_.HScroll1_Change(); };
  form_.VScroll1.Change = [this] { engine_.VScroll1_Change(); };
}

Single ZoomView::ImageLeft() const { return form_.Image1(1).Left(); }
Single ZoomView::ImageTop() const { return form_.Image1(1).Top(); }
Single ZoomView::ImageWidth() const { return form_.Image1(1).Width(); }
Single ZoomView::ImageHeight() const { return form_.Image1(1).Height(); }

void ZoomView::MoveImages(Single left, Single top, Single width, Single height) {
  for (int n = 1; n <= 20; ++n) form_.Image1(n).Move(left, top, width, height);
}

// Our picture boxes measure their inside from the outer edge: ScaleWidth is Width.
Single ZoomView::ViewportWidth() const { return form_.Picture4.Width(); }
Single ZoomView::ViewportHeight() const { return form_.Picture4.Height(); }

void ZoomView::SetZoomText(const QString& text) { form_.Text12.setText(text); }

void ZoomView::ClearClicks() {
  if (onClearClicks) onClearClicks();
}

void ZoomView::LayoutAfterStep() {
  const app::Form1State& f = app::State().form1;
  if (form_.WindowState() == 0 && form_.Check5.Value() == 1 && onFitFormToImage) {
    onFitFormToImage();
    return;
  }
  const BarPlacement p =
      PlaceBars(ViewportWidth(), ViewportHeight(), f.HScrollReserve, f.VScrollReserve);
  form_.VScroll1.Move(p.vScrollLeft, form_.VScroll1.Top(), form_.VScroll1.Width(), p.vScrollHeight);
  form_.HScroll1.Move(form_.HScroll1.Left(), p.hScrollTop, p.hScrollWidth, form_.HScroll1.Height());
  form_.Picture5.Move(p.cornerLeft, p.cornerTop, form_.Picture5.Width(), form_.Picture5.Height());
}

void ZoomView::LocTimeStmpImgTxtBox() {
  if (onPlaceStampRow) onPlaceStampRow();
}

}  // namespace display
