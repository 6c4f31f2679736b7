#pragma once
// A shape control: a rectangle drawn over the controls of its container, letting the mouse
// through to them. Its box is Left, Top, Width and Height (twips); BorderColor is a Long colour,
// BorderWidth in pixels (at least 1), BorderStyle 1 solid or 2 dashed; FillStyle 1 transparent
// (only the border) or 0 solid in FillColor. A box of zero width or height draws nothing.
#include "platform/forms/control.h"

namespace platform {

class Shape : public Control {
  Q_OBJECT

 public:
  explicit Shape(Container& parent);

  Long BorderColor() const { return borderColor_; }
  void setBorderColor(Long color);
  Integer BorderWidth() const { return borderWidth_; }
  void setBorderWidth(Integer pixels);
  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer style);
  Integer FillStyle() const { return fillStyle_; }
  void setFillStyle(Integer style);
  Long FillColor() const { return fillColor_; }
  void setFillColor(Long color);

 private:
  Long borderColor_ = 0;
  Integer borderWidth_ = 1;
  Integer borderStyle_ = 1;
  Integer fillStyle_ = 1;
  Long fillColor_ = 0;
};

}  // namespace platform
