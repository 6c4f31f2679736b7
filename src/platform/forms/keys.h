#pragma once
// The key and mouse codes of window and control events: KeyCode as the Windows virtual-key
// number (27 Esc, 13 Enter, 65..90 letters, 112.. F1), Shift 1 Shift + 2 Ctrl + 4 Alt, mouse
// Button 1 left, 2 right, 4 middle.
#include <Qt>

#include "platform/system/types.h"

namespace platform {

inline constexpr Integer vbKeyEscape = 27;
inline constexpr Integer vbKeyReturn = 13;

Integer KeyCodeFromQt(int qtKey);  // 0 for a key without a code
Integer ShiftFromQt(Qt::KeyboardModifiers modifiers);
Integer ButtonFromQt(Qt::MouseButton button);
Integer ButtonsFromQt(Qt::MouseButtons buttons);

}  // namespace platform
