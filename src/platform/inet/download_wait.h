#pragma once
// What the program does while it waits for a download (on the GUI thread of a graphical
// application; elsewhere the wait only blocks):
//  - The window keeps painting (the repaints already asked for are carried out) and shows the
//    busy pointer once the wait is not short. No timer, input, socket or queued call of the
//    program is dispatched, so no handler of the program runs.
//  - The status clock keeps time: the call set with CallEachSecondOfADownload runs once a
//    second. It may only show things.
//  - A quit signal (SIGTERM, SIGINT, SIGHUP) abandons the download at once.
//  - A download not done after kStalledAfterMs has stalled as far as the user can tell: from
//    then on the window system's events are taken in, so that the user can end the wait. Each
//    input event goes to the program's rule for stalled input (SetStalledInputRule): it is held
//    and delivered, in its order, after the download (the default), or it abandons the download
//    at once. Timers and socket notifiers still wait for the end of the download; queued calls
//    posted to the window's thread are delivered, since nothing can hold them back. The window
//    can still be moved, sized and brought to the front.
// An abandoned download answers E_ABORT (inet_errors.h) and writes nothing.
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace platform {

// What becomes of an input event that comes while a download has stalled.
enum class StalledInput {
  Hold,            // delivered once the download is over
  AbandonAndHold,  // the download is abandoned at once; the event is delivered after it
  AbandonAndDrop,  // the download is abandoned at once; the event is dropped
};

// The program's rule for input during a stalled download. It is called while the download
// blocks, with the window the event is for and the event: it may note what it decides (set a
// flag, post a call) and must not run a handler of the program. No rule: every event is held.
using StalledInputRule = std::function<StalledInput(QObject* window, QEvent* event)>;
void SetStalledInputRule(StalledInputRule rule);

// Runs once a second of a download's wait (null: nothing).
void CallEachSecondOfADownload(std::function<void()> call);

// Abandons the download under way on this thread, if any (from the rule or the second's call).
void AbandonDownload();
// True while a download blocks its caller on this thread.
bool DownloadUnderWay();

class DownloadWait {
 public:
  DownloadWait();
  ~DownloadWait();  // the pointer as it was; held input delivered
  DownloadWait(const DownloadWait&) = delete;
  DownloadWait& operator=(const DownloadWait&) = delete;

  // Called every kTickMs while the download runs.
  void tick();
  // True once something has asked to abandon this download.
  bool abandoned() const;

  // How often tick() is called, after how long a wait the busy pointer shows, and after how
  // long the window takes in the user's input again.
  static constexpr int kTickMs = 25;
  static constexpr int kBusyPointerAfterMs = 150;
  static constexpr int kStalledAfterMs = 500;

 private:
  friend void AbandonDownload();
  class InputHold;

  bool gui_ = false;  // on the GUI thread of a graphical application
  bool busyPointer_ = false;
  bool abandoned_ = false;
  qint64 lastSecond_ = -1;
  QElapsedTimer waited_;
  DownloadWait* outer_ = nullptr;
  std::unique_ptr<InputHold> hold_;
};

}  // namespace platform
