#include "app/logic/main_layout.h"

#include <algorithm>

namespace app {

namespace {

// A width or height that the window has no room for.
Single Size(Single value) { return std::max(value, Single(0)); }

// The control panel's groups, by the panel's width PW. The "Misc." group (Frame4) starts at
// 6315 and the note's group (Frame6) at 8385; both end 30 short of what follows them.
void ArrangeControlPanel(Single pw, Single frame6Width, MainLayout& out) {
  if (pw < 8430) {
    out.Command4.Visible = false;
    out.Command1.Left = 975;
    out.Command5.Left = 570;
    out.Frame4.Width = 1470;
  } else {
    out.Frame4.Width = 2055;
    out.Command4.Visible = true;
    out.Command5.Left = 1170;
    out.Command1.Left = 1575;
  }
  out.Picture15.Width = *out.Frame4.Width - 60;

  // The note's group only where its box has room for "Navigating" at 8 points.
  if (pw < 8415 + NoteFrameMinWidth) {
    out.Frame6.Visible = false;
  } else {
    out.Frame6.Visible = true;
    out.Frame6.Width = pw - 8415;
    frame6Width = *out.Frame6.Width;
  }
  out.Text5.Width = Size(frame6Width - 2 * NoteBoxInset);
}

// The side pane along the right edge and the pictures in it.
void ArrangeSidePane(const LayoutInput& in, MainLayout& out) {
  const Single sw = in.ScaleWidth;
  const Single sh = in.ScaleHeight;
  out.Picture12.Left = sw - in.SidePaneWidth;
  out.Picture12.Top = 30;
  out.Picture12.Height = Size(sh - (330 - in.StatusBarShift));

  const Single ph = Size(*out.Picture12.Height - in.Picture12Border);
  out.nImage1_2.Top = ph - 1500;
  out.nImage3.Top = ph - 1230;
  out.nImage1_0.Height = Size(ph - 3000);
  // Centred down the pane only when that leaves room for the pictures above it.
  const Single a2 = (ph - in.nImage2Height) / 2;
  if (a2 > 1500) out.nImage2.Top = a2;
  // The site title (or the national map) is centred in the pane as it now is, so that it ends
  // inside it; one longer than the pane starts at its top.
  out.nImage4.Top = std::max((ph - in.nImage4Height) / 2, Single(0));
  const bool roomy = !(ph < 3150);
  out.nImage2.Visible = roomy;
  out.nImage4.Visible = roomy;
}

Placement PanelPlacement(PanelPosition position, Single width, Single height, Single sw,
                         Single sh) {
  const PanelPosition p = ClampPanel(position, width, height, sw, sh);
  Placement placement;
  placement.Left = p.Left;
  placement.Top = p.Top;
  return placement;
}

// A button row at the right of the main pane: shown only when its left edge stays right of
// the tab captions.
void PlaceRowButton(bool hidden, Single left, Placement& first, Placement* second) {
  first.Visible = !hidden;
  if (second) second->Visible = !hidden;
  if (hidden) return;
  first.Left = left;
  if (second) second->Left = left + 225;
}

}  // namespace

Single ScrollReserve(Single zoomedExtent, Single viewportScaleExtent) {
  const Single limit = viewportScaleExtent + 15;
  return zoomedExtent > limit ? ScrollBarReserve : 0;
}

PanelPosition ClampPanel(PanelPosition position, Single panelWidth, Single panelHeight,
                         Single clientWidth, Single clientHeight) {
  PanelPosition p = position;
  p.Left = std::max(std::min(p.Left, clientWidth - panelWidth), Single(0));
  p.Top = std::max(std::min(p.Top, clientHeight - panelHeight), Single(0));
  return p;
}

MainLayout ArrangeControls(const LayoutInput& in) {
  MainLayout out;
  const Single sw = in.ScaleWidth;
  const Single sh = in.ScaleHeight;

  out.Picture1.Left = 0;
  out.Picture1.Top = -in.CtrlPanelShift;
  out.Picture1.Width = Size(sw - in.SidePaneWidth);
  const Single pw = *out.Picture1.Width;

  out.Picture3.Top = 690 - in.CtrlPanelShift;
  out.Picture3.Width = Size(sw - (90 + in.SidePaneWidth));
  out.Picture3.Height = Size(sh - 990 + in.CtrlPanelShift + in.StatusBarShift);
  const Single p3w = *out.Picture3.Width;
  const Single p3h = *out.Picture3.Height;

  out.TabStrip1.Width = p3w + in.ThemePad;
  out.TabStrip1.Height = p3h + in.ThemePad;

  out.Picture4.Width = Size(p3w - 195);
  out.Picture4.Height = Size(p3h - 855);
  const Single p4w = *out.Picture4.Width;
  const Single p4h = *out.Picture4.Height;
  const Single psw = Size(p4w - in.Picture4Border);
  const Single psh = Size(p4h - in.Picture4Border);

  ArrangeControlPanel(pw, in.Frame6Width, out);
  ArrangeSidePane(in, out);

  const Single zoomedWidth = in.Zoom * in.ImageBaseWidth;
  const Single zoomedHeight = in.Zoom * in.ImageBaseHeight;
  out.HScrollReserve = ScrollReserve(zoomedWidth, psw);
  out.VScrollReserve = ScrollReserve(zoomedHeight, psh);

  // Right of the window's right edge, out of sight.
  const Single parkedLeft = 1800 + in.SidePaneWidth + p3w;
  out.WebBrowser1.Left = parkedLeft;
  out.WebBrowser3.Left = parkedLeft;

  out.WebBrowser2.Width = Size(p4w - in.ThemePad);
  out.WebBrowser2.Height = p4h;
  if (in.MapParked == 0) {
    out.MapParked = 0;
    out.WebBrowser2.Left = in.Picture3Left + in.Picture4Left;
    out.WebBrowser2.Top = *out.Picture3.Top + in.Picture4Top;
  } else {
    out.MapParked = 1;
    out.WebBrowser2.Left = parkedLeft;
    out.WebBrowser2.Top = in.Picture4Top;
  }

  out.VScroll1.Left = psw - out.VScrollReserve;
  out.VScroll1.Height = Size(psh - out.HScrollReserve - 15);
  out.HScroll1.Top = psh - out.HScrollReserve;
  out.HScroll1.Width = Size(psw - out.VScrollReserve - 15);
  // In the corner between the bars when both are needed, else beyond an edge, out of sight.
  out.Picture5.Left = psw - out.HScrollReserve;
  out.Picture5.Top = psh - out.VScrollReserve;

  out.Picture9 = PanelPlacement(in.Picture9, Picture9Width, Picture9Height, sw, sh);
  out.Picture10 = PanelPlacement(in.Picture10, Picture10Width, Picture10Height, sw, sh);
  out.Picture13 = PanelPlacement(in.Picture13, Picture13Width, Picture13Height, sw, sh);

  out.Command13.Width = Size(pw - 30);

  PlaceRowButton(in.StampBoxHidden != 0 || p3w - 1710 < 7905, p3w - 1710, out.Command30,
                 &out.Command31);
  PlaceRowButton(p3w - 1200 < 7905, p3w - 1200, out.Command60, &out.Command61);
  PlaceRowButton(p3w - 690 < 7905, p3w - 690, out.Check1, nullptr);
  return out;
}

StatusBarLayout ArrangeStatusBar(Single scaleWidth, Single scaleHeight) {
  StatusBarLayout out;
  out.StatusBar1.Left = 0;
  out.StatusBar1.Top = scaleHeight - 270;
  out.StatusBar1.Width = Size(scaleWidth);
  out.StatusBar1.Height = 270;
  out.Panel1Width = Size(scaleWidth - 4175);
  out.ProgressBar1.Left = out.Panel1Width + 420;
  out.ProgressBar1.Top = scaleHeight - 225;
  return out;
}

}  // namespace app
