#pragma once
// How a request to end the program reaches the main window's close in every state. Once
// installed (by the start-up, for the main window's life):
//  - SIGTERM, SIGINT and SIGHUP close the program as the close box does, settings written;
//  - the close box of the main window works while a message or another modal window blocks it
//    (the window system's request would be refused there, and lost);
//  - while a download has stalled, the close box abandons it and the close comes right after
//    the step under way; Esc gives up the downloads of the pass; a click on Shut-Down abandons
//    the download and then acts; the status clock keeps time.
#include <memory>

namespace shell {

class Form1;

class CloseRouting {
 public:
  explicit CloseRouting(Form1& form1);
  ~CloseRouting();
  CloseRouting(const CloseRouting&) = delete;
  CloseRouting& operator=(const CloseRouting&) = delete;

 private:
  class BlockedClose;
  std::unique_ptr<BlockedClose> blockedClose_;
};

}  // namespace shell
