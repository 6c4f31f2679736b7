#pragma once
// The messages of the auto-refresh process and its controls (CR LF line breaks, as shown).
#include <QString>

#include "platform/system/types.h"

namespace retrieval {

// Start (restart = false) or Restart (true) while working offline.
QString NotConnectedText(bool restart);
// WebBrowser1 failed on a page of the process.
QString Wb1NavigateErrorText();
// The world file of a start failed in WebBrowser2.
QString Wb2NavigateErrorText();
// The directory page of a start (or, with refresh, of a refresh that then retries in
// retrySeconds) was larger than the browser takes; its size in whole MB, rounded up.
QString DirPageTooLargeText(qint64 pageBytes);
QString RefreshDirPageTooLargeText(qint64 pageBytes, Long retrySeconds);
// Shut-Down question (message 5).
QString ShutDownConfirmText();
// Restart with no frame loaded.
QString RestartNoFramesText();
// Replace question (message 11) and replace with no frame loaded.
QString ReplaceConfirmText();
QString ReplaceNoFrameText();
// A Refresh (replace = false) or Replace asked for while a download pass runs: it follows.
QString RequestWaitsText(bool replace);
// A full loop that could not be shifted.
QString ShiftFailedText();

}  // namespace retrieval
