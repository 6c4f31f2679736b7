#pragma once
// A push button. Click runs on the user's click (mouse, Space, or Enter while it has focus).
#include <QPushButton>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class CommandButton : public Control {
  Q_OBJECT

 public:
  explicit CommandButton(Container& parent);

  QString Caption() const;
  void setCaption(const QString& caption);
  // The font the caption is drawn in: the control's own, made smaller while the caption would be
  // wider than the button has room for.
  QFont CaptionFont() const;

  Event<void()> Click;

 protected:
  QPalette::ColorRole backRole() const override { return QPalette::Button; }
  QPalette::ColorRole foreRole() const override { return QPalette::ButtonText; }

 private:
  QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

}  // namespace platform
