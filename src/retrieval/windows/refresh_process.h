#pragma once
// The auto-refresh process on Form1's controls: the start, the stage driver (WebBrowser1's
// events), the download step (Timer3) and the shift of a full loop, the refresh cycle (Timer2,
// Timer1, RefreshNow), the dial-up watchdog timers (Timer7, Timer8) and the process controls
// (Command7, Command9, Command20/21, mnuRefresh, mnuReplace, DisableEnableTimers). The parts it
// runs have classes of their own: the overlay pass (overlay_pass.h), the image pass
// (image_pass.h), the back-fill on Timer9 (back_fill.h), the dial-up (dial_up.h).
//
// Its code, by topic: refresh_process.cpp (the start, the stage driver, the browsers' events),
// download_pass.cpp (Timer3, the shift), refresh_cycle_driver.cpp (the refresh cycle),
// process_controls.cpp (the buttons, the menu entries and the held timers).
//
// Single-threaded: every step runs in a timer tick or a browser event and hands over by
// switching a one-shot timer on or by navigating WebBrowser1. Guards the Parts leave out:
//   - one refresh and one download pass at a time: a refresh asked for while one runs, or while
//     a pass or back-fill is under way, is put off (the count-down) or dropped (the controls);
//   - a shut-down or a new start ends every step in flight (generation count): a step that was
//     waiting finds the process changed and stops;
//   - DisableEnableTimers nests and also holds Timer9 and the stage driver;
//   - every step of a start (world file, overlay page and pass, directory page, Ref3img page,
//     first image pass) has a watchdog on the program's clock: a step whose event never comes
//     ends in its failure message and the shut-down instead of leaving the start at
//     "Navigating" for good.
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "app/form1_controls/display_services.h"
#include "app/state/app_state.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/system/result.h"
#include "platform/system/types.h"
#include "platform/timing/hold_repeat.h"
#include "platform/timing/timer.h"
#include "platform/web/browser_control.h"
#include "retrieval/windows/back_fill.h"
#include "retrieval/windows/dial_up.h"
#include "retrieval/windows/image_pass.h"
#include "retrieval/windows/overlay_pass.h"
#include "retrieval/windows/pass_files.h"
#include "retrieval/windows/status_panel_note.h"

namespace retrieval {

class DirPageDocument;

// The main window's controls the process uses.
struct ProcessControls {
  platform::Form& form1;                                  // Form1: caption, message owner
  platform::CommandButton& shutDownRestart;               // Command7
  platform::CommandButton& pauseResume;                   // Command9
  platform::CommandButton& intervalDown;                  // Command20
  platform::CommandButton& intervalUp;                    // Command21
  platform::CommandButton& popUpMenu;                     // Command3
  platform::CommandButton& previousFrame;                 // Command60
  platform::CommandButton& nextFrame;                     // Command61
  platform::TextBox& interval;                            // Text4
  platform::TextBox& countDown;                           // Text2
  platform::TextBox& statusNote;                          // Text5
  platform::CheckBox& autoClickTab;                       // Check1
  platform::ControlArray<platform::CheckBox>& skipBoxes;  // Check4
  platform::ControlArray<platform::Image>& tabImages;     // Image1
  platform::ControlArray<platform::PictureBox>& stamps;   // Picture8
  platform::TabStrip& tabs;                               // TabStrip1
  platform::PictureBox& mainPane;                         // Picture3
  platform::Image& mapPicture;                            // nImage4
  platform::Label& layersApply;                           // Label8
  platform::StatusBar& statusBar;                         // StatusBar1
  platform::ProgressBar& progressBar;                     // ProgressBar1
  platform::ImageList& modePictures;                      // ImageList1
  platform::BrowserControl& stageBrowser;                 // WebBrowser1
  platform::BrowserControl& mapBrowser;                   // WebBrowser2
  platform::BrowserControl& dirPageBrowser;               // WebBrowser3
  platform::Timer& refreshTrigger;                        // Timer1
  platform::Timer& oneSecond;                             // Timer2
  platform::Timer& downloadStep;                          // Timer3
  platform::Timer& loop;                                  // Timer4
  platform::Timer& dialWatchdog;                          // Timer7
  platform::Timer& redial;                                // Timer8
  platform::Timer& backFill;                              // Timer9
  platform::MenuItem& refreshNow;                         // mnuRefresh
  platform::MenuItem& replaceLast;                        // mnuReplace
  platform::MenuItem& autoConnect;                        // mnuAutoConnect
};

// The shared state the process reads and writes.
struct ProcessStateParts {
  app::ProcessState& process;
  app::Settings& settings;  // the interval buttons set RefreshInterval; a start forgets the set
  const app::Paths& paths;
  app::Form1State& form1;        // Closing; the map's place and the image size are written
  app::SetsState& sets;          // a start forgets the set shown
  const app::MessageState& msg;  // a pass cut short waits while a message is open
};

inline ProcessStateParts ProcessStatePartsOf(app::AppState& st) {
  return {st.process, st.settings, st.paths, st.form1, st.sets, st.msg};
}

// What the process needs outside its subsystem; Form1 fills these in. Unset hooks do nothing
// (ShowRestartWindow then answers OK, ComposeImageLayers fails).
struct ProcessHooks {
  std::function<app::DisplayServices&()> Display;
  // Computes the world, crop and view values of the site and sizes the compositing surface.
  std::function<void(Integer NoWorldFile)> ComposeLatScales;
  // Composes frame n and answers its picture, or why not (a layer file that does not decode).
  std::function<platform::Result<QImage>(Integer n)> ComposeImageLayers;
  std::function<void()> WriteSetRecord;
  std::function<void()> ClearClicks;
  // Text7 and CenterLat from the centre of frame 1 (ImgWidth, ImgHeight are set).
  std::function<void()> ShowCenterReadout;
  // The next skip-box click raised by code only clears the mute.
  std::function<void()> MuteSkipClick;
  // The navigate window in restart mode, modal; answers Okay or Cancel.
  std::function<app::NavWindowMode()> ShowRestartWindow;
  // The national-map button pressed by program.
  std::function<void()> PressMapButton;
  // The map was moved out of the image area by the process: the side pane's picture follows.
  std::function<void()> MapMovedAside;
  // The latest-files window cleared for a new site, and rebuilt from a directory page.
  std::function<void()> ClearLatestFiles;
  std::function<void(DirPageDocument&)> BuildLatestFiles;
  // Every completed load of the directory page in WebBrowser3 rebuilds the list from it.
  std::function<void()> RebuildLatestFiles;
  // The options window: open?, hide, show again.
  std::function<bool()> OptionsOpen;
  std::function<void(bool visible)> ShowOptionsWindow;
  // Fetches one file of a pass, of at most `most` bytes: the shell gives the platform's
  // URLDownloadToFileA, tests and benchmarks count or fail downloads here. Unset, every download
  // fails.
  std::function<Long(const QString& url, const QString& path, qint64 most)> Download;
};

// The latest image time a directory page may offer at the program's clock (LatestStampAllowed).
std::optional<Date> LatestImageTimeTaken();

class RefreshProcess {
 public:
  RefreshProcess(ProcessControls ui, ProcessStateParts state, ProcessHooks hooks);
  ~RefreshProcess();

  // Hooks the events of WebBrowser1/3, Command7, Command9, Command20/21, mnuRefresh and
  // mnuReplace; the destructor unhooks them. WebBrowser2 is the map's: its loads come here
  // through the map's hooks (SiteChoiceHooks).
  void Wire();

  // The longest a step of a start may wait for its event, on the program's clock: above the
  // browsers' own time-out, so that their error comes first where there is one.
  static constexpr Long StartStepLimitMs = 90000;

  // The main window's timers and its close.
  void ClearNavigationFlags();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer7_Timer();
  void Timer8_Timer();
  void Timer9_Timer() { backFill_.Timer9_Timer(); }

  // Start of a process for a site and product; host is the server root ("http://h:p/").
  void StartRefreshProcess(const QString& host, const QString& siteUrl, const QString& productCode,
                           const QString& siteId);

  // WebBrowser1: the stage driver and its other events.
  void WebBrowser1_DocumentComplete(const QString& URL);
  void WebBrowser1_NavigateError(const QString& URL, Long StatusCode);
  void WebBrowser1_ProgressChange(Long Progress, Long ProgressMax);
  void WebBrowser1_StatusTextChange(const QString& Text);
  // WebBrowser2 (handed on by the map): the world file of a start loaded, or failed.
  void WebBrowser2_DocumentComplete(const QString& URL);
  void WebBrowser2_NavigateError(const QString& URL, Long StatusCode);
  // WebBrowser3: the directory page of a refresh.
  void WebBrowser3_DocumentComplete(const QString& URL);
  void WebBrowser3_NavigateError(const QString& URL, Long StatusCode);

  // Drops frame 1 of a full loop and moves the others down; the pass writes the loop's record
  // afterwards. Fails when the loop was not full or the directories could not be renamed; then
  // nothing changed.
  platform::Result<> ShiftLoopImages();

  enum class Refresh { Dropped, Failed, NoNewImage, HandedOver };
  // One refresh of the newest image(s); ToFetch (and FillInPending) set by the caller.
  Refresh RefreshNow();
  // True while a refresh, a download pass, a back-fill or the start chain is under way.
  bool Busy() const;
  // The user gives up the downloads of the pass under way (Esc while one has stalled): the
  // pass fetches nothing more and goes on as with files the server did not give.
  void GiveUpDownloads() { givenUp_ = true; }

  // Process controls.
  void Command7_Click();
  void Command9_Click();
  void mnuRefresh_Click();
  void mnuReplace_Click();
  void Command20_MouseDown(Integer Button);
  void Command21_MouseDown(Integer Button);
  void Command20_MouseUp();
  void Command21_MouseUp();
  // False: stops and remembers the process timers (nesting); True: the outermost call restores.
  void DisableEnableTimers(bool Enabl);
  int TimersHeldDepth() const { return heldDepth_; }
  Integer IntervalHeld() const { return intervalHold_.Held() ? 1 : 0; }
  platform::HoldRepeat& intervalHold() { return intervalHold_; }
  // The automatic dial-up on Timer7 and Timer8.
  DialUp& dialUp() { return dialUp_; }

 private:
  app::DisplayServices& display();
  void SetStatusPicture(int index);
  void SetRunningColours(bool running);
  void ShowShutDownCaption();
  void MoveMapAside();
  void SetSkipBox(int n, Integer value, bool enabled);
  void ClearLoop();
  void ShutDown();
  void Restart();
  void FailAndShutDown(const QString& message);
  // The download step's two passes (download_pass.cpp); the files are OverlayPass's and
  // ImagePass's.
  Downloader passDownload();
  void RunOverlayPass();
  void RunImagePass();
  // The loop's record, written once per pass; after a shift it lets the old first frame go.
  void WriteLoopRecord();
  bool PassAnsweredNo(int got, bool overlayPass, int tab);
  void PassCutShort(int tab, bool overlayPass);
  void TakeUpCutPass();
  Refresh RefreshNowInner(bool fill);
  void IntervalStep(bool down);
  void IntervalHoldEnded(bool down);
  Long download(const QString& url, const QString& path);
  void ReplaceLast();
  void WaitForFreeProcess(bool replace);
  void RunWaitingRequest();

  ProcessControls ui_;
  ProcessStateParts st_;
  ProcessHooks hooks_;
  platform::HoldRepeat intervalHold_;
  DialUp dialUp_;
  StatusPanelNote panelNote_;  // panel 1's note of a file passed over
  OverlayPass overlayPass_;
  ImagePass imagePass_;
  BackFill backFill_;
  bool intervalDown_ = false;

  unsigned generation_ = 0;    // changes at every start and shut-down
  bool refreshing_ = false;    // inside RefreshNow
  bool inPass_ = false;        // inside a run of Timer3
  bool awaitingRef3_ = false;  // WebBrowser1 sent to "Ref3img.htm", the pass not begun yet
  // Program-clock time spent blocked in downloads, not yet made up by the count-down.
  qint64 blockedMs_ = 0;
  // A download of the pass was abandoned on a request (the close, the end of the session, the
  // Shut-Down button): the pass keeps nothing and fetches nothing more.
  bool cutShort_ = false;
  // A pass cut short while the process goes on: it runs again once the process is free.
  bool passCutOff_ = false;
  // The user gave up the pass's downloads (GiveUpDownloads).
  bool givenUp_ = false;
  // The first download of the pass that failed here (disk full, not writable), and its folder.
  Long localFailure_ = 0;
  QString localFailureFolder_;
  // A Refresh or Replace of the menu asked for while the process was busy.
  enum class Waiting { None, Refresh, Replace };
  Waiting waiting_ = Waiting::None;

  // The watchdog of the start's steps.
  enum class StartStep { None, WorldFile, OverlayPage, OverlayPass, DirPage, Ref3Page, ImagePass };
  void WatchStartStep(StartStep step);
  void StartStepOverdue();
  platform::Timer startWatch_{0, false};
  StartStep startStep_ = StartStep::None;

  // A shift whose record the pass has not written yet; the removal of the old first frames.
  bool shiftAside_ = false;
  platform::Timer shiftRemoval_{0, false};

  // DisableEnableTimers.
  int heldDepth_ = 0;
  bool heldOptions_ = false;
  bool heldRunning_ = false;
  struct HeldTimer {
    platform::Timer* timer;
    bool wasOn;
  };
  std::vector<HeldTimer> heldTimers_;
  std::optional<QString> heldStageUrl_;  // a completion the stage driver saw while held
};

}  // namespace retrieval
