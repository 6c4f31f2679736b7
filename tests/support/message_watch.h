#pragma once
// Offscreen (the tests without a desktop, the benchmarks) no one can answer a message window or
// a standard message box: one that opens while no driver of the test waits to answer it would
// keep its modal wait for ever. The watch reports it as a fault at once (support/faults.h),
// naming its text, and closes it unanswered (Esc), so that the run goes on.
#include <QObject>

namespace testsupport {

class MessageWatch : public QObject {
 public:
  // Watches the application's windows from now on, while the platform is offscreen.
  MessageWatch();
  ~MessageWatch() override;
  MessageWatch(const MessageWatch&) = delete;
  MessageWatch& operator=(const MessageWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A driver of a test that answers message windows from inside their wait says so while it is
// armed: a message window that opens meanwhile is its to answer.
void MessageAnswerArmed();
void MessageAnswerDone();

class ScopedMessageAnswerer {
 public:
  ScopedMessageAnswerer() { MessageAnswerArmed(); }
  ~ScopedMessageAnswerer() { MessageAnswerDone(); }
  ScopedMessageAnswerer(const ScopedMessageAnswerer&) = delete;
  ScopedMessageAnswerer& operator=(const ScopedMessageAnswerer&) = delete;
};

}  // namespace testsupport
