/*
 * Mirrors a Qt scroll bar's range, value and steps in its own fields, and raises Change once per
 * settled value, whether code or the user moved it. applying_ marks changes pushed by code, so
 * that the Qt signal they cause is not reported a second time.
 */
#include "platform/forms/scroll_bar.h"

#include <algorithm>

#include "platform/forms/colors.h"

namespace platform {

ScrollBar::ScrollBar(Container& parent, Qt::Orientation orientation)
    : Control(new QScrollBar(orientation, parent.containerWidget()), SysButtonFace, SysButtonText) {
  bar()->setRange(min_, max_);
  bar()->setSingleStep(small_);
  bar()->setPageStep(large_);
  // Opaque, so that what lies under the bar need not be painted again with it.
  bar()->setAutoFillBackground(true);
  // Change once the thumb is let go; Scroll while it is dragged.
  bar()->setTracking(false);
  connect(bar(), &QScrollBar::valueChanged, this, [this](int v) { valueFromQt(v); });
  connect(bar(), &QScrollBar::sliderMoved, this, [this](int) {
    if (Scroll) Scroll();
  });
}

// Keeps the range from being empty: with Max 100, setMin(200) gives the range 200 to 200 and pulls
// the value to 200.
void ScrollBar::setMin(Integer min) { setRange(min, std::max(min, max_)); }
void ScrollBar::setMax(Integer max) { setRange(std::min(min_, max), max); }

void ScrollBar::setRange(Integer min, Integer max) {
  min_ = min;
  max_ = max;
  const Integer old = value_;
  value_ = std::clamp(value_, min_, max_);
  applying_ = true;
  bar()->setRange(min_, max_);
  bar()->setValue(value_);
  applying_ = false;
  if (value_ != old && Change) Change();
}

void ScrollBar::setValue(Integer value) {
  if (value < min_ || value > max_ || value == value_) return;
  value_ = value;
  applying_ = true;
  bar()->setValue(value_);
  applying_ = false;
  if (Change) Change();
}

void ScrollBar::valueFromQt(int value) {
  // Skips the Qt signal caused by setRange or setValue, which raise Change themselves.
  if (applying_ || value == value_) return;
  value_ = static_cast<Integer>(value);
  if (Change) Change();
}

void ScrollBar::setSmallChange(Integer step) {
  if (step < 1) return;
  small_ = step;
  bar()->setSingleStep(step);
}

void ScrollBar::setLargeChange(Integer step) {
  if (step < 1) return;
  large_ = step;
  bar()->setPageStep(step);
}

}  // namespace platform
