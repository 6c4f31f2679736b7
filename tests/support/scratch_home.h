#pragma once
// The test process's own home: HOME and the XDG folders in a scratch folder made for this run of
// the process and removed at its end, so that what the tests, the libraries under them (a file
// dialog's saved state, D-Bus's address file) and the programs they start write never lands in
// the home of whoever runs the tests. Children started by a test inherit it, and no session bus
// is started for them. A test process started by another one (the child of a death test runs
// the test program again) works in the home of the one that started it, which removes it: one
// of its own would stay behind when the child dies.
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

class ScratchHome {
 public:
  ScratchHome();
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

 private:
  std::optional<QTemporaryDir> dir_;  // none when the home is the starting process's
};

}  // namespace testsupport
