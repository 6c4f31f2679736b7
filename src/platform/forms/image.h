#pragma once
// An image control: shows its Picture over whatever lies behind it (it has no background of its
// own), stretched to the control's size while Stretch is on, else at its own size from the
// top-left corner. Click and DblClick run on the left button; the mouse events of Control too.
#include <QImage>
#include <functional>

#include "platform/forms/control.h"

namespace platform {

class Image : public Control {
  Q_OBJECT

 public:
  explicit Image(Container& parent);

  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& picture);
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);

  std::function<void()> Click;
  std::function<void()> DblClick;

 private:
  void updateOpacity();

  QImage picture_;
  bool stretch_ = true;
};

}  // namespace platform
