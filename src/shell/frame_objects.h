#pragma once
// The main window's deferred actions: Timer6 runs, once, the action DeferredAction names, a
// moment after the event that armed it has returned (re-enabling a text box after its right
// click, opening or reloading an image set, the first load of the national map).
#include "app/form1_controls/form1_services.h"

namespace app {

class Form1;

class FrameObjects : public FrameServices {
 public:
  explicit FrameObjects(Form1& form) : form_(form) {}

  // Runs the pending action and clears the code (Timer6 is already stopped by its caller);
  // a code without an action does nothing.
  void Timer6_Timer() override;

 private:
  Form1& form_;
};

}  // namespace app
