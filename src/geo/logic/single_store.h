#pragma once
// Storing an intermediate value in single precision, as the geo sequences do after each step.
#include <cmath>
#include <limits>
#include <optional>

#include "platform/system/types.h"

namespace geo {

// The value as a Single; nothing for a value that is not a number or lies beyond the range of
// a Single (the overflow a store must not pass on silently).
inline std::optional<Single> StoreSingle(double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<Single>::max()) {
    return std::nullopt;
  }
  return static_cast<Single>(value);
}

}  // namespace geo
