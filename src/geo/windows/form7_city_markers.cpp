/*
 * Runs a window where markers with a city name are stamped onto an overlay picture kept per site
 * and product, and where distances on the map can be measured. Picture2 holds the overlay's
 * pixels: DrawCitiesMap composes counties, cities and overlay into the map shown in Picture1 and
 * leaves the overlay file's content in Picture2; AddMarker and DeleteCities change Picture2, save
 * it as a GIF with black transparent and redraw from the files. Form_Load fixes the overlay path
 * before the first activation draws, and every change first checks that site and product still
 * give that path. Mouse handlers get pixels and choose adding, outlining or plotting by activated_
 * and the Shift value.
 */
#include "geo/windows/form7_city_markers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "app/logic/message_flags.h"
#include "app/logic/utilities.h"
#include "app/logic/working_store.h"
#include "app/windows/show_msg_wind.h"
#include "geo/logic/geo_log.h"
#include "platform/forms/control_fonts.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/gif.h"
#include "platform/system/twips.h"

namespace geo {

namespace {

using platform::TwipsPerPixel;
// Black is the see-through colour both of the saved overlay and of the layer blending.
constexpr Long kBlack = 0;
// Read with red in the low byte, so 0x00FFFF is full red and green with no blue.
constexpr Long kSegmentColor = 0x00FFFF;  // yellow
constexpr Long kOutlineColor = 0x00FFFF;

// The hourglass while the window works, back to the default pointer at the end.
class WaitPointer {
 public:
  // The cursor set here is restored by the destructor even on an early return; copying is deleted
  // so each set is restored exactly once.
  WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { QApplication::restoreOverrideCursor(); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;
};

bool WriteWithProgramWriter(const QImage& picture, const QString& path, bool useTrans,
                            Long transColor) {
  // A fresh writer for each call, so nothing carries over between saves.
  platform::GIF writer;  // one writer per save
  return writer.SaveGIF(picture, path, useTrans, transColor);
}

// Loads a picture file onto a black surface and draws it over the map with black see-through.
void DrawLayerOver(platform::PictureSurface& map, platform::PictureSurface& work,
                   const QString& path) {
  // Cleared first, so a layer that fails to load leaves a black surface rather than the previous
  // layer's pixels.
  work.Cls();
  QString error;
  if (!work.LoadPicture(path, &error)) {
    qCWarning(lcGeo).noquote() << "city-marker map: a layer was skipped:" << error;
    return;
  }
  // Black pixels of the layer are skipped, so only its drawn marks cover the map.
  platform::TransparentBlt(map, 0, 0, kOverlayWidth, kOverlayHeight, work, 0, 0, kOverlayWidth,
                           kOverlayHeight, kBlack);
}

}  // namespace

// The outline, the three segments and the square are children of Picture1 so they draw over the
// map; the two menu entries are added to the popup menu.
Form7::Form7(CityMarkersState state, CityMarkersHooks hooks)
    : Label1(*this),
      Text1(*this),
      Command1(*this),
      Label2(*this),
      Command2(*this),
      Label3(*this),
      Text2(*this),
      Label4(*this),
      Text3(*this),
      Picture1(*this),
      Shape1(Picture1),
      Line1(Picture1),
      Line2(Picture1),
      Line3(Picture1),
      Shape2(Picture1),
      mnu2DeleteSel(mnuPop2.Add(QStringLiteral("&Delete Outlined City"))),
      mnu2DeleteAll(mnuPop2.Add(QStringLiteral("&Delete All Added Cities For This Site"))),
      Picture2(kOverlayWidth, kOverlayHeight, kBlack),
      st_(state),
      hooks_(std::move(hooks)) {
  // A default writer is put in so that SaveOverlay can call the hook without checking it.
  if (!hooks_.WriteGif) hooks_.WriteGif = WriteWithProgramWriter;
  setCaption(QStringLiteral("Add Your Own \"Cities\" Image Layer"));
  Layout();
  Wire();
}

Form7::~Form7() = default;

void Form7::Layout() {
  Label1.setCaption(QStringLiteral("City Name"));
  // Positions and sizes of the controls are in twips.
  Label1.Move(60, 105, 900, 225);
  Text1.Move(960, 60, 2700, 315);
  Command1.setCaption(QStringLiteral("Activate To Add A City"));
  Command1.Move(3780, 45, 2160, 345);
  Label2.Move(6030, 105, 225, 225);
  Label2.setBackColor(kLampOff);
  Command2.setCaption(QStringLiteral("Delete Menu"));
  Command2.Move(6360, 45, 1260, 345);

  // Our labels show an ampersand as it is: one, where the designer's caption doubled it.
  Label3.setCaption(QStringLiteral("Distance & Heading"));
  Label3.Move(60, 525, 1620, 225);
  Text2.Move(1680, 480, 1980, 315);
  Text2.setLocked(true);
  Label4.setCaption(QStringLiteral("Coordinates"));
  Label4.Move(3780, 525, 990, 225);
  Text3.Move(4770, 480, 4170, 315);
  Text3.setLocked(true);

  // The map: no border, so that a pointer position in the control is a pixel of the frame.
  Picture1.setBorderStyle(0);
  // The position readout follows the pointer with no button held.
  Picture1.widget()->setMouseTracking(true);
  Picture1.setBackColor(kBlack);
  // Exactly kOverlayWidth by kOverlayHeight pixels, so a map pixel is an overlay pixel.
  Picture1.Move(0, 900, kOverlayWidth * TwipsPerPixel, kOverlayHeight * TwipsPerPixel);

  Shape1.setBorderColor(kOutlineColor);
  Shape1.setBorderStyle(2);
  Shape1.setVisible(false);
  for (platform::Line* line : {&Line1, &Line2, &Line3}) {
    line->setBorderColor(kSegmentColor);
    line->setVisible(false);
  }
  Shape2.setBorderColor(kSegmentColor);
  Shape2.setFillStyle(0);
  Shape2.setFillColor(kSegmentColor);
  Shape2.Move(0, 0, 4 * TwipsPerPixel, 4 * TwipsPerPixel);
  Shape2.setVisible(false);

  // The 900 twips above the map hold the two rows of controls.
  setClientSize(kOverlayWidth * TwipsPerPixel, 900 + kOverlayHeight * TwipsPerPixel);
  setStartUpPosition(2);  // centred on the screen at its first show
}

void Form7::Wire() {
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  mnu2DeleteSel.Click = [this] { mnu2DeleteSel_Click(); };
  mnu2DeleteAll.Click = [this] { mnu2DeleteAll_Click(); };
  Picture1.MouseDown = [this](Integer b, Integer s, Single x, Single y) {
    // The twip position is divided by TwipsPerPixel, so every handler works in pixels.
    Picture1_MouseDown(b, s, x / TwipsPerPixel, y / TwipsPerPixel);
  };
  Picture1.MouseMove = [this](Integer b, Integer s, Single x, Single y) {
    Picture1_MouseMove(b, s, x / TwipsPerPixel, y / TwipsPerPixel);
  };
  Picture1.MouseUp = [this](Integer b, Integer s, Single x, Single y) {
    Picture1_MouseUp(b, s, x / TwipsPerPixel, y / TwipsPerPixel);
  };
}

void Form7::Form_Load() {
  // CitiesOpen stays 1 until the window's query-unload clears it.
  st_.process.CitiesOpen = 1;
  // Fixed before the first activation draws the map; SiteStillCurrent later compares the current
  // path against it.
  overlayFile_ =
      app::CityOverlayFile(st_.paths.UserAppDir, st_.process.SiteId, st_.process.ProductCode);
}

void Form7::Form_Activate() {
  // Only the first activation draws; later ones keep the map and any outline or plot.
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  F7ToolT();
  DrawCitiesMap();
}

void Form7::Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {
  // Cleared on every query-unload; Cancel is left as it is.
  st_.process.CitiesOpen = 0;
}

void Form7::F7ToolT() {
  const bool off = st_.settings.ToolTipsOff != 0;
  // With tips off each control gets an empty tip.
  const auto tip = [off](const char* text) { return off ? QString() : QString::fromUtf8(text); };
  Command1.setToolTipText(
      tip("Click to activate or deactivate your ability to click map and add a city"));
  Label2.setToolTipText(tip("Red = Activated"));
  Text1.setToolTipText(tip("City Name to add at mouse point when activated map is clicked"));
  Text2.setToolTipText(tip("Displays distance and course heading when plotting"));
  Text3.setToolTipText(tip("Lattitude - Longitude Display"));
}

void Form7::DrawCitiesMap() {
  // Built off-screen and shown in one step at the end.
  platform::PictureSurface map(kOverlayWidth, kOverlayHeight, Picture1.BackColor());
  const QString counties = app::WorkingStoreFile(st_.paths, 2, 0);
  // A missing or unreadable counties layer leaves the black background as the base.
  if (app::FileMissing(counties) == 0) {
    QString error;
    if (!map.LoadPicture(counties, &error)) {
      qCWarning(lcGeo).noquote() << "city-marker map: the counties were skipped:" << error;
    }
  }
  Picture2.setBackColor(kBlack);
  const QString cities = app::WorkingStoreFile(st_.paths, 4, 0);
  if (app::FileMissing(cities) == 0) DrawLayerOver(map, Picture2, cities);
  // Picture2 was scratch for the cities layer; clearing it before the overlay leaves it holding
  // exactly the overlay file's pixels, or black without a file, which is what later edits stamp
  // into and save.
  Picture2.Cls();
  if (app::FileMissing(overlayFile_) == 0) DrawLayerOver(map, Picture2, overlayFile_);
  Picture1.setPicture(map.image());
}

void Form7::SetActivated(bool on) {
  activated_ = on;
  Label2.setBackColor(on ? kLampOn : kLampOff);
}

void Form7::RemoveOutline() {
  outlinePresent_ = false;
  outlineStretching_ = false;
  Shape1.setVisible(false);
}

void Form7::Command1_Click() {
  if (activated_) {
    SetActivated(false);
  } else {
    SetActivated(true);
    // Turning adding on drops a pending outline.
    RemoveOutline();
  }
}

// Pops up 360 twips below the button's top, just under its 345-twip height.
void Form7::Command2_Click() { mnuPop2.Popup(this, Command2.Left(), Command2.Top() + 360); }

void Form7::mnu2DeleteSel_Click() {
  // Switched off first so that the next map click does not add a marker.
  SetActivated(false);
  DeleteCities(0);
}

void Form7::mnu2DeleteAll_Click() {
  SetActivated(false);
  DeleteCities(1);
}

WorldGrid Form7::World() const {
  return {st_.geo.WorldTopLat, st_.geo.WorldLeftLon, st_.geo.WorldDegPerPixel};
}

DegAdjust Form7::Adjust() const { return {st_.settings.LatDegAdjust, st_.settings.LonDegAdjust}; }

bool Form7::SiteStillCurrent() {
  // Recomputed from the current site and product; a different path means Picture2 holds another
  // site's overlay.
  const QString now =
      app::CityOverlayFile(st_.paths.UserAppDir, st_.process.SiteId, st_.process.ProductCode);
  if (now == overlayFile_) return true;
  qCWarning(lcGeo).noquote() << "city-marker window closed: the site changed from" << overlayFile_
                             << "to" << now;
  app::ShowMsgWind(app::MsgOkay,
                   QStringLiteral("\r\n\r\n\r\nThe Radar Site Or Product Changed While This "
                                  "Window Was Open.\r\nNothing Was Saved. Open The Window Again "
                                  "To Mark Cities On The New Site."),
                   0, this);
  // On false the window is already closing; callers return at once and leave the overlay alone.
  Unload();
  return false;
}

void Form7::SiteChanged() {
  // Nothing happens for a window not loaded.
  if (isLoaded()) Unload();
}

bool Form7::SaveOverlay() {
  const QString dir = QFileInfo(overlayFile_).absolutePath();
  // A failed folder is only logged: the write is still tried and its failure is what the user
  // sees.
  if (!QDir().mkpath(dir)) {
    qCWarning(lcGeo).noquote() << "the city overlay folder could not be made:" << dir;
  }
  // True only when the writer reports the file written, with black transparent.
  if (hooks_.WriteGif(Picture2.image(), overlayFile_, true, kBlack)) return true;
  qCWarning(lcGeo).noquote() << "the city overlay could not be written:" << overlayFile_;
  app::ShowMsgWind(app::MsgOkay,
                   QStringLiteral("\r\n\r\n\r\nThe City Markers Could Not Be Saved In\r\n") +
                       QDir::toNativeSeparators(overlayFile_) +
                       QStringLiteral("\r\nThe Markers Saved Before Are Kept As They Were."),
                   0, this);
  return false;
}

void Form7::OverlayChanged() {
  // The shared flag records that the overlay file changed; the hook, when set, is called after it.
  st_.process.CitiesChanged = 1;
  if (hooks_.CitiesSaved) hooks_.CitiesSaved();
}

QImage Form7::MarkerPicture(const QString& text) {
  QFont font = platform::MakeFont(QStringLiteral("Arial"), 8.25, true);
  // The pixel size replaces the point size given to MakeFont.
  font.setPixelSize(11);  // 8.25 points at 96 pixels per inch
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(font);
  // At least 1 by 1, so empty text still gives an image.
  const int w = std::max(1, metrics.horizontalAdvance(text));
  const int h = std::max(1, metrics.height());
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 0));
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 255));
  painter.drawText(0, metrics.ascent(), text);
  painter.end();
  // Only pure white and black: the file's palette and the compositor's black key keep them.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (picture.pixel(x, y) != qRgb(0, 0, 0)) picture.setPixel(x, y, qRgb(255, 255, 255));
    }
  }
  return picture;
}

void Form7::AddMarker(Single X, Single Y) {
  // An empty name asks first unless that message is silenced; any answer but yes adds nothing.
  if (Text1.Text().isEmpty() && !app::MessageSilenced(st_.settings, app::MsgAddCity)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgYesNoStop,
        QStringLiteral("\r\n\r\n\r\nDo You Want To Add A City Marker\r\nWith No City Name?"),
        app::MsgAddCity, this);
    if (answer != app::MsgAnswerYes) return;
  }
  WaitPointer wait;
  SetActivated(false);  // one press adds one marker
  // When the site changed the window is already unloaded and nothing is stamped or saved.
  if (!SiteStillCurrent()) return;
  // Nothing runs between drawing the text and saving: no event is dispatched in here.
  StampMarker(Picture2.image(), MarkerPicture(QStringLiteral("+") + Text1.Text()),
              MarkerOrigin(X, Y));
  const bool saved = SaveOverlay();
  if (saved) OverlayChanged();
  // Redrawing reloads Picture2 from the file, so a marker that failed to save leaves both the map
  // and Picture2.
  DrawCitiesMap();  // the map shows what the file holds
}

void Form7::DeleteCities(Integer DeleteAll) {
  // DeleteAll 0 erases the outlined area, 1 the whole file; the outline's visibility tells whether
  // one was drawn.
  if (DeleteAll == 0 && !Shape1.Visible()) {
    app::ShowMsgWind(
        app::MsgOkay,
        QStringLiteral("\r\nNo City Was Outlined To Delete.\r\n\r\nWith the map -deactivated-, "
                       "Click on the map,\r\nand hold the left mouse button down, and\r\nmove "
                       "your mouse to draw an outline around\r\nthe city to delete."),
        0, this);
    return;
  }
  if (!app::MessageSilenced(st_.settings, app::MsgDeleteCity)) {
    const QString question = DeleteAll == 1
                                 ? QStringLiteral("Do You Want To Delete All Added Cities?")
                                 : QStringLiteral("Do You Want To Delete The Outlined City?");
    if (app::ShowMsgWind(app::MsgYesNoStop, QStringLiteral("\r\n\r\n\r\n") + question,
                         app::MsgDeleteCity, this) != app::MsgAnswerYes) {
      return;
    }
  }
  if (!SiteStillCurrent()) return;
  if (DeleteAll == 1) {
    RemoveOutline();
    // No file means nothing to delete and no change to report.
    if (QFileInfo::exists(overlayFile_)) {
      if (QFile::remove(overlayFile_)) {
        OverlayChanged();
      } else {
        qCWarning(lcGeo).noquote() << "the city overlay could not be deleted:" << overlayFile_;
        app::ShowMsgWind(app::MsgOkay,
                         QStringLiteral("\r\n\r\n\r\nThe City Markers Could Not Be Deleted:\r\n") +
                             QDir::toNativeSeparators(overlayFile_),
                         0, this);
      }
    }
  } else {
    WaitPointer wait;
    // OutlinePixels turns the outline into the pixel area erased in Picture2.
    EraseArea(Picture2.image(), OutlinePixels(outline_));
    // The outline stays when saving fails so the user can try again; the redraw below restores
    // Picture2 from the file.
    if (SaveOverlay()) {
      RemoveOutline();
      OverlayChanged();
    }
  }
  DrawCitiesMap();
}

void Form7::ClearPlot() {
  for (platform::Line* line : {&Line1, &Line2, &Line3}) line->setVisible(false);
  Shape2.setVisible(false);
  Text2.setText(QString());
  Text3.setText(QString());
  // Both plot flags are reset so the next left click starts a new measurement.
  plotStarted_ = false;
  plotShowing_ = 0;
  plotStartLat_ = 0;
  plotStartLon_ = 0;
}

void Form7::Picture1_MouseDown(Integer Button, Integer Shift, Single X, Single Y) {
  // Set while a marker is added: AddMarker can show message windows, and a press arriving
  // meanwhile is ignored.
  if (editing_) return;
  if (activated_) {
    editing_ = true;
    AddMarker(X, Y);
    editing_ = false;
    return;
  }
  // With Shift 2 a press removes a present outline, or else starts a zero-size one at the press.
  if (Shift == 2) {
    if (outlinePresent_) {
      RemoveOutline();
    } else {
      outlinePresent_ = true;
      outlineStretching_ = true;
      outlineStartX_ = X;
      outlineStartY_ = Y;
      outline_ = {X, Y, 0, 0};
      Shape1.Move(X * TwipsPerPixel, Y * TwipsPerPixel, 0, 0);
      Shape1.setVisible(true);
    }
    return;
  }
  // Any button but 1 clears the plot.
  if (Button != 1) {
    ClearPlot();
    return;
  }
  // The first left click only records the start, in pixels and as latitude and longitude.
  if (!plotStarted_) {
    plotStartX_ = X;
    plotStartY_ = Y;
    plotStartLat_ = PixelLat(World(), Y);
    plotStartLon_ = PixelLon(World(), X);
    plotStarted_ = true;
    plotShowing_ = 1;
    return;
  }
  Text2.setText(QString());
  plotStarted_ = false;
  plotShowing_ = 0;
  const Single sx = plotStartX_ * TwipsPerPixel;
  const Single sy = plotStartY_ * TwipsPerPixel;
  // Segments fill in order, up to three; with all three shown a further click draws nothing but
  // still ends the measurement.
  if (!Line1.Visible()) {
    // The first segment ends at (X - 2, Y - 2), the corner of the 4-pixel square centred on the
    // clicked point.
    Line1.setEnds(sx, sy, (X - 2) * TwipsPerPixel, (Y - 2) * TwipsPerPixel);
    Line1.setVisible(true);
    Shape2.Move((X - 2) * TwipsPerPixel, (Y - 2) * TwipsPerPixel, 4 * TwipsPerPixel,
                4 * TwipsPerPixel);
    Shape2.setVisible(true);
  } else if (!Line2.Visible()) {
    Line2.setEnds(sx, sy, X * TwipsPerPixel, Y * TwipsPerPixel);
    Line2.setVisible(true);
  } else if (!Line3.Visible()) {
    Line3.setEnds(sx, sy, X * TwipsPerPixel, Y * TwipsPerPixel);
    Line3.setVisible(true);
  }
}

void Form7::Picture1_MouseMove(Integer /*Button*/, Integer /*Shift*/, Single X, Single Y) {
  const WorldGrid world = World();
  // Distance and heading follow the pointer only while a measurement is started and adding is off.
  if (!activated_ && plotShowing_ > 0) {
    double exact = 0;
    const Integer heading =
        CityDistanceHeading(world, Adjust(), plotStartX_, plotStartY_, X, Y, exact);
    Single north = 0;
    Single west = 0;
    const Single miles = GeoDistance(plotStartLat_, plotStartLon_, PixelLat(world, Y),
                                     PixelLon(world, X), north, west, Adjust());
    // A heading outside 0 to 359 is shown as 0; without a DirectNSEW hook the compass text is
    // empty.
    const Integer shown = heading < 0 || heading > 359 ? 0 : heading;
    const QString compass = hooks_.DirectNSEW ? hooks_.DirectNSEW(shown) : QString();
    Text2.setText(
        CityReadoutText(miles, st_.settings.UnitFactor, st_.settings.UnitAbbrev, shown, compass));
  }
  // Between a press with Shift 2 and the release the outline follows the pointer.
  if (outlineStretching_) {
    outline_ = OutlineBetween(outlineStartX_, outlineStartY_, X, Y);
    Shape1.Move(outline_.Left * TwipsPerPixel, outline_.Top * TwipsPerPixel,
                outline_.Width * TwipsPerPixel, outline_.Height * TwipsPerPixel);
  }
  // Coordinates are shown on every move, plotting or not.
  Text3.setText(FormatLatLon(PixelLat(world, Y), PixelLon(world, X), st_.settings.LatLonFormat));
}

void Form7::Picture1_MouseUp(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {
  // Ends the stretch; the outline itself stays until removed.
  outlineStretching_ = false;
}

bool CitiesMayOpen(const app::ProcessState& process, platform::Form* owner) {
  int loaded = 0;
  // Tabs are indexed 1 through MaxFrames; a value of 1 marks a loaded one.
  for (int n = 1; n <= app::MaxFrames; ++n) {
    if (process.TabUsed[n] == 1) ++loaded;
  }
  // True as soon as one frame is loaded; otherwise the user is told why and nothing opens.
  if (loaded > 0) return true;
  app::ShowMsgWind(app::MsgOkay,
                   QStringLiteral("\r\n\r\nYou Can Add Cities To Any Specific Radar Site\r\nMap "
                                  "But First You Must Navigate To The Site\r\nSo Its Images Are "
                                  "Loaded In Cumulor."),
                   0, owner);
  return false;
}

}  // namespace geo
