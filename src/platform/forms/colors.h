#pragma once
// Colours as the program stores them: a Long &H00BBGGRR, or a system colour &H800000xx whose
// low byte is the index of a system colour (15 button face, 5 window, 8 window text, ...).
#include <QColor>
#include <QPalette>

#include "platform/system/types.h"

namespace platform {

inline constexpr Long SysButtonFace = static_cast<Long>(0x8000000F);
inline constexpr Long SysButtonText = static_cast<Long>(0x80000012);
inline constexpr Long SysWindow = static_cast<Long>(0x80000005);
inline constexpr Long SysWindowText = static_cast<Long>(0x80000008);

QColor BgrToColor(Long bgr);  // low 24 bits; a system colour resolves through the palette
Long ColorToBgr(const QColor& color);

bool IsSystemColor(Long value);

struct PaletteSlot {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};
// The palette role that stands for a system colour index (unknown indices: the window role).
PaletteSlot SystemColorSlot(Long value);

// A stored colour as a QColor: system colours from `palette`, others from their BGR bytes.
QColor ResolveColor(Long value, const QPalette& palette);

}  // namespace platform
