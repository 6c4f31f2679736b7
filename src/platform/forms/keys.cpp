/*
 * Translates Qt key, modifier and mouse-button values into the codes declared in keys.h. Letters
 * and digits already share their Qt values, F-keys are offset from 112, and the rest go through a
 * switch. Unmapped keys and buttons give 0.
 */
#include "platform/forms/keys.h"

namespace platform {

Integer KeyCodeFromQt(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<Integer>(key);  // 65..90
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<Integer>(key);  // 48..57
  // The F-keys are consecutive in Qt, so Key_F5, which is Key_F1 + 4, gives 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<Integer>(112 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab, and both give 9.
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    default:
      // Keys outside the ranges and cases above, such as Qt::Key_Menu, give 0.
      return 0;
  }
}

Integer ShiftFromQt(Qt::KeyboardModifiers m) {
  Integer shift = 0;
  // The bits add up: Shift with Alt gives 1 | 4 = 5.
  if (m & Qt::ShiftModifier) shift |= 1;
  if (m & Qt::ControlModifier) shift |= 2;
  if (m & Qt::AltModifier) shift |= 4;
  return shift;
}

// Takes the one button of a press or release; any button other than the three listed gives 0.
Integer ButtonFromQt(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// Takes every button held at once: left and right together give 3.
Integer ButtonsFromQt(Qt::MouseButtons buttons) {
  Integer b = 0;
  if (buttons & Qt::LeftButton) b |= 1;
  if (buttons & Qt::RightButton) b |= 2;
  if (buttons & Qt::MiddleButton) b |= 4;
  return b;
}

}  // namespace platform
