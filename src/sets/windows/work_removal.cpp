/*
 * Journals handed over by Remove wait in a queue under one mutex, and a single thread, started by
 * the first Remove, runs them one at a time in Run. The lock is released while a job touches the
 * disk. Remove, Stop and Wait never wait on file work. A waiting Wait sees changed_ when a job
 * ends or Stop is called. Each job's file system is wrapped in UntilClose over the same stopping_
 * flag, so a Stop made mid-job makes the job's next change fail.
 */
#include "sets/windows/work_removal.h"

#include "sets/logic/set_recovery.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

// Another file system whose changes all fail once the close has begun: a removal stops at its
// next step, and its journal stays.
class UntilClose : public ForwardingFileSystem {
 public:
  // closing_ refers to WorkRemoval::stopping_ and is read on every change, so a Stop from another
  // thread takes effect at the next call; reads are not overridden here.
  UntilClose(SetFileSystem& inner, const std::atomic<bool>& closing)
      : ForwardingFileSystem(inner), closing_(closing) {}
  platform::Result<> makeDir(const QString& path) override {
    return open() ? inner_.makeDir(path) : Closed();
  }
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override {
    return open() ? inner_.writeFile(path, bytes) : Closed();
  }
  platform::Result<> removeFile(const QString& path) override {
    return open() ? inner_.removeFile(path) : Closed();
  }
  platform::Result<> removeDir(const QString& path) override {
    return open() ? inner_.removeDir(path) : Closed();
  }
  platform::Result<> rename(const QString& from, const QString& to) override {
    return open() ? inner_.rename(from, to) : Closed();
  }
  platform::Result<> removeIn(const OpenFolder& in, const QString& name) override {
    return open() ? inner_.removeIn(in, name) : Closed();
  }
  platform::Result<> removeDirIn(const OpenFolder& in, const QString& name) override {
    return open() ? inner_.removeDirIn(in, name) : Closed();
  }
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override {
    return open() ? inner_.renameIn(from, name, to, newName) : Closed();
  }
  platform::Result<> makeDirIn(const OpenFolder& in, const QString& name) override {
    return open() ? inner_.makeDirIn(in, name) : Closed();
  }
  platform::Result<> copyFileIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                                const QString& newName) override {
    return open() ? inner_.copyFileIn(from, name, to, newName) : Closed();
  }
  platform::Result<> writeFileIn(const OpenFolder& in, const QString& name,
                                 const QByteArray& bytes) override {
    return open() ? inner_.writeFileIn(in, name, bytes) : Closed();
  }

 private:
  bool open() const { return !closing_; }
  static platform::Failure Closed() {
    return {QStringLiteral("The program is closing; the rest goes at the next start.")};
  }
  const std::atomic<bool>& closing_;
};

}  // namespace

WorkRemoval::~WorkRemoval() {
  // Stop comes first: it wakes Run's wait so the thread returns, and without it the join would
  // block on a thread waiting forever.
  Stop();
  if (thread_.joinable()) thread_.join();
}

void WorkRemoval::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Dropped journals are never deleted, so their folders are handled at the next start.
    jobs_.clear();
  }
  changed_.notify_all();
}

void WorkRemoval::Remove(SetFileSystem& fs, const ChangePlaces& places,
                         const QStringList& journals) {
  if (journals.isEmpty()) return;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    for (const QString& journal : journals) {
      // A journal is skipped when it is under way or already queued: handing over {A, B} while A
      // runs and B waits adds nothing.
      bool queued = journal == current_;
      for (const Job& job : jobs_) queued = queued || job.journal == journal;
      if (!queued) jobs_.push_back({&fs, places, journal});
    }
    // Once Stop has run, Remove returns above, so no thread is started after it.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void WorkRemoval::Wait() {
  std::unique_lock lock(mutex_);
  // Stopping also ends the wait, so a Stop never leaves a caller of Wait blocked on jobs that were
  // dropped.
  changed_.wait(lock, [this] { return stopping_ || (jobs_.empty() && current_.isEmpty()); });
}

void WorkRemoval::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    const Job job = jobs_.front();
    jobs_.pop_front();
    current_ = job.journal;
    // Unlocked for the file work.
    lock.unlock();
    UntilClose fs(*job.fs, stopping_);
    for (const QString& done : RemoveWorkOf(fs, job.places, {job.journal}))
      qCInfo(lcSets).noquote() << done;
    lock.lock();
    // Cleared and announced so that Wait, which needs both an empty queue and no current journal,
    // can return.
    current_.clear();
    changed_.notify_all();
  }
}

}  // namespace sets
