#pragma once
// A check box. Value 0 unticked, 1 ticked, 2 greyed. The user's click ticks a greyed or
// unticked box and unticks a ticked one. A value set by code that differs from the current
// one runs Click, as the user's click does.
#include <QCheckBox>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class CheckBox : public Control {
  Q_OBJECT

 public:
  explicit CheckBox(Container& parent);

  QString Caption() const;
  void setCaption(const QString& caption);
  Integer Value() const;
  void setValue(Integer value);  // values outside 0..2 are refused and change nothing

  Event<void()> Click;
};

}  // namespace platform
