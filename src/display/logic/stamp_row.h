#pragma once
// Where the stamp box Text3, the position readout Text7 and the distance readout Text1 go in
// their row over the image, and whether the strip box Picture2 shows. Twips.
#include <optional>

#include "platform/system/types.h"

namespace display {

inline constexpr Single kStampRowHeight = 210;
inline constexpr Single kStripBoxMinFrame = 9840;  // narrower frames hide the strip box

struct StampRowInput {
  Single frameWidth = 0;  // Picture3.Width
  Single text3Width = 1800;
  Single text7Width = 0;
  Single text1Width = 0;
  Integer stampBoxHidden = 0;
};

struct StampRow {
  Single text3Left = 0;
  Single text7Left = 120;
  Single text1Left = 0;             // centred between Text7's right edge and Text3's left edge
  Single height = kStampRowHeight;  // of all three boxes
  // Picture2: visible false = hide; true = show; nothing = leave as it is.
  std::optional<bool> stripVisible;
  std::optional<Single> stripLeft;  // set only when the frame is wide enough
  std::optional<Single> stripWidth;
};

StampRow PlaceStampRow(const StampRowInput& in);

}  // namespace display
