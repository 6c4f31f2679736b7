#pragma once
// The numbered messages the user has silenced: character n (1-based) of the settings'
// MsgStopFlags is "1" once message n was asked with the check box "Stop Showing Just This
// Message" ticked. Numbers outside the flags are never silenced.
#include "app/state/settings.h"
#include "platform/system/types.h"

namespace app {

bool MessageSilenced(const Settings& settings, Integer msgId);

// Silences message `msgId`; a number outside the flags changes nothing.
void SilenceMessage(Settings& settings, Integer msgId);

}  // namespace app
