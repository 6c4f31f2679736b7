#pragma once
// The city-marker window Form7: the map of the current radar site (the counties and cities of
// the working image store with the user's own city overlay over them), where the user adds
// named markers by clicking, deletes an outlined area or all markers of the site and range,
// measures distance and heading between two points and reads the pointer's position. Modeless;
// one instance at a time, made fresh by each opening after a close.
//
// The window is tied to the overlay file of the site and range it was opened for: it never
// writes another file. When the site or product changes while it is open it closes (the shell
// tells it, and a change it finds itself at a save closes it too, with nothing written).
//
// Saving writes the whole overlay through a temporary file that replaces the old one only when
// complete; a failed save says so and keeps the old file. After every change on disk the
// CitiesSaved hook has the loop's frames composed again, so they show the markers.
#include <QImage>
#include <QString>

#include <functional>

#include "app/state/geo_state.h"
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "geo/logic/city_markers.h"
#include "geo/logic/site_title.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/graphics/picture_surface.h"

namespace geo {

// The shared state the window reads and writes.
struct CityMarkersState {
  const app::Paths& paths;     // UserAppDir: the working store and "OpCities"
  app::ProcessState& process;  // SiteId, ProductCode, TabUsed; CitiesChanged, CitiesOpen
  const app::GeoState& geo;    // world values of the site's images
  app::Settings& settings;     // units, position format, tooltips, MsgStopFlags
};

struct CityMarkersHooks {
  // The eight-point compass name of a heading (the main window's DirectNSEW).
  std::function<QString(Integer Crse)> DirectNSEW;
  // The overlay on disk changed: compose the loop's frames again.
  std::function<void()> CitiesSaved;
  // Writes the overlay; the program's GIF writer when empty (tests put a failing one in).
  GifWriter WriteGif;
};

// The map's activation lamp colours (&H00BBGGRR).
inline constexpr Long kLampOn = 0x0000FF;   // red
inline constexpr Long kLampOff = 0x404040;  // dark grey

class Form7 : public platform::Form {
  Q_OBJECT

 public:
  Form7(CityMarkersState state, CityMarkersHooks hooks);
  ~Form7() override;

  // Controls.
  platform::Label Label1;            // "City Name"
  platform::TextBox Text1;           // the city name to add
  platform::CommandButton Command1;  // "Activate To Add A City"
  platform::Label Label2;            // activation lamp
  platform::CommandButton Command2;  // "Delete Menu"
  platform::Label Label3;            // "Distance & Heading"
  platform::TextBox Text2;           // distance and heading readout
  platform::Label Label4;            // "Coordinates"
  platform::TextBox Text3;           // the pointer's latitude and longitude
  platform::PictureBox Picture1;     // the map, 600 x 550 pixels
  platform::Shape Shape1;            // the delete outline
  platform::Line Line1;              // measured segments
  platform::Line Line2;
  platform::Line Line3;
  platform::Shape Shape2;  // end of the first segment
  platform::PopupMenu mnuPop2;
  platform::MenuItem& mnu2DeleteSel;
  platform::MenuItem& mnu2DeleteAll;
  // The overlay while it is edited (never shown).
  platform::PictureSurface Picture2;

  // Sets or clears the tooltips by ToolTipsOff.
  void F7ToolT();
  // Redraws the map from the working store's counties and cities and the overlay on disk, and
  // reloads the overlay for editing.
  void DrawCitiesMap();
  // 1 = delete all markers of the site and range; 0 = blank the outlined area.
  void DeleteCities(Integer DeleteAll);
  // The site or product changed: the window closes, writing nothing.
  void SiteChanged();

  // Handlers (X, Y in pixels of Picture1).
  void Command1_Click();
  void Command2_Click();
  void mnu2DeleteSel_Click();
  void mnu2DeleteAll_Click();
  void Picture1_MouseDown(Integer Button, Integer Shift, Single X, Single Y);
  void Picture1_MouseMove(Integer Button, Integer Shift, Single X, Single Y);
  void Picture1_MouseUp(Integer Button, Integer Shift, Single X, Single Y);

  // The overlay file the window edits (fixed when it loads).
  const QString& CityOverlayFile() const { return overlayFile_; }
  bool Activated() const { return activated_; }
  bool OutlinePresent() const { return outlinePresent_; }
  // The marker picture of a text: white on black, "Arial" 8.25 points bold, unsmoothed.
  static QImage MarkerPicture(const QString& text);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  void Layout();
  void Wire();
  void SetActivated(bool on);
  void RemoveOutline();
  void AddMarker(Single X, Single Y);
  // Writes Picture2 as the overlay; false (and the user told, the old file kept) on failure.
  bool SaveOverlay();
  void OverlayChanged();
  // False, with the window closing, when the site or range is no longer the one it opened for.
  bool SiteStillCurrent();
  WorldGrid World() const;
  DegAdjust Adjust() const;
  void ClearPlot();

  CityMarkersState st_;
  CityMarkersHooks hooks_;
  QString overlayFile_;
  bool firstActivationDone_ = false;
  bool activated_ = false;
  bool outlinePresent_ = false;
  bool outlineStretching_ = false;
  Single outlineStartX_ = 0, outlineStartY_ = 0;
  OutlineBox outline_;  // Shape1's box in pixels
  bool plotStarted_ = false;
  Integer plotShowing_ = 0;
  Single plotStartX_ = 0, plotStartY_ = 0;
  Single plotStartLat_ = 0, plotStartLon_ = 0;
  bool editing_ = false;  // an add or delete runs: a second one waits for it to end
};

// The menu command mnuAddCities: true when the window may open (frames are loaded); else tells
// the user why not (over `owner`) and answers false.
bool CitiesMayOpen(const app::ProcessState& process, platform::Form* owner);

}  // namespace geo
