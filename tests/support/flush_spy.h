#pragma once
// What the code under test flushes to the disk: every fsync, fdatasync and syncfs call of the
// test program is noted (with the path of its file, or "*" for a whole file system) while a
// FlushSpy lives, and then done as usual.
#include <QString>
#include <QStringList>

namespace testsupport {

class FlushSpy {
 public:
  FlushSpy();
  ~FlushSpy();
  FlushSpy(const FlushSpy&) = delete;
  FlushSpy& operator=(const FlushSpy&) = delete;

  // The paths flushed so far, in order ("*" for a whole file system).
  QStringList paths() const;
  // Whole file systems flushed so far.
  int wholeFileSystems() const;
};

}  // namespace testsupport
