#pragma once
// An option button: of the option buttons in one container exactly one is on. The user's click
// on a button that is off, or Value set to true by code on a button that is off, turns it on,
// turns the others of its container off and runs its Click.
#include <QRadioButton>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class OptionButton : public Control {
  Q_OBJECT

 public:
  explicit OptionButton(Container& parent);

  QString Caption() const;
  void setCaption(const QString& caption);
  bool Value() const;
  // Setting false turns only this button off (no Click).
  void setValue(bool on);

  Event<void()> Click;

 private:
  QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

}  // namespace platform
