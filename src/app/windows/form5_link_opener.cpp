#include "app/windows/form5_link_opener.h"

#include "app/state/app_state.h"

namespace app {

Form5::Form5() : WebBrowser1(*this) {
  setCaption(QStringLiteral("Cumulor"));
  WebBrowser1.Move(0, 0, 4800, 3600);
}

void Form5::Form_Load() { WebBrowser1.Navigate(State().paths.StartBlankPath); }

void Form5::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // The close box only hides it; the program unloads it at its end.
  if (UnloadMode == platform::vbFormControlMenu) {
    Hide();
    Cancel = 1;
  }
}

}  // namespace app
