#include "platform/system/event.h"

#include "platform/system/platform_log.h"

namespace platform {

namespace {
ScopedWiringCheck* g_check = nullptr;
}  // namespace

ScopedWiringCheck::ScopedWiringCheck() : outer_(g_check) { g_check = this; }
ScopedWiringCheck::~ScopedWiringCheck() { g_check = outer_; }

void EventWiredTwice() {
  if (g_check) {
    ++g_check->wiredTwice_;
    return;
  }
  qCWarning(lcPlatform) << "an event was given a second handler over its first";
  Q_ASSERT_X(false, "platform::Event", "an event was given a second handler over its first");
}

}  // namespace platform
