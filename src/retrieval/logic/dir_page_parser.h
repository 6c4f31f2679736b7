#pragma once
// ParseDirPage: reads the server's directory page of a site and product (one link per radar
// file, oldest first), takes the newest image and, when more are wanted, walks back through the
// page to choose older images spaced about one refresh interval apart. The result goes into
// the process fields DirStamps, ToFetch and PendingImageTime.
#include <QString>

#include <functional>
#include <optional>

#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/system/result.h"
#include "platform/system/types.h"
#include "retrieval/logic/dir_page_document.h"

namespace retrieval {

// Modes of ParseDirPage.
inline constexpr Integer ParseStart = 0;    // start of a process: ToFetch images wanted
inline constexpr Integer ParseRefresh = 1;  // a refresh: the newest image, when it is new
inline constexpr Integer ParseFillIn = 2;   // first refresh after a restart: fill in the gap

// The wait for the page: up to this many readings of ReadyState, each unsuccessful one
// followed by a pause (10.5 s in all).
inline constexpr int ReadyStateReadings = 21;
inline constexpr Long ReadyStatePauseMs = 500;

// Shown by the process when the page read at its start gives no image (kind MsgOkay, no
// number); the process is then shut down.
inline constexpr char DirPageErrorText[] =
    "\r\n\r\nNWS Dir Page Navigate Error\r\n"
    "Process Will Be Shut-Down.\r\n"
    "Then, You Can Use The Map To Navigate\r\n"
    "And Start A New Process";

// Rebuilds the latest-files list from the page just read (called in the start mode only).
using BuildLatestFilesHook = std::function<void(DirPageDocument&)>;

// The status-bar line that says a link dated ahead of the clock was passed over.
QString IgnoredAheadText(const QString& fileName);

// Waits for the document through platform::PauseMs (events run meanwhile; the document must
// outlive the call). The files are those of DirPageFiles with notAfter: the newest is the last
// such link, older ones are chosen walking back from it, in one pass, link by link (a page of any
// size takes no more memory than the files chosen).
//   mode 0: ToFetch images wanted; calls buildLatestFiles (when set) with the page.
//   mode 1: one image; returns it only when newer than NewestImageTime.
//   mode 2: by settings.RestartOption (1: one image when ToFetch is 1, else up to two, with no
//           stop at the target; otherwise ToFetch), at most the free frames (TabUsed), and only
//           images newer than NewestImageTime.
// The spacing is settings.RefreshInterval - 2 minutes, at least 2. A failure leaves DirStamps,
// ToFetch and PendingImageTime as they were. Any other mode fails at once.
//
// Answers the newest FileStamp; empty in the refresh and fill-in modes when the page held no
// image newer than NewestImageTime. Fails when the page could not be read (never complete
// within the wait, or no radar file among its links): in the start mode with the text the
// caller shows (DirPageErrorText), in the others with the cause, for the log. The file name of
// the newest link passed over for a stamp after notAfter (among those the walk read) goes to
// ignoredAhead, which is left empty when none.
platform::Result<QString> ParseDirPage(Integer mode, DirPageDocument& document,
                                       app::ProcessState& process, const app::Settings& settings,
                                       const BuildLatestFilesHook& buildLatestFiles = {},
                                       std::optional<Date> notAfter = std::nullopt,
                                       QString* ignoredAhead = nullptr);

}  // namespace retrieval
