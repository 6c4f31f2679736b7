#include "platform/forms/command_button.h"

#include "platform/forms/colors.h"

namespace platform {

CommandButton::CommandButton(Container& parent)
    : Control(new QPushButton(parent.containerWidget()), SysButtonFace, SysButtonText) {
  // Enter on a focused button presses it, as people expect of a button in a dialog.
  button()->setAutoDefault(true);
  connect(button(), &QPushButton::clicked, this, [this] {
    if (Click) Click();
  });
}

QString CommandButton::Caption() const { return button()->text(); }
void CommandButton::setCaption(const QString& caption) { button()->setText(caption); }

}  // namespace platform
