#pragma once
// A frame: a border with an optional caption, holding controls. The controls' Left and Top
// are measured from the frame's outer top-left corner.
#include <QGroupBox>

#include "platform/forms/control.h"

namespace platform {

class Frame : public Control, public Container {
  Q_OBJECT

 public:
  explicit Frame(Container& parent);

  QString Caption() const;
  void setCaption(const QString& caption);
  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer style);  // 0 none, 1 single

  QWidget* containerWidget() override { return widget(); }

 private:
  Integer borderStyle_ = 1;
};

}  // namespace platform
