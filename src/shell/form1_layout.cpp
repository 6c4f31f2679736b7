// Form1's layout: the geometry model of the window bound one way to the controls. The model
// decides every rectangle; this file only reads the window and applies what the model says.
#include <QCoreApplication>

#include "shell/form1.h"
#include "app/logic/main_layout.h"
#include "app/logic/main_layout_window.h"
#include "app/state/app_state.h"
#include "display/windows/display_objects.h"
#include "geo/windows/site_title_picture.h"
#include "platform/forms/sys_info.h"

namespace shell {

namespace {

// Sets what the placement names and leaves the rest of the control as it is.
void Apply(platform::Control& control, const app::Placement& p) {
  // Moves only when the placement names at least one of the four; each unnamed one keeps the
  // control's current value. Example: a placement naming only Left = 500 moves the control to
  // (500, its Top, its Width, its Height).
  if (p.Left || p.Top || p.Width || p.Height) {
    control.Move(p.Left.value_or(control.Left()), p.Top.value_or(control.Top()),
                 p.Width.value_or(control.Width()), p.Height.value_or(control.Height()));
  }
  // Visibility is separate from the rectangle, so a placement may show or hide a control without
  // moving it.
  if (p.Visible) control.setVisible(*p.Visible);
}

app::PanelPosition PositionOf(const platform::Control& panel) {
  return {panel.Left(), panel.Top()};
}

// A snapshot taken at the moment of the call; Form_Resize takes it again after each step that may
// resize the window.
app::WindowMetrics MetricsOf(const platform::Form& form) {
  app::WindowMetrics m;
  m.Left = form.Left();
  m.Top = form.Top();
  m.Width = form.Width();
  m.Height = form.Height();
  m.ScaleWidth = form.ScaleWidth();
  m.ScaleHeight = form.ScaleHeight();
  m.WindowState = form.WindowState();
  return m;
}

}  // namespace

// Gathers the settings, the form state and the present positions of some controls into one input,
// lets app::ArrangeControls compute every rectangle, then applies them in turn.
void Form1::ArrangeControls() {
  app::AppState& st = app::State();
  const app::Settings& s = st.settings;
  app::Form1State& f = st.form1;

  app::LayoutInput in;
  in.ScaleWidth = ScaleWidth();
  in.ScaleHeight = ScaleHeight();
  in.CtrlPanelShift = f.CtrlPanelShift;
  in.StatusBarShift = f.StatusBarShift;
  in.SidePaneWidth = s.SidePaneWidth;
  in.ThemePad = f.ThemePad;
  in.StampBoxHidden = s.StampBoxHidden;
  in.Zoom = s.Zoom;
  in.ImageBaseWidth = f.ImageBaseWidth;
  in.ImageBaseHeight = f.ImageBaseHeight;
  in.MapParked = f.MapParked;
  in.Picture3Left = Picture3.Left();
  in.Picture4Left = Picture4.Left();
  in.Picture4Top = Picture4.Top();
  in.Picture4Border = 0;  // our picture boxes measure their contents from the outer edge
  in.Picture12Border = 0;
  in.Frame6Width = Frame6.Width();
  in.nImage2Height = nImage2.Height();
  in.nImage4Height = nImage4.Height();
  // The floating panels' present positions go in; their placements from the model are applied near
  // the end.
  in.Picture9 = PositionOf(Picture9);
  in.Picture10 = PositionOf(Picture10);
  in.Picture13 = PositionOf(Picture13);

  const app::MainLayout out = app::ArrangeControls(in);
  Apply(Picture1, out.Picture1);
  Apply(Picture3, out.Picture3);
  Apply(TabStrip1, out.TabStrip1);
  Apply(Picture4, out.Picture4);
  Apply(Frame4, out.Frame4);
  Apply(Picture15, out.Picture15);
  Apply(Command4, out.Command4);
  Apply(Command5, out.Command5);
  Apply(Command1, out.Command1);
  Apply(Frame6, out.Frame6);
  Apply(Text5, out.Text5);
  Apply(Picture12, out.Picture12);
  Apply(nImage1(0), out.nImage1_0);
  Apply(nImage1(2), out.nImage1_2);
  Apply(nImage3, out.nImage3);
  Apply(nImage2, out.nImage2);
  Apply(nImage4, out.nImage4);
  // Fitted after the side pane's pictures have their new places and before the browsers are
  // placed.
  if (siteTitle_) siteTitle_->FitToPane();
  Apply(WebBrowser1, out.WebBrowser1);
  Apply(WebBrowser3, out.WebBrowser3);
  Apply(WebBrowser2, out.WebBrowser2);
  Apply(VScroll1, out.VScroll1);
  Apply(HScroll1, out.HScroll1);
  Apply(Picture5, out.Picture5);
  Apply(Picture9, out.Picture9);
  Apply(Picture10, out.Picture10);
  Apply(Picture13, out.Picture13);
  Apply(Command13, out.Command13);
  Apply(Command30, out.Command30);
  Apply(Command31, out.Command31);
  Apply(Command60, out.Command60);
  Apply(Command61, out.Command61);
  Apply(Check1, out.Check1);
  // Written back for the next run; MapParked is also one of the model's inputs, so its state
  // carries from one layout to the next.
  f.HScrollReserve = out.HScrollReserve;
  f.VScrollReserve = out.VScrollReserve;
  f.MapParked = out.MapParked;

  // Runs last, once the viewport and scroll bars have their new rectangles.
  display_->SetImageScrollBars();
  display_->PlaceZoomImage(0, 0);
  display_->LocTimeStmpImgTxtBox();
}

void Form1::FitFormToImage() {
  const app::AppState& st = app::State();
  app::FitInput in;
  in.Window = MetricsOf(*this);
  in.ImageWidth = Image1(1).Width();
  in.ImageHeight = Image1(1).Height();
  in.SidePaneWidth = st.settings.SidePaneWidth;
  in.CtrlPanelShift = st.form1.CtrlPanelShift;
  in.StatusBarShift = st.form1.StatusBarShift;
  in.Picture4Border = 0;
  // Without a work area the four work-area fields keep FitInput's own values.
  if (const auto area = platform::WorkArea()) {
    in.WorkAreaWidth = static_cast<Single>(area->width());
    in.WorkAreaHeight = static_cast<Single>(area->height());
    in.WorkAreaLeft = static_cast<Single>(area->left());
    in.WorkAreaTop = static_cast<Single>(area->top());
  }
  const auto size = app::FitFormToImage(in);
  // No size from the model leaves the window as it is.
  if (!size) return;
  const app::FittedWindow fitted = FitWindowInWorkArea(in, *size);
  // Left and Top change only when the fitted place names them; width and height are always set.
  if (fitted.Place.Left) setLeft(*fitted.Place.Left);
  if (fitted.Place.Top) setTop(*fitted.Place.Top);
  setWidth(fitted.Size.Width);
  setHeight(fitted.Size.Height);
}

void Form1::Form_Resize() {
  // A minimized window is not laid out, and its size is not recorded.
  if (WindowState() == app::WindowMinimized) return;
  // Setting the size below raises this handler again, inside the setter; the nested run lays
  // the window out and this one repeats it. A window system that refuses the size must not
  // make that endless.
  if (resizeDepth_ > 2) return;
  // Paired with the decrement at the end; no return lies between them, so each run leaves the
  // depth as it found it.
  ++resizeDepth_;
  app::AppState& st = app::State();
  const Single side = st.settings.SidePaneWidth;
  const app::WindowSizeFix fix = MinimumWindowSize(MetricsOf(*this), side);
  if (fix.Width) setWidth(*fix.Width);
  if (fix.Height) setHeight(*fix.Height);

  ArrangeControls();

  // The status bar and progress bar are placed from the scale size after the controls.
  const app::StatusBarLayout bar = app::ArrangeStatusBar(ScaleWidth(), ScaleHeight());
  Apply(StatusBar1, bar.StatusBar1);
  StatusBar1.Panels(app::PanelStatus).setWidth(bar.Panel1Width);
  Apply(ProgressBar1, bar.ProgressBar1);

  // Check5's value 1 turns fitting the window to the image on; the window state is stored so the
  // next resize can compare against it.
  const app::ResizeFollowUp after =
      AfterResize(MetricsOf(*this), st.form1.PrevWindowState, Check5.Value() == 1, side);
  st.form1.PrevWindowState = after.PrevWindowState;
  if (after.FitToImage) FitFormToImage();
  // Recorded from the window as it is now, after a fit that may have resized it.
  if (const auto rect = app::ResizeRecordRect(MetricsOf(*this), side)) {
    // When no rectangle is returned, the stored one stays as it was.
    st.settings.MainLeft = rect->Left;
    st.settings.MainTop = rect->Top;
    st.settings.MainWidth = rect->Width;
    st.settings.MainHeight = rect->Height;
  }
  --resizeDepth_;
}

// Called at close; the rectangle comes from ClosingWindowRect, and nothing is stored when it gives
// none.
void Form1::StoreWindowRect() {
  app::Settings& s = app::State().settings;
  if (const auto rect = app::ClosingWindowRect(MetricsOf(*this), s.SidePaneWidth)) {
    s.MainLeft = rect->Left;
    s.MainTop = rect->Top;
    s.MainWidth = rect->Width;
    s.MainHeight = rect->Height;
  }
}

}  // namespace shell
