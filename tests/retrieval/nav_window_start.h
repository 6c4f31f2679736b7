#pragma once
// The settings and count-down the navigation window is shown with in its tests and pictures:
// the first product, short range, the restart option on, five start images, a refresh every
// ten minutes with 100 seconds left.
#include "app/state/app_state.h"

namespace retrievaltest {

inline void SetNavWindowStart(app::AppState& s) {
  s.settings.ProductIndex = 0;
  s.settings.LongRange = 0;
  s.settings.RestartOption = 1;
  s.settings.MaxStartImages = 5;
  s.settings.RefreshInterval = 10;
  s.process.RefreshCountDown = 100;
}

}  // namespace retrievaltest
