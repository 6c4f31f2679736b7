/*
 * Passes a numeric on-top flag to a window as a boolean.
 */
#include "app/windows/set_top_most.h"

#include "platform/forms/form.h"

namespace app {

void SetTopMost(platform::Form* window, Integer onTop) {
  if (window) window->setTopMost(onTop > 0);
}

}  // namespace app
