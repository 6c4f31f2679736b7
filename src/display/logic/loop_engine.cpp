/*
 * Runs the frame loop of the image tabs: Timer4_Timer moves LoopPos in LoopDir to the next
 * unticked box, selects that tab and sets the next dwell. The Run/Stop, Loop/Rock, skip-box and
 * menu handlers change the running state, the mode and the ticks around it. Whether the loop runs
 * is read from the Run caption. Handlers that would leave fewer than two loopable tabs stop the
 * loop or undo the tick.
 */
#include "display/logic/loop_engine.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace display {

namespace {

const QString kRun = QStringLiteral("Run");
const QString kStop = QStringLiteral("Stop");
const QString kRock = QStringLiteral("Rock");
const QString kLoop = QStringLiteral("Loop");
constexpr Integer kForward = static_cast<Integer>(LoopDirection::Forward);

// Adds in 64 bits, then clamps to 0..kMaxLoopIntervalMs: 59000 + 5000 gives 60000, and a negative
// sum gives 0.
Long CappedInterval(Long interval, Long extra) {
  const std::int64_t sum = std::int64_t{interval} + std::int64_t{extra};
  return static_cast<Long>(std::clamp<std::int64_t>(sum, 0, kMaxLoopIntervalMs));
}

}  // namespace

LoopEngine::LoopEngine(LoopPort& port, const app::ProcessState& process, app::Settings& settings)
    : port_(port), process_(process), settings_(settings) {}

bool LoopEngine::TabUsed(int n) const {
  if (n < 1 || n > app::MaxFrames) return false;
  return process_.TabUsed[n] == 1;
}

int LoopEngine::HighestLoadedTab() const {
  for (int n = app::MaxFrames; n >= 1; --n) {
    if (TabUsed(n)) return n;
  }
  return 0;
}

bool LoopEngine::usable(int n) const { return TabUsed(n) && !ticked(n); }

int LoopEngine::untickedUpTo(int h) const {
  int count = 0;
  for (int n = 1; n <= h; ++n) {
    if (!ticked(n)) ++count;
  }
  return count;
}

bool LoopEngine::Running() const { return port_.RunCaption() == kStop; }

void LoopEngine::EnterStopped() {
  port_.SetRunCaption(kRun);
  LoopPos = 0;
  LoopDir = kForward;
  port_.SetTimerEnabled(false);
  port_.SetStepEnabled(true);
}

void LoopEngine::EnterRunning() {
  port_.SetRunCaption(kStop);
  LoopPos = 0;
  LoopDir = kForward;
  port_.SetTimerEnabled(true);
  port_.SetStepEnabled(false);
}

void LoopEngine::Timer4_Timer() {
  const app::Settings& s = settings_;
  port_.SetModeEnabled(false);
  // This interval is the dwell after the frame this tick shows; LoopPos 0 means a pass is
  // starting, so its first frame also gets FirstImageDelay.
  port_.SetTimerInterval(LoopPos == 0 ? CappedInterval(s.LoopInterval, s.FirstImageDelay)
                                      : CappedInterval(s.LoopInterval, 0));

  // Advance past ticked boxes. Forward and back, every tab is seen within two rows; when every
  // box is ticked there is nothing to show and the loop stops rather than search for ever.
  bool found = false;
  for (int probes = 0; probes < 2 * app::MaxFrames + 1; ++probes) {
    LoopPos = static_cast<Integer>(LoopPos + LoopDir);
    // Going forward, 20 wraps to 1; going backward past 1 turns the direction forward again at 1.
    if (LoopPos > app::MaxFrames) LoopPos = 1;
    if (LoopPos < 1) {
      LoopDir = kForward;
      LoopPos = 1;
    }
    if (!ticked(LoopPos)) {
      found = true;
      break;
    }
  }
  if (!found) {
    EnterStopped();
    port_.SetModeEnabled(true);
    return;
  }

  port_.SetSkipEnabled(LoopPos, false);
  port_.SelectTab(LoopPos);
  port_.SetSkipEnabled(LoopPos, true);

  // atEnd stays true when no usable tab lies further on in the current direction; the pass's last
  // frame then gets LastImageDelay going forward or FirstImageDelay going backward, in place of
  // the interval set above.
  bool atEnd = true;
  Long extra = 0;
  if (forward()) {
    extra = s.LastImageDelay;
    for (int n = LoopPos + 1; n <= app::MaxFrames; ++n) {
      if (usable(n)) {
        atEnd = false;
        break;
      }
    }
  } else {
    extra = s.FirstImageDelay;
    for (int n = LoopPos - 1; n >= 1; --n) {
      if (usable(n)) {
        atEnd = false;
        break;
      }
    }
  }
  if (atEnd) {
    if (static_cast<LoopMode>(s.RockMode) == LoopMode::Rock) {
      LoopDir = static_cast<Integer>(-LoopDir);
    } else {
      // In loop mode LoopPos 0 makes the next tick start over at tab 1.
      LoopPos = 0;
      LoopDir = kForward;
    }
    port_.SetTimerInterval(CappedInterval(s.LoopInterval, extra));
  }
  port_.SetModeEnabled(true);
}

void LoopEngine::Command18_MouseDown() {
  const int h = HighestLoadedTab();
  // With fewer than two loaded tabs or fewer than two unticked boxes there is nothing to loop, so
  // the loop stops whatever the caption says.
  if (h < 2 || untickedUpTo(h) < 2) {
    EnterStopped();
    return;
  }
  if (port_.RunCaption() != kRun) {
    EnterStopped();
  } else {
    EnterRunning();
  }
}

void LoopEngine::Command19_MouseDown() {
  // The caption names the mode the next press selects: unless it reads Loop, rock mode is set and
  // Loop is offered next.
  if (port_.ModeCaption() != kLoop) {
    port_.SetModeCaption(kLoop);
    settings_.RockMode = static_cast<Integer>(LoopMode::Rock);
  } else {
    port_.SetModeCaption(kRock);
    settings_.RockMode = static_cast<Integer>(LoopMode::Loop);
  }
}

void LoopEngine::Check4_Click(int i) {
  if (MuteSkipClick == 1) {
    MuteSkipClick = 0;
    return;
  }
  // Stopping and restarting resets LoopPos, so the loop starts over with the new ticks.
  const bool wasRunning = Running();
  if (wasRunning) EnterStopped();
  const int h = HighestLoadedTab();
  // The count already includes the new tick; a tick that leaves one unticked box is undone, and
  // that undo runs this handler again through SetSkipValue.
  if (h < 2) {
    setTick(i, SkipTick::Unticked);
  } else if (untickedUpTo(h) <= 1) {
    // Refused: fewer than two frames would be left to loop.
    setTick(i, SkipTick::Unticked);
    if (!TabUsed(i)) port_.SetSkipEnabled(i, false);
  }
  if (wasRunning) EnterRunning();
}

void LoopEngine::mnuChekAll_Click() {
  try {
    int c = 0;
    // Visits boxes 1 up to the number of loaded tabs; each change runs Check4_Click and its
    // two-frame rule.
    for (int n = 1; n <= app::MaxFrames; ++n) c += TabUsed(n) ? 1 : 0;
    for (int k = 1; k <= c; ++k) {
      if (port_.SkipEnabled(k) && !ticked(k)) setTick(k, SkipTick::Ticked);
    }
  } catch (const std::exception&) {
    port_.ReportUnknownError();
  }
}

void LoopEngine::mnuUnChekAll_Click() {
  try {
    int c = 0;
    for (int n = 1; n <= app::MaxFrames; ++n) c += TabUsed(n) ? 1 : 0;
    for (int k = 1; k <= c; ++k) {
      if (port_.SkipEnabled(k) && ticked(k)) setTick(k, SkipTick::Unticked);
    }
  } catch (const std::exception&) {
    port_.ReportUnknownError();
  }
}

void LoopEngine::DelayStep(bool increase, Integer shift) {
  app::Settings& s = settings_;
  // Shift 2 steps by 50 ms, any other shift by 10; for example 4990 plus 50 is capped to 5000.
  const Long step = shift == 2 ? 50 : 10;
  if (increase) {
    s.LoopInterval =
        static_cast<Long>(std::min<std::int64_t>(std::int64_t{s.LoopInterval} + step, INT32_MAX));
    if (s.LoopInterval > kMaxLoopDelay) s.LoopInterval = kMaxLoopDelay;
  } else {
    s.LoopInterval =
        static_cast<Long>(std::max<std::int64_t>(std::int64_t{s.LoopInterval} - step, INT32_MIN));
    if (s.LoopInterval < kMinLoopDelay) s.LoopInterval = kMinLoopDelay;
  }
  port_.SetDelayText(QString::number(s.LoopInterval));
  port_.SetTimerInterval(s.LoopInterval);
}

Long LoopEngine::FrameStep(bool forward, Integer button) {
  const bool left = button == 1;
  // Where the search lands past an end: with the left button it stays at the end it runs into,
  // with another button it wraps to the opposite end.
  const int wrap = forward ? (left ? app::MaxFrames : 1) : (left ? 1 : app::MaxFrames);
  int cur = port_.SelectedTab();
  for (int probes = 1; probes <= app::MaxFrames + 1; ++probes) {
    cur += forward ? 1 : -1;
    if (forward ? cur > app::MaxFrames : cur < 1) cur = wrap;
    if (ticked(cur) || !TabUsed(cur)) continue;
    port_.SelectTab(cur);
    // For example, from tab 3 with box 4 ticked and tab 5 loaded, the second probe selects 5 and
    // 20 is answered.
    return probes * 10;
  }
  return (app::MaxFrames + 1) * 10;
}

}  // namespace display
