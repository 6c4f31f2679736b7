#pragma once
// SetTopMost: a flag above 0 keeps the window above all normal windows, any other value puts
// it back among them. The window is shown, neither moved nor sized, and not activated where
// the window system allows. A null window is passed over.
#include "platform/system/types.h"

namespace platform {
class Form;
}

namespace app {

void SetTopMost(platform::Form* window, Integer onTop);

}  // namespace app
