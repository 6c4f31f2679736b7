#pragma once
// Twips, the unit of every window and control geometry, and their conversion to pixels.
#include <QRect>

#include "platform/system/twips.h"

namespace platform {

// The pixel rectangle of a box given in twips. Both edges are converted and the size is
// their difference, so that boxes that touch in twips also touch in pixels.
QRect TwipsRectToPixels(float left, float top, float width, float height);

}  // namespace platform
