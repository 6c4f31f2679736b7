/*
 * Lays out the legend window with its picture covering the client area; the close box hides it
 * instead of unloading it.
 */
#include "app/windows/form6_legend_message.h"

namespace app {

Form6::Form6() : Image1(*this) {
  setCaption(QStringLiteral("Cumulor - Legend Message"));
  setClientSize(6000, 5505);
  Image1.Move(0, 0, 6000, 5505);
}

void Form6::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  if (UnloadMode == platform::vbFormControlMenu) {
    Hide();
    Cancel = 1;
  }
}

}  // namespace app
