#pragma once
// The main window's controls, declared and placed once at their design places (twips). Form1
// derives from this class and wires the controls' events; the subsystems' objects hold a
// reference to it. Members are made in the order they are declared, which is also their
// stacking order in each container (later ones lie on top).
#include <QString>

#include "platform/web/browser_control.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/menu.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/timing/timer.h"

namespace app {

// Panels of StatusBar1.
inline constexpr int PanelStatus = 1;    // refresh-mode picture and browser messages
inline constexpr int PanelProgress = 2;  // "1" or "2": the browser the progress bar follows
inline constexpr int PanelClock = 4;
inline constexpr int PanelGraphics = 5;  // a click shows or hides the side pane

class Form1Controls : public platform::Form {
  Q_OBJECT

 public:
  Form1Controls();
  ~Form1Controls() override;

  // Control panel along the top.
  platform::PictureBox Picture1;
  platform::CommandButton Command3;                // pop-up menu
  platform::Label Label3;                          // "Fit"
  platform::CheckBox Check5;                       // fit the window to the image
  platform::ControlArray<platform::Frame> Frame1;  // 1 refresh, 2 zoom, 3 loop controls
  // Refresh controls.
  platform::CommandButton Command7;   // Shut-Down / Restart
  platform::CommandButton Command9;   // Pause / Resume
  platform::CommandButton Command20;  // interval down
  platform::TextBox Text4;            // refresh interval (min.)
  platform::CommandButton Command21;  // interval up
  platform::TextBox Text2;            // count-down
  // Zoom controls.
  platform::PictureBox Picture18;
  platform::CommandButton Command50;  // zoom out
  platform::CommandButton Command51;  // zoom in
  platform::TextBox Text12;           // zoom factor
  // Loop controls.
  platform::CommandButton Command18;  // Run / Stop
  platform::CommandButton Command19;  // Rock / Loop
  platform::CommandButton Command40;  // loop delay down
  platform::TextBox Text11;           // loop delay (ms)
  platform::CommandButton Command41;  // loop delay up
  // "Misc." group and the note box.
  platform::Frame Frame4;
  platform::PictureBox Picture15;
  platform::CommandButton Command2;  // Layers
  platform::CommandButton Command4;  // Legend
  platform::CommandButton Command5;  // Files
  platform::CommandButton Command1;  // Map
  platform::Frame Frame6;
  platform::TextBox Text5;            // status note ("Loading")
  platform::CommandButton Command13;  // collapse bar

  // Main pane: tabs, skip boxes, stamp row, viewport.
  platform::PictureBox Picture3;
  platform::TabStrip TabStrip1;
  platform::ControlArray<platform::CheckBox> Check4;      // skip boxes 1..20
  platform::Label Label1;                                 // number of the selected tab
  platform::PictureBox Picture2;                          // date-time strip box
  platform::ControlArray<platform::PictureBox> Picture8;  // strips 1..20
  platform::CommandButton Command30;                      // time "-"
  platform::CommandButton Command31;                      // time "+"
  platform::CommandButton Command60;                      // previous frame
  platform::CommandButton Command61;                      // next frame
  platform::CheckBox Check1;                              // "click": auto-click tab
  platform::TextBox Text7;                                // latitude - longitude
  platform::TextBox Text1;                                // distance, speed, ETA
  platform::TextBox Text3;                                // image date-time stamp
  platform::PictureBox Picture4;                          // image viewport
  platform::ControlArray<platform::Image> Image1;         // tab images 1..20
  platform::ControlArray<platform::Image> Image2;         // click markers 1..3, 4 Ctrl start
  platform::Line Line1;                                   // measuring line
  platform::Line Line2;                                   // Ctrl measurement line
  platform::HScrollBar HScroll1;
  platform::VScrollBar VScroll1;
  platform::PictureBox Picture5;  // corner square between the bars

  // Side pane of weather-service graphics.
  platform::PictureBox Picture12;
  platform::ControlArray<platform::Image> nImage1;  // 0 graphic, 1 NOAA, 2 NWS
  platform::Image nImage2;
  platform::Image nImage3;
  platform::Image nImage4;  // national map picture

  platform::StatusBar StatusBar1;
  platform::ProgressBar ProgressBar1;

  // Browsers: WebBrowser2 shows the national map over the viewport (its page view goes on
  // with setPageView); 1 and 3 work out of sight and are never rendered.
  platform::BrowserControl WebBrowser1;
  platform::BrowserControl WebBrowser2;
  platform::BrowserControl WebBrowser3;

  // Floating panels.
  platform::PictureBox Picture9;                           // legend panel
  platform::Label Label6;                                  // "Legend"
  platform::Label Label5;                                  // "X"
  platform::ControlArray<platform::Image> Image4;          // built-in legends 0..4
  platform::PictureBox Picture10;                          // layer panel
  platform::Label Label7;                                  // "Image Layers"
  platform::Label Label4;                                  // "X"
  platform::ControlArray<platform::CheckBox> Check3;       // layers 0..6
  platform::ControlArray<platform::Label> Label10;         // layer names 0..6
  platform::ControlArray<platform::TextBox> Text6;         // stacking places 0..6
  platform::ControlArray<platform::Label> Label12;         // 0 "Color >", 1 swatch
  platform::Label Label8;                                  // "Apply"
  platform::Label Label9;                                  // "Cancel"
  platform::PictureBox Picture13;                          // alternate selector panel
  platform::ControlArray<platform::Label> Label11;         // 0 title, 1..5 notes and roots
  platform::ControlArray<platform::OptionButton> Option1;  // map pages 0..2
  platform::Label Label13;                                 // "X"

  // Work surfaces out of sight.
  platform::PictureBox Picture11;  // legend sampling, 600 x 550 pixels
  platform::PictureBox Picture7;   // legend loading

  // Timers (designed off).
  platform::Timer Timer1;  // refresh trigger
  platform::Timer Timer2;  // one second, on from the start
  platform::Timer Timer3;  // download step
  platform::Timer Timer4;  // loop
  platform::Timer Timer6;  // deferred actions
  platform::Timer Timer7;
  platform::Timer Timer8;
  platform::Timer Timer9;  // back-fill

  platform::ImageList ImageList1;  // refresh-mode pictures 1..4

  // The pop-up menu behind Command3.
  platform::PopupMenu mnuPop1;
  platform::MenuItem& mnuReOpenCurrSet;
  platform::MenuItem& mnuSep096;
  platform::MenuItem& mnuOpenSetWind;
  platform::MenuItem& mnuSave;
  platform::MenuItem& mnuSep097;
  platform::MenuItem& mnuOpenSet;
  platform::MenuItem& mnuSaveSet;
  platform::MenuItem& mnuDeleteSet;
  platform::MenuItem& mnuSep098;
  platform::MenuItem& mnuRefresh;
  platform::MenuItem& mnuReplace;
  platform::MenuItem& mnuSep099;
  platform::MenuItem& mnuDelete;
  platform::MenuItem& mnuReset;
  platform::MenuItem& mnuSep100;
  platform::MenuItem& mnuChekAll;
  platform::MenuItem& mnuUnChekAll;
  platform::MenuItem& mnuSep101;
  platform::MenuItem& mnuOptionsSett;
  platform::MenuItem& mnuIEnetOptions;
  platform::MenuItem& mnuAddCities;
  platform::MenuItem& mnuSep103;
  platform::MenuItem& mnuStatusBar;
  platform::MenuItem& mnuShowNWSGraphics;
  platform::MenuItem& mnuNaZoomMarks;
  platform::MenuItem& mnuSep104;
  platform::MenuItem& mnuHelp;
  platform::MenuItem& mnuHelpUpdates;
  platform::MenuItem& mnuSep105;
  platform::MenuItem& mnuInetConnect;
  platform::MenuItem& mnuAutoConnect;
  platform::MenuItem& mnuSep106;
  platform::MenuItem& mnuOffline;
  platform::MenuItem& mnuClosWind;

  // Every timer of the window, for the close, which stops them all first.
  void StopAllTimers();

 private:
  void place();
};

}  // namespace app
