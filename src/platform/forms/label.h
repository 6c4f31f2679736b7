#pragma once
// A text label. Alignment 0 left, 1 right, 2 centre. Click runs when the left button is pressed
// and released over the label, DblClick on a double-click of the left button. A label takes its
// own presses: they do not fall through to the container under it.
#include <QLabel>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class Label : public Control {
  Q_OBJECT

 public:
  explicit Label(Container& parent);

  QString Caption() const;
  void setCaption(const QString& caption);
  Integer Alignment() const { return alignment_; }
  void setAlignment(Integer alignment);
  bool WordWrap() const;
  void setWordWrap(bool wrap);

  Event<void()> Click;
  Event<void()> DblClick;

 private:
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
  Integer alignment_ = 0;
};

}  // namespace platform
