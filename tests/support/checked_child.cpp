/*
 * Runs one child program with its stdout and stderr appended to a file in a private temporary
 * folder, and checks its end once. start() records the pid, kill() marks a deliberate end, and
 * finish(), also run by the destructor, terminates a live child, judges its end, prints its output
 * and reports any fault.
 */
#include "support/checked_child.h"

#include <QFile>

#include <cstdio>
#include <utility>

#include "support/child_end.h"
#include "support/faults.h"
#include "support/tied_child.h"

namespace testsupport {

CheckedChild::CheckedChild(QString name) : name_(std::move(name)) {}

CheckedChild::~CheckedChild() { finish(); }

void CheckedChild::start(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env, const QString& workingDir) {
  const QString log = dir_.filePath(QStringLiteral("output.txt"));
  // Opening for writing creates the file empty before both channels append to it.
  QFile(log).open(QIODevice::WriteOnly);  // both channels append to it
  process_.setStandardOutputFile(log, QIODevice::Append);
  process_.setStandardErrorFile(log, QIODevice::Append);
  process_.setProcessEnvironment(env);
  if (!workingDir.isEmpty()) process_.setWorkingDirectory(workingDir);
  TieToThisProcess(process_);
  process_.start(program, args);
  started_ = true;
  // A child that does not start within 10 s keeps pid_ at 0, and finish() then checks nothing.
  if (process_.waitForStarted(10000)) pid_ = process_.processId();
}

void CheckedChild::kill() {
  killed_ = true;
  process_.kill();
  process_.waitForFinished(10000);
}

QByteArray CheckedChild::output() const {
  QFile f(dir_.filePath(QStringLiteral("output.txt")));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString CheckedChild::finish(int graceMs) {
  // Every later call returns the stored fault, so the destructor's call after an explicit one
  // reports nothing twice.
  if (finished_ || !started_ || pid_ == 0) return fault_;
  finished_ = true;
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(graceMs)) {
      fault_ = QStringLiteral("it did not end within %1 ms of SIGTERM").arg(graceMs);
      process_.kill();
      process_.waitForFinished(10000);
    }
  }
  const QByteArray out = output();
  // A timeout fault such as "it did not end within 20000 ms of SIGTERM" is kept over what EndFault
  // would say.
  if (fault_.isEmpty()) fault_ = EndFault(process_, out, killed_);
  if (!out.isEmpty()) {
    std::printf("--- what %s (pid %lld) wrote ---\n%s\n--- end of %s's output ---\n",
                qPrintable(name_), pid_, out.constData(), qPrintable(name_));
    std::fflush(stdout);
  }
  if (!fault_.isEmpty()) {
    ReportFault(QStringLiteral("%1 (pid %2): %3\n%4").arg(name_).arg(pid_).arg(fault_, Tail(out)));
  }
  return fault_;
}

}  // namespace testsupport
