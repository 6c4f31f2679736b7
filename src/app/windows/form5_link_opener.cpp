#include "app/windows/form5_link_opener.h"

namespace app {

Form5::Form5(const Paths& paths) : WebBrowser1(*this), paths_(paths) {
  setCaption(QStringLiteral("Cumulor"));
  WebBrowser1.Move(0, 0, 4800, 3600);
}

void Form5::Form_Load() { WebBrowser1.Navigate(paths_.StartBlankPath); }

void Form5::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // The close box only hides it; the program unloads it at its end.
  if (UnloadMode == platform::vbFormControlMenu) {
    Hide();
    Cancel = 1;
  }
}

}  // namespace app
