/*
 * Converts a twips box to pixels edge by edge; when the converted far edge does not lie past the
 * near one, the width or height is zero.
 */
#include "platform/forms/units.h"

namespace platform {

QRect TwipsRectToPixels(float left, float top, float width, float height) {
  const int x0 = TwipsToPixels(left);
  const int y0 = TwipsToPixels(top);
  const int x1 = TwipsToPixels(left + width);
  const int y1 = TwipsToPixels(top + height);
  return QRect(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
}

}  // namespace platform
