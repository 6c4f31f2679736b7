/*
 * Wraps a QCheckBox whose user click only toggles between ticked and unticked and maps its three
 * check states to 0, 1 and 2; both the user's clicks and value changes made by code reach the one
 * Click handler.
 */
#include "platform/forms/check_box.h"

#include "platform/forms/colors.h"

namespace platform {

namespace {
// A greyed box goes to ticked on the user's click, never to a third state.
class TwoWayCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};
}  // namespace

CheckBox::CheckBox(Container& parent)
    : Control(new TwoWayCheckBox(parent.containerWidget()), SysButtonFace, SysButtonText) {
  connect(static_cast<QCheckBox*>(widget()), &QCheckBox::clicked, this, [this] {
    if (Click) Click();
  });
}

QString CheckBox::Caption() const { return static_cast<QCheckBox*>(widget())->text(); }
void CheckBox::setCaption(const QString& caption) {
  static_cast<QCheckBox*>(widget())->setText(caption);
}

Integer CheckBox::Value() const {
  switch (static_cast<QCheckBox*>(widget())->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void CheckBox::setValue(Integer value) {
  // An unchanged value returns early, so setValue(1) on a ticked box runs no Click.
  if (value < 0 || value > 2 || value == Value()) return;
  auto* box = static_cast<QCheckBox*>(widget());
  box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  // setCheckState emits no clicked signal, so Click runs here exactly once.
  if (Click) Click();
}

}  // namespace platform
