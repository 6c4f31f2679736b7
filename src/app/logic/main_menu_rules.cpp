/*
 * Turns the program's state into the pop-up menu's check marks and turns key presses into
 * shortcuts. Only the Shift, Ctrl and Alt keys themselves are classified, with the pressed key's
 * own bit merged into the reported modifiers.
 */
#include "app/logic/main_menu_rules.h"

namespace app {

namespace {
// Virtual-key numbers of the three modifier keys; any other KeyCode returns None at once.
constexpr Integer vbKeyShift = 16;
constexpr Integer vbKeyControl = 17;
constexpr Integer vbKeyAlt = 18;
// Bits of the Shift argument, which are combined and masked below.
constexpr Integer ShiftMask = 1;
constexpr Integer CtrlMask = 2;
constexpr Integer AltMask = 4;
}  // namespace

MenuMarks MenuMarksFor(const MenuInputs& in) {
  MenuMarks m;
  // Any nonzero value marks it, not only -1.
  m.mnuOffline = in.WorkOffline != 0;
  m.mnuAutoConnect = in.AutoConnect == 1;
  // Marked whenever the value is anything but 1, including 0 and values other than 1.
  m.mnuStatusBar = in.StatusBarHidden != 1;
  m.mnuShowNWSGraphics = in.SidePaneWidth > 1500;
  m.mnuNaZoomMarks = in.ZoomMarks == 1;
  return m;
}

Shortcut ShortcutFor(Integer KeyCode, Integer Shift) {
  Integer own = 0;
  switch (KeyCode) {
    case vbKeyShift:
      own = ShiftMask;
      break;
    case vbKeyControl:
      own = CtrlMask;
      break;
    case vbKeyAlt:
      own = AltMask;
      break;
    default:
      return Shortcut::None;
  }
  // The key's own modifier counts as held whether or not the window system reports it so.
  const Integer held = (Shift | own) & (ShiftMask | CtrlMask | AltMask);
  // For example, Ctrl pressed while Shift is held gives 17 and 1, so held is 3 and the result is
  // ShowHideLeft. Alt with Shift also held gives 5, which is None.
  switch (held) {
    case AltMask:
      return Shortcut::PopupMenu;
    case ShiftMask | CtrlMask:
      return Shortcut::ShowHideLeft;
    case CtrlMask | AltMask:
      return Shortcut::ShowHideRight;
    default:
      return Shortcut::None;
  }
}

}  // namespace app
