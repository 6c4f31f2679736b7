#pragma once
// The removal of the work folders that finished changes leave behind (the old copy of a saved
// set, the loop an open replaced), on a thread of its own: the window never waits on the disk
// for it. The journals handed over are taken one at a time, in order, so no folder is ever
// removed by two removals at once. A clean-up journal stays on the disk until its folders are
// gone: a removal that a kill or the program's close cuts short is finished at the next start.
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_list.h"

namespace sets {

class WorkRemoval {
 public:
  WorkRemoval() = default;
  // Stop(), and returns when the removal's thread has ended.
  ~WorkRemoval();
  WorkRemoval(const WorkRemoval&) = delete;
  WorkRemoval& operator=(const WorkRemoval&) = delete;

  // Hands the clean-up journals over (RemoveWorkOf) and returns at once. fs is used from the
  // removal's thread and must bear that (the real disk does) and outlive the removal; a journal
  // already handed over and not yet done is not taken again.
  void Remove(SetFileSystem& fs, const ChangePlaces& places, const QStringList& journals);

  // Waits until everything handed over is done.
  void Wait();

  // Ends the removal after the file operation under way and drops what is not done: those
  // journals stay for the next start. Returns at once; nothing is taken after it.
  void Stop();

 private:
  struct Job {
    SetFileSystem* fs;
    ChangePlaces places;
    QString journal;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  QString current_;  // the journal under way; empty when none
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace sets
