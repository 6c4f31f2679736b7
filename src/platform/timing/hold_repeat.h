#pragma once
// The press-and-hold repeat of the main window's step buttons, driven by a timer on the
// program's clock rather than by a wait inside the mouse-down handler: a press acts at once,
// again after the first wait and then after every repeat wait, until the hold ends.
//
// A hold ends on the button's release and also whenever the release can no longer reach the
// button: the window closes, a modal message opens, or the window loses the focus. Without
// those ends a release that lands in another window would leave the button repeating.
#include <functional>
#include <memory>
#include <optional>

#include "platform/system/event.h"
#include "platform/system/types.h"

namespace platform {

class Timer;

// Waits of each kind of button (ms).
struct HoldTiming {
  Long firstWait = 750;
  Long repeatWait = 50;
};

enum class HoldEnd {
  Release,       // the button went up
  WindowClosed,  // the window closed or hid
  ModalMessage,  // a modal window took the input
  FocusLost,     // the window or the button lost the focus
};

class HoldRepeat {
 public:
  // One step of the hold. Answers extra milliseconds to add to the next wait (the frame-step
  // buttons' probes); 0 for most buttons.
  using Step = std::function<Long()>;

  HoldRepeat();
  ~HoldRepeat();
  HoldRepeat(const HoldRepeat&) = delete;
  HoldRepeat& operator=(const HoldRepeat&) = delete;

  // Starts a hold: runs `step` at once, then after timing.firstWait (+ its extra) and then
  // every timing.repeatWait (+ extra). A hold already running ends first (as a release).
  void Press(Step step, HoldTiming timing);
  // Ends the hold for `why`; runs onEnd once. Nothing when no hold runs.
  void End(HoldEnd why);
  bool Held() const { return held_; }

  // Runs once at the end of every hold, whatever ended it (one owner: the object that holds).
  Event<void(HoldEnd)> onEnd;
  // Asked before every repeated step: a reason ends the hold instead of stepping (a modal
  // window that took the input without an event the window could see). One owner: the window's
  // HoldGuard.
  Event<std::optional<HoldEnd>()> interrupted;

 private:
  void fire();
  void arm(Long ms);

  std::unique_ptr<platform::Timer> timer_;
  Step step_;
  HoldTiming timing_;
  bool held_ = false;
  bool inStep_ = false;
  unsigned generation_ = 0;
};

}  // namespace platform
