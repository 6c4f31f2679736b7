#pragma once
// Whether code under test waited on a FIFO at a path it should never open so: from a moment
// after it starts, a thread opens the FIFO for writing whenever a reader waits on it, which lets
// that reader go at once (it reads an empty file). Code that opens the FIFO to read, and would
// wait there for ever, is found out and released instead of hanging the test. Code that opens
// it without waiting never meets the thread: its open is over long before the thread looks.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

class FifoWatch {
 public:
  explicit FifoWatch(const QString& path, int lookAfterMs = 1000)
      : path_(QFile::encodeName(path)), thread_([this, lookAfterMs] {
          for (int waited = 0; waited < lookAfterMs && !stop_; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          while (!stop_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              held_ = true;
              ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
        }) {}
  ~FifoWatch() {
    stop_ = true;
    thread_.join();
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  bool held() const { return held_; }

 private:
  QByteArray path_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> held_ = false;
  std::thread thread_;
};

}  // namespace testsupport
