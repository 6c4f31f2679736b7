#pragma once
// A line control: a straight line from (X1, Y1) to (X2, Y2), twips of its container, drawn over
// the controls beneath it and letting the mouse through to them. BorderColor is a Long colour,
// BorderWidth in pixels (at least 1). Left, Top, Width and Height of Control give the box the
// line is drawn in; move the line through its end points.
#include "platform/forms/control.h"

namespace platform {

class Line : public Control {
  Q_OBJECT

 public:
  explicit Line(Container& parent);

  float X1() const { return x1_; }
  float Y1() const { return y1_; }
  float X2() const { return x2_; }
  float Y2() const { return y2_; }
  void setX1(float twips) {
    x1_ = twips;
    place();
  }
  void setY1(float twips) {
    y1_ = twips;
    place();
  }
  void setX2(float twips) {
    x2_ = twips;
    place();
  }
  void setY2(float twips) {
    y2_ = twips;
    place();
  }
  void setEnds(float x1, float y1, float x2, float y2);

  Long BorderColor() const { return borderColor_; }
  void setBorderColor(Long color);
  Integer BorderWidth() const { return borderWidth_; }
  void setBorderWidth(Integer pixels);

 private:
  void place();
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Long borderColor_ = 0;
  Integer borderWidth_ = 1;
};

}  // namespace platform
