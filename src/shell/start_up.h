#pragma once
// Main: the program's start. Refuses a second running copy on the same data folder, builds the
// user's data tree, brings the settings in, sets the path variables, loads the hidden windows
// and shows Form1.
#include <QString>
#include <memory>

#include "shell/windows.h"
#include "platform/system/single_instance.h"

namespace shell {

struct MainOptions {
  QString appDir;  // the shipped data files; empty: found from the program's location
};

enum class MainResult {
  Shown,    // Form1 is shown (with the user's settings, or with defaults after a failure)
  Refused,  // another copy runs, or the lock file is not the user's: the user was told, no window
            // was loaded
};

// What lives as long as the program: the single-instance lock and the windows.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Windows& windows() { return windows_; }
  Form1* form1() { return windows_.form1.get(); }

 private:
  friend MainResult Main(Program& program, const MainOptions& options);
  std::unique_ptr<platform::SingleInstanceLock> lock_;
  Windows windows_;
};

// The start. On a failure while it reads the settings, the user sees one "Open Error - "
// message naming the step and the file, and the program opens with default settings.
MainResult Main(Program& program, const MainOptions& options = {});

}  // namespace shell
