#include "shell/form1.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "shell/close_requests.h"
#include "shell/frame_objects.h"
#include "shell/windows.h"
#include "app/logic/app_log.h"
#include "app/logic/first_run_rect.h"
#include "app/logic/settings_file.h"
#include "app/state/app_state.h"
#include "app/windows/form4_options.h"
#include "app/windows/show_msg_wind.h"
#include "display/logic/zoom_step.h"
#include "display/windows/display_objects.h"
#include "geo/logic/view_position.h"
#include "geo/logic/geodesy.h"
#include "geo/windows/form7_city_markers.h"
#include "geo/windows/form9_result_list.h"
#include "geo/windows/geo_reference.h"
#include "geo/windows/measurement_clicks.h"
#include "geo/windows/site_title_picture.h"
#include "app/windows/form5_link_opener.h"
#include "platform/forms/keys.h"
#include "platform/forms/sys_info.h"
#include "platform/forms/units.h"
#include "retrieval/logic/nav_window_question.h"
#include "retrieval/windows/connection_menu.h"
#include "retrieval/windows/frm_msg_wind_nav.h"
#include "retrieval/windows/latest_files_builder.h"
#include "retrieval/windows/refresh_process.h"
#include "retrieval/windows/site_choice.h"
#include "sets/windows/set_commands.h"
#include "display/windows/layer_panel.h"

namespace shell {

Form1::Form1(Windows& windows)
    : windows_(windows), deferred_(Timer6, app::State().form1.DeferredAction) {
  // Every other window belongs to this one: it stays above it on the desktop.
  setMainWindow(this);
  wireEvents();
  Compose();
}

platform::Result<QImage> Form1::ComposeFrame(Integer n) {
  if (!windows_.form2) return platform::Failure{QStringLiteral("no compositing window")};
  return windows_.form2->ComposeImageLayers(n);
}

// The layer panel's Apply rebuilds the loaded frames in place (all of them or none), and the
// loop's record then carries the layers chosen, so that a later reload keeps them.
void Form1::RebuildLayers() {
  const platform::Result<int> rebuilt = layerPanel_->RebuildLoadedFrames();
  if (rebuilt && rebuilt.value() > 0) sets_->WriteSetRecord();
}

app::Form4* Form1::optionsWindow() { return windows_.form4.get(); }

void Form1::mnuOptionsSett_Click() {
  if (!windows_.form4) {
    app::AppState& st = app::State();
    app::OptionsHooks hooks;
    hooks.RefreshToolTips = [this] {
      frame_->F1ToolT();
      if (geo::Form7* cities = cityMarkers(); cities && cities->isLoaded()) cities->F7ToolT();
      if (windows_.form8 && windows_.form8->isLoaded()) windows_.form8->F8ToolT();
    };
    hooks.ClearClicks = [this] { measurement_->ClearClicks(); };
    hooks.MilesPerDegLat = [](Single lat) {
      return geo::MilesPerDegLat(lat, app::State().settings.LatDegAdjust);
    };
    hooks.MilesPerDegLon = [](Single lat) {
      return geo::MilesPerDegLon(lat, app::State().settings.LonDegAdjust);
    };
    hooks.ReloadAllStampStrips = [this] { display_->LodTimStmpImg(QString(), 0, 1); };
    hooks.PlaceStampRow = [this] { display_->LocTimeStmpImgTxtBox(); };
    hooks.RetitleResultList = [this](const app::ResultListTitles&) {
      if (windows_.form9) windows_.form9->ApplyListTitles();
    };
    windows_.form4 = std::make_unique<app::Form4>(
        app::OptionsMainControls{.window = *this,
                                 .latLonBox = Text7,
                                 .stampBox = Picture2,
                                 .imageArea = Picture3,
                                 .timeMinus = Command30,
                                 .timePlus = Command31},
        app::OptionsState{st.settings, st.form1, st.process, st.geo}, std::move(hooks));
  }
  if (app::Form4* form = optionsWindow()) form->ShowOptions();
}

void Form1::StartRefreshProcess(const QString& host, const QString& siteUrl,
                                const QString& productCode, const QString& siteId) {
  CloseCityMarkersFor(siteId, productCode);
  process_->StartRefreshProcess(host, siteUrl, productCode, siteId);
}

void Form1::DisableEnableTimers(bool Enabl) { process_->DisableEnableTimers(Enabl); }

Form1::~Form1() {
  closeRouting_.reset();
  StopAllTimers();
  connectionMenu_.reset();
  latestFiles_.reset();
  siteChoice_.reset();
}

app::Form5* Form1::linkOpener() { return windows_.form5.get(); }

// The events Form1 handles itself: the timers' ticks, which reach the subsystem objects through
// their services and stop once the close has begun, and its own menu entries. Every other event
// is wired by the object that handles it, in its Wire().
void Form1::wireEvents() {
  // Timers: no tick runs once the close has begun.
  const auto tick = [](auto handler) {
    return [handler] {
      if (!app::State().form1.Closing) handler();
    };
  };
  Timer1.onTimer = tick([this] { process_->Timer1_Timer(); });
  Timer2.onTimer = tick([this] {
    process_->Timer2_Timer();
    frame_->ClockTick();
  });
  Timer3.onTimer = tick([this] { process_->Timer3_Timer(); });
  Timer4.onTimer = tick([this] { display_->Timer4_Timer(); });
  Timer6.onTimer = tick([this] { frame_->Timer6_Timer(); });
  Timer7.onTimer = tick([this] { process_->Timer7_Timer(); });
  Timer8.onTimer = tick([this] { process_->Timer8_Timer(); });
  Timer9.onTimer = tick([this] { process_->Timer9_Timer(); });

  // The options window and the city markers are windows the shell makes.
  mnuOptionsSett.Click = [this] { mnuOptionsSett_Click(); };
  mnuAddCities.Click = [this] { mnuAddCities_Click(); };
}

void Form1::Form_KeyDown(Integer& KeyCode, Integer Shift) { frame_->Form_KeyDown(KeyCode, Shift); }
void Form1::Form_KeyUp(Integer& KeyCode, Integer Shift) { frame_->Form_KeyUp(KeyCode, Shift); }
void Form1::Form_KeyPress(Integer& KeyAscii) { frame_->Form_KeyPress(KeyAscii); }

void Form1::mousePressEvent(QMouseEvent* event) {
  app::Form1Controls::mousePressEvent(event);
  // Only a press on the window's own surface: one a control passed on is the control's.
  if (childAt(event->position().toPoint())) return;
  frame_->Form_MouseDown(platform::ButtonFromQt(event->button()),
                         platform::ShiftFromQt(event->modifiers()),
                         static_cast<Single>(event->position().x() * platform::TwipsPerPixel),
                         static_cast<Single>(event->position().y() * platform::TwipsPerPixel));
}

void Form1::changeEvent(QEvent* event) {
  app::Form1Controls::changeEvent(event);
  const auto type = event->type();
  if ((type != QEvent::PaletteChange && type != QEvent::ApplicationPaletteChange) || recolouring_ ||
      !isLoaded()) {
    return;
  }
  // Once the new palette has reached every control (it spreads after this event), and once
  // for the several change events of one palette change.
  recolouring_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        frame_->SysInfo1_SysColorsChanged();
        // The recolouring's own palette changes are no new system colours.
        QCoreApplication::removePostedEvents(this, QEvent::PaletteChange);
        recolouring_ = false;
      },
      Qt::QueuedConnection);
}

void Form1::Form_Load() {
  app::AppState& st = app::State();
  app::Settings& s = st.settings;
  app::Form1State& f = st.form1;
  closeAsked_ = closeStarted_ = false;

  WebBrowser1.Navigate(st.paths.StartBlankUrl);
  WebBrowser3.Navigate(st.paths.StartBlankUrl);
  WebBrowser2.Navigate(st.paths.AppCloseUrl);

  if (s.WindowRectSet == 0) {
    // First start: the rectangle from the work area, the latest-files window beside it.
    s.WindowRectSet = 1;
    if (const auto area = platform::WorkArea()) {
      const app::WindowRect work{static_cast<Single>(area->x()), static_cast<Single>(area->y()),
                                 static_cast<Single>(area->width()),
                                 static_cast<Single>(area->height())};
      // Placed by the width it opens with, which its title may make wider than the stored one.
      const Single filesWidth =
          windows_.form8 ? std::max(s.FilesWidth, windows_.form8->Width()) : s.FilesWidth;
      const app::FirstRunRects rects = FirstRunRect(work, filesWidth, s.FilesHeight);
      s.MainLeft = rects.Main.Left;
      s.MainTop = rects.Main.Top;
      s.MainWidth = rects.Main.Width;
      s.MainHeight = rects.Main.Height;
      s.FilesLeft = rects.Files.Left;
      s.FilesTop = rects.Files.Top;
      s.FilesHeight = rects.Files.Height;
      if (windows_.form8) {
        windows_.form8->Move(s.FilesLeft, s.FilesTop, filesWidth, s.FilesHeight);
      }
      // The result list beside the main window, not over it.
      const app::WindowRect list = ListBesideMain(rects.Main, work, s.ListWidth, s.ListHeight);
      s.ListLeft = list.Left;
      s.ListTop = list.Top;
      if (windows_.form9) windows_.form9->Move(s.ListLeft, s.ListTop, s.ListWidth, s.ListHeight);
    } else {
      const QRectF screen = platform::ScreenArea();
      const app::WindowRect rect = app::FirstRunRectFromScreen(
          static_cast<Single>(screen.width() / platform::TwipsPerPixel),
          static_cast<Single>(screen.height() / platform::TwipsPerPixel), platform::TwipsPerPixel,
          platform::TwipsPerPixel);
      s.MainLeft = rect.Left;
      s.MainTop = rect.Top;
      s.MainWidth = rect.Width;
      s.MainHeight = rect.Height;
    }
  }

  f.ImageBaseWidth = 9000;
  f.ImageBaseHeight = 9000;
  for (int n = 1; n <= app::MaxFrames; ++n)
    Image1(n).Move(0, 0, f.ImageBaseWidth, f.ImageBaseHeight);

  ApplySettingsToControls();

  // Skip boxes: one under each tab.
  Check4(1).Move(120, 300, Check4(1).Width(), Check4(1).Height());
  for (int i = 2; i <= app::MaxFrames; ++i) {
    Check4(i).Move(Check4(i - 1).Left() + 390, 300, Check4(i).Width(), Check4(i).Height());
  }

  frame_->ArrangeControlFrames();
  if (const auto area = platform::WorkArea()) {
    // A rectangle stored by another screen, or damaged, must still give a window on this one.
    const app::WindowRect work{static_cast<Single>(area->x()), static_cast<Single>(area->y()),
                               static_cast<Single>(area->width()),
                               static_cast<Single>(area->height())};
    const app::WindowRect bounded =
        BoundStoredRect({s.MainLeft, s.MainTop, s.MainWidth, s.MainHeight}, work);
    s.MainLeft = bounded.Left;
    s.MainTop = bounded.Top;
    s.MainWidth = bounded.Width;
    s.MainHeight = bounded.Height;
  }
  Move(s.MainLeft, s.MainTop, s.MainWidth, s.MainHeight);
}

void Form1::ApplySettingsToControls() {
  app::AppState& st = app::State();
  app::Settings& s = st.settings;
  app::Form1State& f = st.form1;

  Check1.setValue(s.AutoClickTab);
  Check5.setValue(s.FitToImage);
  Text12.setText(display::ZoomText(s.Zoom));
  Text11.setText(QString::number(s.LoopInterval));
  Timer4.setInterval(s.LoopInterval);
  Text4.setText(QString::number(s.RefreshInterval));
  Text2.setText(QString());
  if (s.StatusBarHidden == 1) {
    f.StatusBarShift = 270;
    StatusBar1.setVisible(false);
    mnuStatusBar.setChecked(false);
  } else {
    f.StatusBarShift = 0;
    StatusBar1.setVisible(true);
    mnuStatusBar.setChecked(true);
  }
  Picture2.setVisible(s.StampBoxHidden == 0);
  Command19.setCaption(s.RockMode != 0 ? QStringLiteral("Loop") : QStringLiteral("Rock"));
  mnuNaZoomMarks.setChecked(s.ZoomMarks == 1);
  Text7.setVisible(s.LatLonBoxHidden == 0);
  Text7.setWidth(s.LatLonFormat != 0 ? 2775 : 2445);
  st.paths.CurrSetRecPath = st.paths.UserAppDir + QStringLiteral("/Loop Images/CurrSetRec.sis");
  measurement_->ResetEtaStart();
  for (int i = 0; i <= 6; ++i) Check3(i).setValue(s.LayerOn[static_cast<size_t>(i)]);
  const bool sidePane = s.SidePaneWidth > 1500;
  mnuShowNWSGraphics.setChecked(sidePane);
  Picture12.setVisible(sidePane);

  const Long fore = f.ThemeBackColor == app::ThemedBackColor ? static_cast<Long>(0x80000008)
                                                             : static_cast<Long>(0x80000012);
  for (platform::TextBox* box : {&Text1, &Text3, &Text7}) {
    box->setBackColor(f.ThemeBackColor);
    box->setForeColor(fore);
  }
  for (platform::CommandButton* button : {&Command30, &Command31, &Command60, &Command61}) {
    button->setBackColor(f.ThemeBackColor);
  }
  Check1.setBackColor(f.ThemeBackColor);
  Check1.setForeColor(fore);
}

void Form1::Form_Activate() {
  app::AppState& st = app::State();
  app::Form1State& f = st.form1;
  if (f.FirstActivated) return;
  f.FirstActivated = true;

  StatusBar1.Panels(app::PanelStatus).setPicture(ImageList1.ListImages(1));
  frame_->F1ToolT();
  const Single parked = st.settings.SidePaneWidth + 1800 + Picture3.Width();
  WebBrowser1.setLeft(parked);
  WebBrowser3.setLeft(parked);
  for (int n = 20; n >= 1; --n) {
    st.process.TabUsed[n] = 0;
    Image1(n).Move(0, 0, f.ImageBaseWidth, f.ImageBaseHeight);
  }
  ArrangeControls();
  TabStrip1.setSelectedIndex(1);
  deferred_.Defer(app::DeferredCode::FirstMapLoad);  // the national map page and picture
  measurement_->SetEtaTextCleared();
}

void Form1::ParkBrowsers() {
  const app::AppState& st = app::State();
  process_->ClearNavigationFlags();
  const Single left = Picture3.Left() + Picture4.Left();
  const Single top = Picture3.Top() + Picture4.Top();
  WebBrowser1.Move(left, top, WebBrowser1.Width(), WebBrowser1.Height());
  WebBrowser2.Move(left, top, WebBrowser2.Width(), WebBrowser2.Height());
  WebBrowser1.Navigate(st.paths.StartBlankUrl);
  app::State().process.MapMoved = 0;
  app::State().form1.MapParked = 0;
  WebBrowser2.Navigate(st.paths.AppCloseUrl);
  WebBrowser3.Navigate(st.paths.StartBlankUrl);
}

void Form1::Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {
  app::AppState& st = app::State();
  closeStarted_ = true;
  // Nothing of the program may run from here on: no timer, no message (one that is open closes
  // with the answer that changes nothing), no input.
  st.form1.Closing = true;
  app::DismissMessages();
  if (onClosing) onClosing();
  StopAllTimers();
  setEnabled(false);
  StoreWindowRect();
  // The window goes at once: what the close still does is nothing to look at, and the program
  // ends right after it.
  hide();

  ParkBrowsers();
  // Windows that keep their own settings (the latest-files window's rectangle) write them
  // when they unload, so they unload before the record is written.
  for (platform::Form* form : windows_.UnloadOrder()) form->Unload();
  WriteSettings();
}

void Form1::WriteSettings() {
  app::AppState& st = app::State();
  lastWriteError_.clear();
  if (!st.form1.SettingsWritable || st.startup.IniPath.isEmpty()) {
    lastWriteError_ = QStringLiteral("not written: the settings file was not read at start-up");
    return;
  }
  const platform::Result<> written = app::WriteSettingsFile(
      st.startup.IniPath, st.settings, sets_->CurrSetPath(), sets_->CurrSetFile());
  if (!written) {
    lastWriteError_ = written.error();
    qCWarning(app::lcApp).noquote() << "the settings could not be saved:" << written.error();
    // The close's own report; a close the session asked for waits for nobody.
    if (closeRequest_ != CloseRequest::Session) {
      app::ScopedMessagesShown report;
      app::ShowMsgWind(app::MsgOkay,
                       QStringLiteral("The settings could not be saved.\r\n") + written.error(), 0,
                       nullptr);
    }
  }
}

}  // namespace shell
