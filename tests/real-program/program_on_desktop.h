#pragma once
// The real program on the test's desktop (tests/support/run_in_own_desktop.sh: an X server with
// openbox and a network of its own), with the radar server stand-in where the program looks for
// it, and a person's ways to use it from outside: look at the screen, click, type, close.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "support/checked_child.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"
#include "support/x_desktop.h"

class QWidget;
namespace shell {
class Form1;
}

namespace realprogram {

class ProgramOnDesktop {
 public:
  // serverFaults: the stand-in's fault switches (--fault-...).
  explicit ProgramOnDesktop(const QStringList& serverFaults);
  // Ends the program if it still runs (as the session asks it to, SIGTERM) and checks its end,
  // and the server's: status 0 (or the test's own kill), no sanitizer report in their output.
  ~ProgramOnDesktop();
  ProgramOnDesktop(const ProgramOnDesktop&) = delete;
  ProgramOnDesktop& operator=(const ProgramOnDesktop&) = delete;

  // Starts the server and the program and waits until the main window shows the national map.
  // False with the reason in `why`.
  bool start(QString* why);
  // Clicks a site on the national map and answers Yes in the navigate window.
  bool startASite(QString* why);
  // Clicks a site on the national map; the navigate window it opens, waited for.
  std::optional<testsupport::TopWindow> clickASite(int timeoutMs);
  // Waits until the first frame's download has begun (the site's name comes into the title).
  bool waitForFirstFrame(QString* why);

  testsupport::XDesktop& desktop() { return x_; }
  const testsupport::TopWindow& mainWindow() const { return main_; }
  qint64 pid() const { return program_.pid(); }
  // Kills the program (SIGKILL) on the test's purpose; its end is no fault.
  void kill() { program_.kill(); }
  // The main window as it is now (its title changes with the process).
  QString mainTitle() const;
  // A message window of the program, waited for.
  std::optional<testsupport::TopWindow> waitForMessage(int timeoutMs) const;
  // Where the Shut-Down/Restart button lies in the main window's client area.
  QPoint shutDownButton() const;
  // Where the menu button (the pop-up menu) lies in the main window's client area.
  QPoint menuButton() const;

  // The program's end, waited for up to timeoutMs; -1 when it still runs. Its status and its
  // output are checked when it has ended (a fault fails the test).
  qint64 waitForEnd(int timeoutMs);
  // How long the process outlived its main window in the last waitForEnd (-1: not seen).
  qint64 outlivedWindowMs() const { return outlivedMs_; }

  QString userDir() const;  // the program's data folder
  QString settingsFile() const { return userDir() + QStringLiteral("/Cumulor.ini"); }
  // Saves what the screen shows (for a failure's report); answers the file.
  QString saveScreen(const QString& name) const;

 private:
  // The centre of a control of the main window, in its client area.
  QPoint controlCentre(const QWidget* (*control)(const shell::Form1&)) const;

  testsupport::XDesktop x_;
  testsupport::TempDir dir_;
  radar_server::ServerProcess server_;
  testsupport::CheckedChild program_{QStringLiteral("the program")};
  testsupport::TopWindow main_;
  qint64 outlivedMs_ = -1;
};

}  // namespace realprogram
