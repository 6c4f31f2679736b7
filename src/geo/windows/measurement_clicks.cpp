/*
 * Connects the loop window's tab images, markers, readout boxes and zoom-marks menu entry to
 * handlers. Each handler builds a fresh MeasureContext from the settings, geo state and process
 * state, passes the event to the Measurement object and shows the MeasureEffects it returns. Apply
 * is the one path from effects to controls: it sets the readouts, moves or hides the markers,
 * places the two lines and adds list rows through the hooks. Marker events are turned into
 * tab-image coordinates and forwarded to the Image1 handlers, so clicks on a marker reach
 * Measurement like clicks on the image.
 */
#include "geo/windows/measurement_clicks.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/system/twips.h"

namespace geo {

namespace {

// Text1's design width in twips: SetText1 never makes the box narrower than this.
constexpr Single kText1DesignWidth = 3105;

// A ring with a dot: the start (green), end (red), target (magenta) and Ctrl start (cyan).
QImage MarkerPicture(QColor colour) {
  // A 13 x 13 pixel picture: the black 3-pixel ring drawn first shows as an outline around the
  // thinner coloured ring drawn over it, with a 2 x 2 dot in the middle.
  QImage image(13, 13, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3));
  p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
  p.setPen(QPen(colour, 1.6));
  p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
  p.fillRect(QRectF(5.5, 5.5, 2, 2), colour);
  return image;
}

}  // namespace

void MeasurementClicks::Wire() {
  // The tab images and the markers over them alike: each handler is told which one it was.
  using Handler = void (MeasurementClicks::*)(Integer, Integer, Integer, Single, Single);
  // Runs from LBound to UBound inclusive, so every element gets both handlers; the captured member
  // pointers are called on this object.
  const auto wireImages = [this](auto& images, Handler down, Handler move) {
    for (int n = images.LBound(); n <= images.UBound(); ++n) {
      const auto index = static_cast<Integer>(n);
      images(n).MouseDown = [this, index, down](Integer b, Integer sh, Single x, Single y) {
        (this->*down)(index, b, sh, x, y);
      };
      images(n).MouseMove = [this, index, move](Integer b, Integer sh, Single x, Single y) {
        (this->*move)(index, b, sh, x, y);
      };
    }
  };
  wireImages(c_.tabImages, &MeasurementClicks::Image1_MouseDown,
             &MeasurementClicks::Image1_MouseMove);
  wireImages(c_.markers, &MeasurementClicks::Image2_MouseDown,
             &MeasurementClicks::Image2_MouseMove);
  c_.distanceBox.MouseDown = [this](Integer b, Integer sh, Single x, Single y) {
    Text1_MouseDown(b, sh, x, y);
  };
  c_.latLonBox.MouseDown = [this](Integer b, Integer sh, Single x, Single y) {
    Text7_MouseDown(b, sh, x, y);
  };
  // The menu entry toggles ZoomMarks and clears the clicks.
  c_.zoomMarks.Click = [this] { mnuNaZoomMarks_Click(); };
}

MeasurementClicks::MeasurementClicks(MeasurementControls controls, app::Settings& settings,
                                     const app::GeoState& geo, const app::ProcessState& process,
                                     MeasurementHooks hooks)
    : c_(controls), settings_(settings), geo_(geo), process_(process), hooks_(std::move(hooks)) {
  const QColor colours[] = {Qt::green, QColor(255, 60, 60), Qt::magenta, Qt::cyan};
  for (int k = c_.markers.LBound(); k <= c_.markers.UBound(); ++k) {
    // (k - 1) % 4 gives markers 1..4 green, red, magenta and cyan; stretching lets PlaceMarker
    // scale the 13-pixel picture to any side.
    c_.markers(k).setPicture(MarkerPicture(colours[(k - 1) % 4]));
    c_.markers(k).setStretch(true);
  }
  // Colours the map layers do not use (their borders are yellow, white and red).
  c_.etaLine.setBorderColor(0xFF00FF);   // magenta (&H00BBGGRR)
  c_.ctrlLine.setBorderColor(0xFFFF00);  // cyan
  for (platform::TextBox* box : {&c_.distanceBox, &c_.latLonBox}) {
    // With no context menu, the right button reaches Text1_MouseDown and Text7_MouseDown without a
    // popup menu.
    box->widget()->setContextMenuPolicy(Qt::NoContextMenu);
  }
  // The readouts follow the pointer without a button held.
  for (int n = c_.tabImages.LBound(); n <= c_.tabImages.UBound(); ++n) {
    c_.tabImages(n).widget()->setMouseTracking(true);
  }
  for (int k = c_.markers.LBound(); k <= c_.markers.UBound(); ++k) {
    // The markers track too, since Image2_MouseMove forwards moves over a marker to the image
    // beneath it.
    c_.markers(k).widget()->setMouseTracking(true);
  }
}

// Built anew for every event, so Measurement sees the current settings, zoom, degree adjustments,
// tab use and whether the loop timer runs.
MeasureContext MeasurementClicks::Context() const {
  MeasureSettings s;
  s.EtaMethod = settings_.EtaMethod;
  s.EtaConsiderDir = settings_.EtaConsiderDir;
  s.EtaListMode = settings_.EtaListMode;
  s.EtaTimeFormat = settings_.EtaTimeFormat;
  s.LatLonFormat = settings_.LatLonFormat;
  s.LatLonBoxHidden = settings_.LatLonBoxHidden;
  s.ZoomMarks = settings_.ZoomMarks;
  s.Unit = DistanceUnit{settings_.UnitFactor, settings_.UnitAbbrev};
  return MeasureContext{
      ClickView{geo_, settings_.Zoom, DegAdjust{settings_.LatDegAdjust, settings_.LonDegAdjust}},
      geo_.ViewIsN0Z,
      process_.TabUsed,
      process_.TabTime,
      c_.loop.Enabled(),
      s};
}

// Goes through Apply, so the changes from clearing are shown like any other effect.
void MeasurementClicks::ClearClicks() { Apply(measurement_.ClearClicks()); }

// Changes only the state; nothing on screen changes until effects are next applied.
void MeasurementClicks::ResetEtaStart() { measurement_.state().EtaStartX = -1; }

void MeasurementClicks::SetEtaTextCleared() { measurement_.state().EtaText = kClearedText; }

void MeasurementClicks::Image1_MouseDown(Integer Index, Integer Button, Integer Shift, Single X,
                                         Single Y) {
  Apply(measurement_.MouseDown(Context(), Index, Button, Shift, X, Y));
}

void MeasurementClicks::Image1_MouseMove(Integer Index, Integer /*Button*/, Integer /*Shift*/,
                                         Single X, Single Y) {
  Apply(measurement_.MouseMove(Context(), Index, X, Y));
}

// A marker lies over the image: its events count as on the selected tab's image.
void MeasurementClicks::Image2_MouseDown(Integer Index, Integer Button, Integer /*Shift*/, Single X,
                                         Single Y) {
  // The right button on a marker clears all clicks; buttons other than left and right are ignored.
  if (Button == kRightButton) {
    ClearClicks();
    return;
  }
  if (Button != kLeftButton) return;
  const int t = c_.tabs.SelectedIndex();
  // The event is dropped unless the selected tab lies in 1..MaxFrames and that tab is in use
  // (TabUsed 1).
  if (t < 1 || t > app::MaxFrames || process_.TabUsed[t] != 1) return;
  // Marker-relative X plus the marker's Left gives window coordinates, and minus tabImages(1).Left
  // gives image coordinates, the same origin PlaceMarker uses: a marker at Left 1000 clicked at X
  // 60 over an image at Left 400 gives x = 660.
  const Single x = c_.markers(Index).Left() + X - c_.tabImages(1).Left();
  const Single y = c_.markers(Index).Top() + Y - c_.tabImages(1).Top();
  // Shift goes on as 0, so a Ctrl-click on a marker counts as a plain click.
  Image1_MouseDown(static_cast<Integer>(t), kLeftButton, 0, x, y);
}

void MeasurementClicks::Image2_MouseMove(Integer Index, Integer /*Button*/, Integer /*Shift*/,
                                         Single X, Single Y) {
  const int t = c_.tabs.SelectedIndex();
  if (t < 1 || t > app::MaxFrames || process_.TabUsed[t] != 1) return;
  const Single x = c_.markers(Index).Left() + X - c_.tabImages(1).Left();
  const Single y = c_.markers(Index).Top() + Y - c_.tabImages(1).Top();
  Image1_MouseMove(static_cast<Integer>(t), 0, 0, x, y);
}

void MeasurementClicks::mnuNaZoomMarks_Click() {
  // Toggles between 1 and 0; any value other than 1 becomes 1.
  settings_.ZoomMarks = settings_.ZoomMarks == 1 ? 0 : 1;
  c_.zoomMarks.setChecked(settings_.ZoomMarks == 1);
  ClearClicks();
}

void MeasurementClicks::Text1_MouseDown(Integer Button, Integer, Single, Single) {
  if (Button != kRightButton) return;
  // Cycles the ETA time format 0, 1, 2, 0.
  settings_.EtaTimeFormat = static_cast<Integer>((settings_.EtaTimeFormat + 1) % 3);
  // The readout is rewritten only when Measurement has an ETA readout for the new format.
  if (const auto text = measurement_.EtaReadout(settings_.EtaTimeFormat)) SetText1(*text);
  // The box stays disabled until the deferred timer carries out EnableText1.
  c_.distanceBox.setEnabled(false);
  c_.deferred.Defer(app::DeferredCode::EnableText1);
}

void MeasurementClicks::Text7_MouseDown(Integer Button, Integer, Single, Single) {
  if (Button != kRightButton) return;
  c_.latLonBox.setText(kClearedText);
  // Format 1 switches to 0 with a width of 2445 twips, and any other value switches to 1 with 2775
  // twips; the hook then places the readout row again for the new width.
  if (settings_.LatLonFormat == 1) {
    settings_.LatLonFormat = 0;
    c_.latLonBox.setWidth(2445);
  } else {
    c_.latLonBox.setWidth(2775);
    settings_.LatLonFormat = 1;
  }
  if (hooks_.LocTimeStmpImgTxtBox) hooks_.LocTimeStmpImgTxtBox();
  c_.latLonBox.setEnabled(false);
  c_.deferred.Defer(app::DeferredCode::EnableText7);
}

// The ETA texts are longer than the box was designed for in the fonts found here: the box
// grows to show the whole text and the readout row is placed again.
void MeasurementClicks::SetText1(const QString& text) {
  c_.distanceBox.setText(text);
  const QFontMetrics metrics(c_.distanceBox.widget()->font());
  // The text's pixel advance plus a 12-pixel margin, converted to twips.
  const Single needed = platform::PixelsToTwips(metrics.horizontalAdvance(text) + 12);
  const Single width = std::max(kText1DesignWidth, needed);
  // The box grows whenever the text needs more room, but shrinks only for texts under 24
  // characters, and never below 3105. With the box at 4000 and a text needing 3300: 20 characters
  // shrink it to 3300, while 30 characters leave it at 4000.
  if (width > c_.distanceBox.Width() || (width < c_.distanceBox.Width() && text.size() < 24)) {
    c_.distanceBox.setWidth(width);
    if (hooks_.LocTimeStmpImgTxtBox) hooks_.LocTimeStmpImgTxtBox();
  }
}

void MeasurementClicks::Apply(const MeasureEffects& fx) {
  if (fx.Text1) SetText1(*fx.Text1);
  if (fx.Text7) c_.latLonBox.setText(*fx.Text7);
  // Markers 1..kCtrlMarker, capped at the array's UBound; entry 0 of fx.Marker is never read here.
  for (int k = 1; k <= kCtrlMarker && k <= c_.markers.UBound(); ++k) {
    if (const auto& change = fx.Marker[static_cast<size_t>(k)]) PlaceMarker(k, *change);
  }
  if (fx.Line1) PlaceLine(c_.etaLine, *fx.Line1);
  if (fx.Line2) PlaceLine(c_.ctrlLine, *fx.Line2);
  // A row is added only when the hook is set.
  if (fx.ListRow && hooks_.AddListRow) hooks_.AddListRow(*fx.ListRow);
}

void MeasurementClicks::PlaceMarker(int k, const MarkerChange& change) {
  platform::Image& marker = c_.markers(k);
  if (!change.Visible) {
    marker.setVisible(false);
    return;
  }
  // The side is 195 twips times MarkerScale. At scale 1, side 195 gives an offset of 90, so the
  // marker's left edge lies 90 twips left of the click point.
  const Single side = 195 * measurement_.state().MarkerScale;
  const Single offset = side / 2 - 7.5f;
  marker.Move(c_.tabImages(1).Left() + change.X - offset, c_.tabImages(1).Top() + change.Y - offset,
              side, side);
  marker.setVisible(true);
}

void MeasurementClicks::PlaceLine(platform::Line& line, const LineChange& change) {
  if (!change.Visible) {
    line.setVisible(false);
    return;
  }
  const Single left = c_.tabImages(1).Left();
  const Single top = c_.tabImages(1).Top();
  // The ends are moved from image coordinates to the window's before TrackLineEnds fits them to
  // the viewport's size and the heading.
  const LineEnds ends =
      TrackLineEnds(change.X1 + left, change.Y1 + top, change.X2 + left, change.Y2 + top,
                    c_.viewport.Width(), c_.viewport.Height(), change.Heading);
  // The line's width follows the markers' scale.
  line.setBorderWidth(LineWidthFor(measurement_.state().MarkerScale));
  line.setEnds(ends.X1, ends.Y1, ends.X2, ends.Y2);
  line.setVisible(true);
}

}  // namespace geo
