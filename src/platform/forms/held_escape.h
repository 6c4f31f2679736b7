#pragma once
// Esc held down repeats: the window that the first press closed is gone, and each repeat would
// close or cancel the next window that opens (the navigate question, a pop-up menu) at once.
// Only what the key's auto-repeat sends is dropped, for the whole program; every press of its
// own, whether from a person, a tool that types for one, or an event sent to the window, acts.
// On X the server is asked to send a held key's repeats as presses with no release between
// (its detectable auto-repeat), so that they are told from fresh presses however late they come.

namespace platform {

// Installs the filter on the application once; later calls do nothing.
void DropHeldEscapeRepeats();

}  // namespace platform
