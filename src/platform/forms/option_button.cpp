#include "platform/forms/option_button.h"

#include "platform/forms/colors.h"

namespace platform {

OptionButton::OptionButton(Container& parent)
    : Control(new QRadioButton(parent.containerWidget()), SysButtonFace, SysButtonText) {
  connect(button(), &QRadioButton::toggled, this, [this](bool on) {
    if (on && Click) Click();
  });
}

QString OptionButton::Caption() const { return button()->text(); }
void OptionButton::setCaption(const QString& caption) { button()->setText(caption); }

bool OptionButton::Value() const { return button()->isChecked(); }

void OptionButton::setValue(bool on) {
  if (on == Value()) return;
  if (on) {
    button()->setChecked(true);
    return;
  }
  // An exclusive button cannot be turned off by itself; lift the rule for the moment.
  button()->setAutoExclusive(false);
  button()->setChecked(false);
  button()->setAutoExclusive(true);
}

}  // namespace platform
