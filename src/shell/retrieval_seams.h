/*
 * Maps Form1Controls members onto the controls structs of the refresh process, the site choice and
 * the connection menu, in one header so the shell and the tests build them alike. Several widgets,
 * such as Text4, Text5, StatusBar1, WebBrowser2 and mnuAutoConnect, go into more than one struct,
 * so those objects act on the same controls. Designated initializers must follow the order the
 * fields are declared in, or the code does not compile.
 */
#pragma once
// The retrieval objects' shares of Form1's controls, built here for the shell and for the tests
// that drive those objects on a bare Form1Controls.
#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "retrieval/windows/connection_menu.h"
#include "retrieval/windows/refresh_process.h"
#include "retrieval/windows/site_choice.h"

namespace shell {

// The widest share: the process drives the buttons, boxes, tabs, browsers and the timers Timer1 to
// Timer4 and Timer7 to Timer9.
inline retrieval::ProcessControls ProcessControlsOf(app::Form1Controls& f) {
  return {.form1 = f,
          .shutDownRestart = f.Command7,
          .pauseResume = f.Command9,
          .intervalDown = f.Command20,
          .intervalUp = f.Command21,
          .popUpMenu = f.Command3,
          .previousFrame = f.Command60,
          .nextFrame = f.Command61,
          .interval = f.Text4,
          .countDown = f.Text2,
          .statusNote = f.Text5,
          .autoClickTab = f.Check1,
          .skipBoxes = f.Check4,
          .tabImages = f.Image1,
          .stamps = f.Picture8,
          .tabs = f.TabStrip1,
          .mainPane = f.Picture3,
          .mapPicture = f.nImage4,
          .layersApply = f.Label8,
          .statusBar = f.StatusBar1,
          .progressBar = f.ProgressBar1,
          .modePictures = f.ImageList1,
          .stageBrowser = f.WebBrowser1,
          .mapBrowser = f.WebBrowser2,
          .dirPageBrowser = f.WebBrowser3,
          .refreshTrigger = f.Timer1,
          .oneSecond = f.Timer2,
          .downloadStep = f.Timer3,
          .loop = f.Timer4,
          .dialWatchdog = f.Timer7,
          .redial = f.Timer8,
          .backFill = f.Timer9,
          .refreshNow = f.mnuRefresh,
          .replaceLast = f.mnuReplace,
          .autoConnect = f.mnuAutoConnect};
}

// The site choice gets the panes and the variant panel with its notes, options and close label.
inline retrieval::SiteChoiceControls SiteChoiceControlsOf(app::Form1Controls& f) {
  return {.form1 = f,
          .mapButton = f.Command1,
          .interval = f.Text4,
          .statusNote = f.Text5,
          .miscGroup = f.Frame4,
          .mainPane = f.Picture3,
          .viewport = f.Picture4,
          .sidePane = f.Picture12,
          .mapPicture = f.nImage4,
          .variantPanel = f.Picture13,
          .variantNotes = f.Label11,
          .variantPages = f.Option1,
          .variantClose = f.Label13,
          .statusBar = f.StatusBar1,
          .progressBar = f.ProgressBar1,
          .mapBrowser = f.WebBrowser2};
}

// Here the form comes last, as owner; in the other two structs it is the first field.
inline retrieval::ConnectionMenuControls ConnectionMenuControlsOf(app::Form1Controls& f) {
  return {.inetConnect = f.mnuInetConnect,
          .autoConnect = f.mnuAutoConnect,
          .offline = f.mnuOffline,
          .internetOptions = f.mnuIEnetOptions,
          .popup = f.mnuPop1,
          .statusBar = f.StatusBar1,
          .modePictures = f.ImageList1,
          .pause = f.Command9,
          .owner = f};
}

}  // namespace shell
