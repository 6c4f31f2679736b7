#pragma once
// The back-fill (Timer9): after a frame came in while more than one image is to be fetched
// (ToFetch >= 2), the next older image of the directory page's stamps (DirStamps) is made the
// pending one and the download step (Timer3) is armed for it; the image pass then arms the
// back-fill again until ToFetch is down to 1.
#include "app/state/form1_state.h"
#include "app/state/process_state.h"
#include "platform/forms/text_box.h"
#include "platform/timing/timer.h"

namespace retrieval {

struct BackFillControls {
  platform::Timer& backFill;      // Timer9
  platform::Timer& downloadStep;  // Timer3
  platform::TextBox& statusNote;  // Text5: "Loading" while the back-fill runs
};

class BackFill {
 public:
  BackFill(BackFillControls controls, app::ProcessState& process, const app::Form1State& form1)
      : c_(controls), p_(process), form1_(form1) {}

  // A frame came in and older images are still to come: the next one in a moment.
  void Arm();
  // Timer9's tick: the next older image handed to the download step, or the back-fill ends
  // (ToFetch 1) when the page has no more.
  void Timer9_Timer();

 private:
  BackFillControls c_;
  app::ProcessState& p_;
  const app::Form1State& form1_;
};

}  // namespace retrieval
