#pragma once
// What the benchmark programs share around their registered benchmarks: the run itself, which
// fails (status 1) when a benchmark fails or loses a figure, and the brief run that the test run
// makes of every benchmark (bench/brief_run.sh).
#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/faults.h"
#include "support/message_watch.h"

namespace bench {

// The brief run (CUMULOR_BENCH_BRIEF set): every benchmark runs once, at its smallest size, so
// that one that hangs, aborts or loses a figure fails the test run. Its figures mean nothing.
inline bool Brief() {
  static const bool brief = qEnvironmentVariableIsSet("CUMULOR_BENCH_BRIEF");
  return brief;
}

// For the registrations: the iterations, repetitions and minimum time of a benchmark, and of
// a brief run.
inline benchmark::IterationCount Iterations(benchmark::IterationCount n) { return Brief() ? 1 : n; }
inline int Repetitions(int n) { return Brief() ? 1 : n; }
inline double MinTime(double seconds) { return Brief() ? 0.01 : seconds; }
// The sizes a benchmark runs at (->Apply(bench::Args<10000, 100000>)); a brief run takes the
// first.
template <std::int64_t First, std::int64_t... More>
void Args(benchmark::internal::Benchmark* b) {
  b->Arg(First);
  if (!Brief()) (b->Arg(More), ...);
}

// The console's report, which also notes every figure lost: a benchmark that failed (its
// error), one that ran no iteration or took no time, a counter that is not a number or below 0.
class CheckingReporter : public benchmark::ConsoleReporter {
 public:
  CheckingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      ++runs_;
      const std::string name = run.benchmark_name();
      if (run.error_occurred) {
        note(name, "failed: " + run.error_message);
        continue;
      }
      // The spread of repetitions may be 0 or not a number; the runs themselves are checked.
      if (run.run_type == Run::RT_Aggregate) continue;
      if (run.iterations < 1) note(name, "ran no iteration");
      if (!(run.real_accumulated_time > 0)) note(name, "took no time (its timing was lost)");
      for (const auto& [counter, value] : run.counters) {
        if (!std::isfinite(value.value) || value.value < 0)
          note(name, "counter " + counter + " is " + std::to_string(value.value));
      }
    }
  }

  int runs() const { return runs_; }
  int lost() const { return lost_; }

 private:
  void note(const std::string& name, const std::string& why) {
    ++lost_;
    std::fprintf(stderr, "FAIL: %s %s\n", name.c_str(), why.c_str());
    std::fflush(stderr);
  }

  int runs_ = 0;
  int lost_ = 0;
};

// Runs the registered benchmarks (the application object made already): 0, or 1 when one of
// them failed or lost a figure, none ran, or a fault was reported (a message window opened
// offscreen where no one can answer it, a server stand-in that ended badly).
inline int Run(int& argc, char** argv) {
  const testsupport::MessageWatch messages;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const int faults = testsupport::FaultsCounted();
  if (reporter.runs() == 0) std::fprintf(stderr, "FAIL: no benchmark ran\n");
  if (reporter.lost() > 0 || faults > 0 || reporter.runs() == 0) {
    std::fprintf(stderr, "The benchmark run FAILED (%d figure(s) lost, %d fault(s)).\n",
                 reporter.lost(), faults);
    return 1;
  }
  return 0;
}

// Offscreen windows unless the caller asked for a display (screenshots under Xvfb).
inline void UseOffscreenUnlessSet() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the registered benchmarks under a widgets application, offscreen unless set.
inline int RunWithWidgets(int& argc, char** argv) {
  UseOffscreenUnlessSet();
  QApplication app(argc, argv);
  return Run(argc, argv);
}

// Runs the registered benchmarks over one scene, built once the application object exists;
// `scene` points at it while they run.
template <class Scene>
int RunOverScene(int& argc, char** argv, Scene*& scene) {
  Scene s;
  scene = &s;
  const int status = Run(argc, argv);
  scene = nullptr;
  return status;
}

}  // namespace bench
