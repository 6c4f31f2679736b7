#include "platform/system/stored_place.h"

#include <algorithm>
#include <utility>

namespace platform {

PlaceRect PlaceInWorkArea(const PlaceRect& stored, const PlaceRect& workArea) {
  // Along one axis: no longer than the work area, then moved in as far as it reached out.
  const auto inside = [](float at, float length, float from, float areaLength) {
    const float area = std::max(areaLength, 0.0f);
    const float size = std::clamp(length, 0.0f, area);
    return std::pair{std::clamp(at, from, from + area - size), size};
  };
  const auto [left, width] = inside(stored.left, stored.width, workArea.left, workArea.width);
  const auto [top, height] = inside(stored.top, stored.height, workArea.top, workArea.height);
  return PlaceRect{left, top, width, height};
}

}  // namespace platform
