#pragma once
// Stands in for an embedded browser control until the program has one: a plain white area that
// remembers the last URL it was sent to and shows nothing of it.
#include <QString>

#include "platform/forms/control.h"

namespace platform {

class BrowserPlaceholder : public Control {
  Q_OBJECT

 public:
  explicit BrowserPlaceholder(Container& parent);

  void Navigate(const QString& url) { locationUrl_ = url; ++navigations_; }
  QString LocationURL() const { return locationUrl_; }
  int Navigations() const { return navigations_; }

 private:
  QString locationUrl_;
  int navigations_ = 0;
};

}  // namespace platform
