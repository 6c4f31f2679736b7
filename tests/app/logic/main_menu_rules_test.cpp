/*
 * Checks two menu rules. MenuMarksFor turns five state values into the check marks of five menu
 * items. ShortcutFor maps a key code and a modifier mask to a shortcut, or to None.
 */
#include "app/logic/main_menu_rules.h"

#include <gtest/gtest.h>

namespace app {

TEST(MainMenuRules, MarksFollowTheState) {
  struct Case {
    const char* state;
    MenuInputs in;
    MenuMarks marks;
  };
  // A first value of -1 marks Offline, a second of 1 marks Auto Connect, and a fifth of 1 marks
  // the zoom-marks item. A third value of 1 clears the status bar mark. The side pane mark is set
  // at 1770 and stays clear at 1500 and at 0.
  const Case cases[] = {
      {"defaults: status bar and side pane shown",
       {0, 0, 0, 1770, 0},
       {false, false, true, true, false}},
      {"offline, auto-connect, markers not zoomed",
       {-1, 1, 0, 1770, 1},
       {true, true, true, true, true}},
      {"status bar and side pane hidden", {0, 0, 1, 0, 0}, {false, false, false, false, false}},
      {"side pane at 1500 counts as hidden",
       {0, 0, 0, 1500, 0},
       {false, false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const MenuMarks m = MenuMarksFor(c.in);
    EXPECT_EQ(m.mnuOffline, c.marks.mnuOffline);
    EXPECT_EQ(m.mnuAutoConnect, c.marks.mnuAutoConnect);
    EXPECT_EQ(m.mnuStatusBar, c.marks.mnuStatusBar);
    EXPECT_EQ(m.mnuShowNWSGraphics, c.marks.mnuShowNWSGraphics);
    EXPECT_EQ(m.mnuNaZoomMarks, c.marks.mnuNaZoomMarks);
  }
}

TEST(MainMenuRules, ShortcutsFireOnlyOnTheirOwnKeys) {
  struct Case {
    const char* what;
    Integer keyCode, shift;
    Shortcut shortcut;
  };
  // Key codes 16, 17 and 18 are Shift, Ctrl and Alt, and the mask uses 1 for Shift, 2 for Ctrl and
  // 4 for Alt. A shortcut fires only when the key pressed is itself a modifier that completes a
  // listed pair, or is Alt alone with mask 4 or 0. Any other key, or all three modifiers together,
  // gives None.
  const Case cases[] = {
      {"Alt pressed alone", 18, 4, Shortcut::PopupMenu},
      {"Alt pressed, modifier not yet reported", 18, 0, Shortcut::PopupMenu},
      {"Alt with a letter", 70, 4, Shortcut::None},
      {"Alt with F4", 115, 4, Shortcut::None},
      {"Ctrl pressed while Shift is held", 17, 1, Shortcut::ShowHideLeft},
      {"Shift pressed while Ctrl is held", 16, 2, Shortcut::ShowHideLeft},
      {"Shift+Ctrl with a letter", 65, 3, Shortcut::None},
      {"Alt pressed while Ctrl is held", 18, 2, Shortcut::ShowHideRight},
      {"Ctrl+Alt with a letter", 65, 6, Shortcut::None},
      {"Ctrl alone", 17, 2, Shortcut::None},
      {"Shift alone", 16, 1, Shortcut::None},
      {"Alt while Shift is held", 18, 1, Shortcut::None},
      {"all three", 16, 6, Shortcut::None},
      {"a plain letter", 65, 0, Shortcut::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShortcutFor(c.keyCode, c.shift), c.shortcut);
  }
}

}  // namespace app
