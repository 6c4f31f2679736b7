#include "sets/windows/work_removal.h"

#include "sets/logic/set_recovery.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

// Another file system whose changes all fail once the close has begun: a removal stops at its
// next step, and its journal stays.
class UntilClose : public SetFileSystem {
 public:
  UntilClose(SetFileSystem& inner, const std::atomic<bool>& closing)
      : inner_(inner), closing_(closing) {}
  bool isFile(const QString& path) const override { return inner_.isFile(path); }
  bool isDir(const QString& path) const override { return inner_.isDir(path); }
  bool isLink(const QString& path) const override { return inner_.isLink(path); }
  QStringList files(const QString& dir) const override { return inner_.files(dir); }
  QStringList dirs(const QString& dir) const override { return inner_.dirs(dir); }
  QStringList links(const QString& dir) const override { return inner_.links(dir); }
  QByteArray read(const QString& path) const override { return inner_.read(path); }
  QByteArray readUpTo(const QString& path, qint64 most) const override {
    return inner_.readUpTo(path, most);
  }
  QString canonical(const QString& path) const override { return inner_.canonical(path); }
  void flush(const QString& dir) override { inner_.flush(dir); }
  platform::Result<> flushFile(const QString& path) override { return inner_.flushFile(path); }
  platform::Result<> makeDir(const QString& path) override {
    return open() ? inner_.makeDir(path) : Closed();
  }
  platform::Result<> copyFile(const QString& from, const QString& to) override {
    return open() ? inner_.copyFile(from, to) : Closed();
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

 private:
  bool open() const { return !closing_; }
  static platform::Failure Closed() {
    return {QStringLiteral("The program is closing; the rest goes at the next start.")};
  }
  SetFileSystem& inner_;
  const std::atomic<bool>& closing_;
};

}  // namespace

WorkRemoval::~WorkRemoval() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

void WorkRemoval::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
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
      bool queued = journal == current_;
      for (const Job& job : jobs_) queued = queued || job.journal == journal;
      if (!queued) jobs_.push_back({&fs, places, journal});
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void WorkRemoval::Wait() {
  std::unique_lock lock(mutex_);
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
    lock.unlock();
    UntilClose fs(*job.fs, stopping_);
    for (const QString& done : RemoveWorkOf(fs, job.places, {job.journal}))
      qCInfo(lcSets).noquote() << done;
    lock.lock();
    current_.clear();
    changed_.notify_all();
  }
}

}  // namespace sets
