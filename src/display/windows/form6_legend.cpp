#include "display/windows/form6_legend.h"

namespace display {

Form6::Form6() : Image1(*this) {
  setCaption(QStringLiteral("Cumulor - Legend Message"));
  setClientSize(6000, 5505);
  Image1.Move(0, 0, 6000, 5505);
  Image1.setStretch(true);
  setStartUpPosition(1);  // first shown over the middle of the main window, later where left
}

void Form6::ShowLegendMessage(const QImage& picture, const QString& caption) {
  Image1.setPicture(picture);
  setCaption(caption);
  Show();
}

void Form6::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  if (UnloadMode == platform::vbFormControlMenu) {
    Cancel = 1;
    Hide();
  }
}

}  // namespace display
