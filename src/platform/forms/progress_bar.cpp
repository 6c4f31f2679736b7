/*
 * Keeps Min, Max and Value as floats, with Min below Max and Value between them. After each
 * accepted change, apply maps Value onto a fixed integer range of the Qt bar.
 */
#include "platform/forms/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/colors.h"

namespace platform {

ProgressBar::ProgressBar(Container& parent)
    : Control(new QProgressBar(parent.containerWidget()), SysButtonFace, SysButtonText) {
  auto* bar = static_cast<QProgressBar*>(widget());
  bar->setTextVisible(false);
  apply();
}

void ProgressBar::setMin(float min) {
  // Equal bounds are refused as well, so the span in apply is never zero.
  if (min >= max_) return;
  min_ = min;
  value_ = std::max(value_, min_);
  apply();
}

void ProgressBar::setMax(float max) {
  if (max <= min_) return;
  max_ = max;
  value_ = std::min(value_, max_);
  apply();
}

void ProgressBar::setValue(float value) {
  // Written as a negation so that NaN, which fails both tests, is refused.
  if (!(value >= min_ && value <= max_)) return;
  value_ = value;
  apply();
}

void ProgressBar::apply() {
  // Qt counts in ints: the bar is drawn in thousandths of the range.
  auto* bar = static_cast<QProgressBar*>(widget());
  bar->setRange(0, 1000);
  const double span = static_cast<double>(max_) - min_;
  bar->setValue(static_cast<int>(std::lround((value_ - min_) / span * 1000.0)));
}

}  // namespace platform
