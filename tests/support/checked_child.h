#pragma once
// A child process of a test whose end is checked: the program started by a real-program test.
// It is tied to the test process (it dies with it), and what it writes (stdout and stderr) goes
// to a file of its own, so that it never waits on a pipe that no one reads. When the test is
// done with it (finish(), or the object's end) a child that still runs is asked to end (SIGTERM,
// the session's request to close) and its end is checked: status 0, or the test's own kill, and
// no sanitizer report in what it wrote; a fault is reported (support/faults.h) with the tail of
// its output. What it wrote is printed with the test's output.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class CheckedChild {
 public:
  // `name` names the child in reports ("the program").
  explicit CheckedChild(QString name);
  ~CheckedChild();
  CheckedChild(const CheckedChild&) = delete;
  CheckedChild& operator=(const CheckedChild&) = delete;

  void start(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             const QString& workingDir = QString());
  QProcess& process() { return process_; }
  const QProcess& process() const { return process_; }
  qint64 pid() const { return pid_; }

  // Kills the child (SIGKILL) on the test's purpose: its end is no fault, what it wrote before
  // still is checked.
  void kill();
  // Ends the child if it still runs (SIGTERM, then SIGKILL after graceMs) and checks its end
  // once: answers the fault, reported already (empty when none).
  QString finish(int graceMs = 20000);
  // What it has written so far.
  QByteArray output() const;

 private:
  QString name_;
  QTemporaryDir dir_;
  QProcess process_;
  qint64 pid_ = 0;
  bool started_ = false;
  bool killed_ = false;
  bool finished_ = false;
  QString fault_;
};

}  // namespace testsupport
