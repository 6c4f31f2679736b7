#pragma once
// Fields of the auto-refresh process that several subsystems read.
#include <QString>
#include <QStringList>

#include <array>

#include "app/state/frames.h"
#include "platform/system/types.h"

namespace app {

// ProcStage values before the first frame is loaded; 0 to 20 count the frames loaded.
inline constexpr Integer StageOverlays = -2;
inline constexpr Integer StageDirPage = -1;

// ProcRunning: whether the process counts down to its next refresh.
enum class ProcRun : Integer { Stopped = 0, Running = -1 };

// NavActive: whether the navigation chain of a process is live.
enum class NavChain : Integer { Off = 0, Live = 1 };

// NavMode: the navigate window's question going in and its answer coming out.
enum class NavWindowMode : Integer {
  None = -1,  // outside a question
  Navigate = 0,
  ShutDownAndNavigate = 1,
  Restart = 2,
  Okay = 6,    // answer: Yes
  Cancel = 2,  // answer: any other way out
};

// Wb3State: WebBrowser3 with the directory page of a refresh.
enum class Wb3Status : Integer { Idle = 0, Waiting = 1, Complete = 2, Error = 9 };

struct ProcessState {
  QString SiteId;        // three-letter radar site id, upper case
  QString ProductCode;   // "N0R", "NCR", "N0S", "N0V", "N1P", "NTP" or "N0Z"
  QString ServerBase;    // root of the radar image server, ending in "/"
  QString RadarImgBase;  // ServerBase + "ridge/RadarImg"
  // URLs of the layer files 0 to 7 (file0.jpg to file7.gif) of the current download.
  std::array<QString, 8> ImageUrls;
  QString WorldFileUrl;
  QString WorldFileUrlLower;
  // Element 0: the number of image times that follow; then their FileStamps, newest first.
  QStringList DirStamps;
  Long ToFetch = 0;           // images still wanted
  Date NewestImageTime = 0;   // UTC time of the newest frame; 0 = none
  Date PendingImageTime = 0;  // UTC time of the image being fetched
  // By frame: 1 when tab n holds a frame.
  FrameArray<Integer> TabUsed;
  // By frame: UTC time of tab n's frame; 0 = no time.
  FrameArray<Date> TabTime;

  // Process control.
  QString SiteUrl;                    // the site link that started the process
  Integer ProcStage = StageOverlays;  // StageOverlays, StageDirPage, or frames loaded
  ProcRun ProcRunning = ProcRun::Stopped;
  NavChain NavActive = NavChain::Off;
  Integer FillInPending = 0;  // 1 = the next refresh fills in missing older images
  Integer ReplaceReady = 0;   // 1 after a frame was added
  Integer ShutDownNoAsk = 0;  // 1 = the next shut-down press does not ask
  Integer MapMoved = 0;       // 1 = the national-map browser was moved aside
  NavWindowMode NavMode = NavWindowMode::None;
  QString NavTarget;  // the site named in the question (the clicked element's text)

  // Refresh cycle and connection.
  Long RefreshCountDown = 0;  // seconds counted since the last refresh
  Integer RefreshBusy = 0;    // 1 while a refresh works
  Wb3Status Wb3State = Wb3Status::Idle;
  Integer WorkOffline = 0;      // -1 while the connection reports working offline
  Integer ModemConnection = 0;  // 1 when the last connection query reported a modem line
  Integer AutoConnect = 0;      // 1 = dial before a refresh and hang up after it
  Long DialHandle = 0;          // the handle of the last dial
  Integer DialTicks = 0;        // seconds the dial-up watchdog saw no line
  Integer RedialTicks = 0;      // seconds since the watchdog hung up
  // Dir-page failures in a row of the refresh: only the first is told in a message window.
  Integer DirPageFailures = 0;

  // The download step.
  QString SiteCaption;  // the site's caption, set at the first frame of a process
  QString LayerText;    // the files of the pass that failed to download, each with a line break
  Single ImgWidth = 0;  // the composed picture of frame 1, twips
  Single ImgHeight = 0;
  Integer CitiesChanged = 0;  // 1 = the city overlay changed since the frames were composed
  Integer CitiesOpen = 0;     // 1 while the city-marker window is loaded
};

}  // namespace app
