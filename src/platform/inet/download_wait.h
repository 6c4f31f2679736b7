#pragma once
// What the window does while the program waits for a download: it keeps painting (the repaints
// already asked for are carried out) and shows the busy pointer once the wait is not short. No
// input, timer, socket or queued call is dispatched, so no handler of the program runs.
#include <QElapsedTimer>

namespace platform {

class DownloadWait {
 public:
  // Acts only on the GUI thread of a graphical application; elsewhere it does nothing.
  DownloadWait();
  ~DownloadWait();  // the pointer as it was
  DownloadWait(const DownloadWait&) = delete;
  DownloadWait& operator=(const DownloadWait&) = delete;

  bool active() const { return active_; }
  // Called every few milliseconds while the download runs.
  void tick();

  // How often tick() is called, and after how long a wait the busy pointer shows.
  static constexpr int kTickMs = 25;
  static constexpr int kBusyPointerAfterMs = 150;

 private:
  bool active_ = false;
  bool busyPointer_ = false;
  QElapsedTimer waited_;
};

}  // namespace platform
