#pragma once
// A progress bar from Min to Max (0 to 100 by default). A Value outside the range is refused
// and the old one kept; changing the range pulls the value inside it.
#include <QProgressBar>

#include "platform/forms/control.h"

namespace platform {

class ProgressBar : public Control {
  Q_OBJECT

 public:
  explicit ProgressBar(Container& parent);

  float Min() const { return min_; }
  float Max() const { return max_; }
  float Value() const { return value_; }
  void setMin(float min);
  void setMax(float max);
  void setValue(float value);

 private:
  void apply();
  float min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace platform
