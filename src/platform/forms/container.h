#pragma once
// Anything that holds controls: a window, a frame, a picture box. A control's Left and Top are
// measured from its container's top-left corner.
#include <QWidget>

namespace platform {

class Container {
 public:
  virtual QWidget* containerWidget() = 0;

 protected:
  ~Container() = default;
};

}  // namespace platform
