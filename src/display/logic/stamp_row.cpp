/*
 * Places the stamp row in twips: Text3 goes 1920 from the right edge, Text7 at 120, and Text1 in
 * the gap between them.
 */
#include "display/logic/stamp_row.h"

namespace display {

StampRow PlaceStampRow(const StampRowInput& in) {
  StampRow row;
  const Single w = in.frameWidth;
  row.text3Left = w - 1920;
  row.text7Left = 120;
  row.text1Left = row.text7Left + in.text7Width + (w - 240 - in.text3Width - in.text7Width) / 2 -
                  in.text1Width / 2;
  if (w >= kStripBoxMinFrame) {
    row.stripLeft = w - 1905;
    row.stripWidth = 1785;
    // A hidden stamp box leaves the strip's visibility unset rather than false.
    if (in.stampBoxHidden == 0) row.stripVisible = true;
  } else {
    row.stripVisible = false;
  }
  return row;
}

}  // namespace display
