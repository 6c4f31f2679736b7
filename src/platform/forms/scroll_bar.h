#pragma once
// Scroll bars. Value runs from Min to Max (0 to 32767 by default). A Value set outside that range
// is refused and the bar keeps its old one; a range that no longer holds the value moves the
// value to its nearest end. Every change of Value, by the user or by code, runs Change once the
// value has settled; Scroll runs while the user drags the thumb.
#include <QScrollBar>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class ScrollBar : public Control {
  Q_OBJECT

 public:
  Integer Min() const { return min_; }
  Integer Max() const { return max_; }
  Integer Value() const { return value_; }
  void setMin(Integer min);
  void setMax(Integer max);
  void setValue(Integer value);
  Integer SmallChange() const { return small_; }
  void setSmallChange(Integer step);
  Integer LargeChange() const { return large_; }
  void setLargeChange(Integer step);

  Event<void()> Change;
  Event<void()> Scroll;

 protected:
  ScrollBar(Container& parent, Qt::Orientation orientation);

 private:
  void setRange(Integer min, Integer max);
  void valueFromQt(int value);
  QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }

  Integer min_ = 0, max_ = 32767, value_ = 0;
  Integer small_ = 1, large_ = 1;
  bool applying_ = false;
};

class HScrollBar : public ScrollBar {
  Q_OBJECT

 public:
  explicit HScrollBar(Container& parent) : ScrollBar(parent, Qt::Horizontal) {}
};

class VScrollBar : public ScrollBar {
  Q_OBJECT

 public:
  explicit VScrollBar(Container& parent) : ScrollBar(parent, Qt::Vertical) {}
};

}  // namespace platform
