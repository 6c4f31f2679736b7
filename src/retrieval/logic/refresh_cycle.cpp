/*
 * Works out the refresh cycle's numbers and texts from plain values. The caller passes in the
 * count, the interval and the busy state, and stores what comes back; nothing here keeps state
 * between calls. The count rises each second from 0 toward interval * 60, where a refresh falls
 * due.
 */
#include "retrieval/logic/refresh_cycle.h"

#include <algorithm>

namespace retrieval {

namespace {
QString TwoDigits(Long v) {
  return v >= 10 ? QString::number(v) : QStringLiteral("0") + QString::number(v);
}
}  // namespace

QString FormatCountDown(Long seconds) {
  Long s = std::max<Long>(seconds, 0);
  Long h = 0;
  // Hours are split off only from 3600 seconds on: 3845 gives h 1, s 245, m 4 and sec 5. Minutes
  // get a leading zero only behind an hour count.
  if (s > 3599) {
    h = s / 3600;
    s -= 3600 * h;
  }
  const Long m = s / 60;
  const Long sec = s - 60 * m;
  const QString minutes = (h < 1 || m >= 10) ? QString::number(m) : TwoDigits(m);
  if (h < 1) return minutes + QLatin1Char(':') + TwoDigits(sec);
  return QString::number(h) + QLatin1Char(':') + minutes + QLatin1Char(':') + TwoDigits(sec);
}

CountDownStep CountDownTick(Long count, Long intervalMinutes, bool refreshBusy) {
  const Long total = intervalMinutes * 60;
  CountDownStep step;
  step.count = count + 1;
  step.shown = total - step.count;
  // At interval 5 (total 300), count 299 ticks to 300. If no refresh is busy, the count goes to 0
  // and the refresh fires. If one is busy, the count drops to 240, so the tick comes due again 60
  // seconds later. shown is 0 either way.
  if (step.count >= total) {
    if (refreshBusy) {
      step.count = total - BusyRetrySeconds;
    } else {
      step.count = 0;
      step.fire = true;
    }
  }
  return step;
}

Long RetryCountDown(Long intervalMinutes) {
  // Interval 5 gives 300 - 75 = 225, so the retry comes 75 seconds later. Interval 1 gives
  // max(-15, 0) = 0, a whole 60-second interval.
  return std::max<Long>(intervalMinutes * 60 - RetryAfterSeconds, 0);
}

Long RetryDelaySeconds(Long intervalMinutes) {
  return intervalMinutes * 60 - RetryCountDown(intervalMinutes);
}

IntervalChange IntervalDownStep(Long interval, Long count) {
  const Long next = std::max(interval - 1, MinRefreshInterval);
  // Keeps at least ten seconds left. Interval 3 at count 170 steps to 2; 120 - 170 < 10, so the
  // count becomes 110.
  if (next * 60 - count < 10) count = next * 60 - 10;
  return {next, count};
}

IntervalChange IntervalUpStep(Long interval, Long count) {
  return {std::min(interval + 1, MaxRefreshInterval), count};
}

RestartPlan PlanRestart(int framesLoaded, Integer restartOption, Long maxStartImages) {
  RestartPlan plan;
  if (restartOption == 3) return plan;  // the count-down brings the next image
  // With 20 or more frames loaded, every option except 3 only refreshes now, with ToFetch 1 and no
  // fill-in.
  if (framesLoaded >= 20) {
    plan.refreshNow = true;
    return plan;
  }
  switch (restartOption) {
    case 0:
      plan.refreshNow = true;
      if (maxStartImages > 1) {
        plan.ToFetch = maxStartImages;
        plan.FillInPending = 1;
      }
      break;
    case 1:
      plan.refreshNow = true;
      plan.ToFetch = 2;
      plan.FillInPending = 1;
      break;
    case 2:
      plan.refreshNow = true;
      break;
    default:
      break;
  }
  return plan;
}

QString OfflineMarkedCaption(const QString& caption, bool offline) {
  static const QString mark = QStringLiteral(" - [working offline]");
  const qsizetype p = caption.indexOf(mark);
  if (!offline && p >= 0) return caption.left(p);
  if (offline && p < 0) return caption + mark;
  return caption;
}

QString RefreshPageFailedText(Long retrySeconds) {
  return QStringLiteral(
             "\r\n\r\nRefresh Navigate To NWS Directory Page\r\n"
             "Failed, Refresh Not Posible At This Time,\r\n"
             "So Timer Set To Retry In  %1 sec.")
      .arg(retrySeconds);
}

}  // namespace retrieval
