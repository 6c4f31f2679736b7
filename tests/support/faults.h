#pragma once
// Faults that the test harness finds beside the test's own checks: a child (the program, the
// stand-in server) that ended badly or wrote a sanitizer report, a message window that no one
// can answer. Each is reported through one hook: the test mains make it a failure of the
// running test; elsewhere (the benchmarks) it is written to stderr and counted, and the run
// fails at its end.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace testsupport {

// Reports a fault through the hook.
void ReportFault(const QString& fault);

using FaultHook = std::function<void(const QString& fault)>;

// Puts `hook` in place of the one before (at first: stderr and the count); answers that one.
FaultHook SetFaultHook(FaultHook hook);

// The faults reported through the default hook so far.
int FaultsCounted();

// While one exists, the faults reported are collected here, not reported (the harness's own
// tests).
class CollectedFaults {
 public:
  CollectedFaults() : previous_(SetFaultHook([this](const QString& f) { faults << f; })) {}
  ~CollectedFaults() { SetFaultHook(std::move(previous_)); }
  CollectedFaults(const CollectedFaults&) = delete;
  CollectedFaults& operator=(const CollectedFaults&) = delete;

  QStringList faults;

 private:
  FaultHook previous_;
};

}  // namespace testsupport
