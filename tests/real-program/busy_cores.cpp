#include "real-program/busy_cores.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <chrono>

#include <sys/resource.h>

namespace realprogram {

BusyCores::BusyCores(int extra, int boundMs) {
  // Such a case must run apart from the tests that time against the wall clock: the ctest
  // entries of the loading cases say so (tests/CMakeLists.txt).
  if (!qEnvironmentVariableIsSet("CUMULOR_LOADS_CORES")) {
    ADD_FAILURE() << "this case loads every core, but its ctest entry is not one of the loading "
                     "cases (tests/CMakeLists.txt), which run apart from the wall-clock tests "
                     "(set CUMULOR_LOADS_CORES=1 to run it by hand)";
  }
  // On Linux this lowers the calling thread; threads and processes it starts inherit it.
  setpriority(PRIO_PROCESS, 0, kLoadNice);
  const int count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) + extra;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (int i = 0; i < count; ++i) {
    threads_.emplace_back([this, until] {
      volatile unsigned long spin = 0;
      while (!stop_.load(std::memory_order_relaxed)) {
        for (int n = 0; n < 100000; ++n) spin = spin + 1;
        if (std::chrono::steady_clock::now() > until) return;
      }
    });
  }
}

BusyCores::~BusyCores() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

}  // namespace realprogram
