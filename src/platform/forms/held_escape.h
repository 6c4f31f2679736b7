#pragma once
// Esc held down repeats: the window that the first press closed is gone, and each repeat would
// close or cancel the next window that opens (the navigate question, a pop-up menu) at once.
// Only a fresh press of Esc acts; its repeats are dropped for the whole program. A key held down
// in the window system by a tool that typed the press and sent the release to a window (as
// `xdotool key --window` does when the window has the focus) repeats that way until the key is
// pressed and released again.

namespace platform {

// Installs the filter on the application once; later calls do nothing.
void DropHeldEscapeRepeats();

}  // namespace platform
