#pragma once
// The arithmetic of the refresh cycle and the process controls: the count-down text, the
// one-second count-down step, the retry after a failed directory page, the interval buttons,
// what a restart fetches, and the working-offline mark of the window caption.
#include <QString>

#include "platform/system/types.h"

namespace retrieval {

// Seconds as "m:ss" below an hour, else "h:mm:ss" (245 -> "4:05", 3845 -> "1:04:05"). A
// negative count shows as 0:00.
QString FormatCountDown(Long seconds);

// Interval bounds of the refresh, minutes.
inline constexpr Long MinRefreshInterval = 1;
inline constexpr Long MaxRefreshInterval = 180;
// The count-down is re-armed this many seconds before the interval after a failed page.
inline constexpr Long RetryAfterSeconds = 75;
// A refresh that falls due while another one works is tried again this much later.
inline constexpr Long BusyRetrySeconds = 60;

struct CountDownStep {
  Long count = 0;     // RefreshCountDown after the tick
  Long shown = 0;     // seconds left that Text2 shows (0 at the tick that fires)
  bool fire = false;  // the refresh trigger is to be switched on
};
// One tick of the one-second timer while the process runs. A refresh that falls due while
// another is busy is put off BusyRetrySeconds.
CountDownStep CountDownTick(Long count, Long intervalMinutes, bool refreshBusy);

// RefreshCountDown after a failed or empty directory page: the next attempt comes
// RetryAfterSeconds later, or after a whole interval when the interval is shorter.
Long RetryCountDown(Long intervalMinutes);
// Seconds from that re-arming to the next attempt (what the message tells the user).
Long RetryDelaySeconds(Long intervalMinutes);

struct IntervalChange {
  Long interval = 0;  // minutes
  Long count = 0;     // RefreshCountDown
};
// One step of the interval-down button: one minute less, not below 1, leaving at least ten
// seconds to the next refresh.
IntervalChange IntervalDownStep(Long interval, Long count);
// One step of the interval-up button: one minute more, not above 180; the count stays.
IntervalChange IntervalUpStep(Long interval, Long count);

// What a restart fetches at once.
struct RestartPlan {
  bool refreshNow = false;  // false: wait for the count-down
  Long ToFetch = 1;
  Integer FillInPending = 0;
};
// framesLoaded: tabs in use; restartOption 0 (fill up to the start maximum), 1 (fill in),
// 2 (the newest image only), 3 (wait for the count-down); anything else fetches nothing.
RestartPlan PlanRestart(int framesLoaded, Integer restartOption, Long maxStartImages);

// The caption with the " - [working offline]" mark added (offline) or cut off (online).
QString OfflineMarkedCaption(const QString& caption, bool offline);

// The message after the directory page of a refresh failed, naming the real retry delay.
QString RefreshPageFailedText(Long retrySeconds);

}  // namespace retrieval
