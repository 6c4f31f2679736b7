#pragma once
// A loaded machine beside the program under test: one spinning thread per core and a few more,
// for as long as the object lives and never longer than its bound. The thread that makes it
// drops to a lower priority first, so the spinning threads and every program it starts later
// (the program under test) compete with each other as on a loaded machine. A case that makes one
// is run apart from every other test that times against the wall clock (its ctest entry is one
// of the loading cases, tests/CMakeLists.txt; a case that is not fails).
#include <atomic>
#include <thread>
#include <vector>

namespace realprogram {

class BusyCores {
 public:
  // extra: threads beyond one per core; boundMs: when they stop at the latest.
  explicit BusyCores(int extra = 4, int boundMs = 120000);
  ~BusyCores();
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  static constexpr int kLoadNice = 10;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace realprogram
