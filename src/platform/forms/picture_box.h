#pragma once
// A picture box: a container with a back colour and an optional border, showing its Picture
// (drawn at the top-left corner, unscaled) over the back colour.
#include <QFrame>
#include <QImage>

#include "platform/forms/control.h"

namespace platform {

class PictureBox : public Control, public Container {
  Q_OBJECT

 public:
  explicit PictureBox(Container& parent);

  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer style);  // 0 none, 1 single
  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& picture);

  QWidget* containerWidget() override { return widget(); }

 private:
  Integer borderStyle_ = 1;
  QImage picture_;
};

}  // namespace platform
