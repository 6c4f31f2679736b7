#include "platform/timing/hold_repeat.h"

#include <algorithm>

#include "platform/timing/timer.h"

namespace platform {

HoldRepeat::HoldRepeat() : timer_(std::make_unique<platform::Timer>(0, false)) {
  timer_->onTimer = [this] { fire(); };
}

HoldRepeat::~HoldRepeat() {
  timer_->setEnabled(false);
  timer_->onTimer = nullptr;
}

void HoldRepeat::Press(Step step, HoldTiming timing) {
  End(HoldEnd::Release);
  step_ = std::move(step);
  timing_ = timing;
  held_ = true;
  const unsigned mine = ++generation_;
  Long extra = 0;
  inStep_ = true;
  if (step_) extra = step_();
  inStep_ = false;
  // The step itself may have ended the hold (or begun another).
  if (held_ && generation_ == mine) arm(timing_.firstWait + extra);
}

void HoldRepeat::End(HoldEnd why) {
  if (!held_) return;
  held_ = false;
  timer_->setEnabled(false);
  if (onEnd) onEnd(why);
}

void HoldRepeat::arm(Long ms) {
  timer_->setInterval(std::max<Long>(1, ms));
  timer_->setEnabled(true);
}

void HoldRepeat::fire() {
  if (!held_ || inStep_) return;
  if (interrupted) {
    if (const auto why = interrupted()) {
      End(*why);
      return;
    }
  }
  const unsigned mine = generation_;
  // No tick while the step runs; the next wait counts from the end of this step.
  timer_->setEnabled(false);
  Long extra = 0;
  inStep_ = true;
  if (step_) extra = step_();
  inStep_ = false;
  if (held_ && generation_ == mine) arm(timing_.repeatWait + extra);
}

}  // namespace platform
