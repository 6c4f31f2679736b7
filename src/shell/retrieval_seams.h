#pragma once
// The retrieval objects' shares of Form1's controls and of the shared state.
#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "retrieval/windows/refresh_process.h"
#include "retrieval/windows/site_choice.h"

namespace app {

retrieval::ProcessControls ProcessControlsOf(Form1Controls& f);
retrieval::SiteChoiceControls SiteChoiceControlsOf(Form1Controls& f);

}  // namespace app
