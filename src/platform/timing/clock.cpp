#include "platform/timing/clock.h"

#include "platform/timing/real_clock.h"

namespace platform {
namespace {

Clock* g_current = nullptr;

}  // namespace

Clock::~Clock() {
  // A clock dropped while still installed must not leave clock() dangling.
  if (g_current == this) g_current = nullptr;
}

Clock& realClock() {
  static RealClock real;
  return real;
}

Clock& clock() { return g_current ? *g_current : realClock(); }

ScopedClock::ScopedClock(Clock& clock) : previous_(g_current) { g_current = &clock; }

ScopedClock::~ScopedClock() { g_current = previous_; }

}  // namespace platform
