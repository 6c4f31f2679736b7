#pragma once
// Where a window comes back at the place stored at its last closing, on this screen.

namespace platform {

struct PlaceRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// A rectangle inside the work area stands as stored; one that reaches out of it (stored on a
// larger screen, or with the screen since made smaller) is moved in, and shrunk only along a
// side longer than the work area's, so that its title bar and its buttons are on the screen.
// Both in one unit.
PlaceRect PlaceInWorkArea(const PlaceRect& stored, const PlaceRect& workArea);

}  // namespace platform
