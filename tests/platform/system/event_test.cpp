// A control's event holds one handler: a second one given over it is reported as a wiring fault
// (debug builds stop there), and the last one given is the one that runs.
#include "platform/system/event.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Event, ASecondHandlerOverTheFirstIsCaught) {
  struct Case {
    const char* steps;  // 'a', 'b': a handler that records its name; '0': cleared
    int caught;
    const char* runs;  // what a raised event records
  };
  const Case cases[] = {
      {"a", 0, "a"},   {"ab", 1, "b"},  {"a0b", 0, "b"}, {"0", 0, ""},
      {"00a", 0, "a"}, {"aba", 2, "a"}, {"a0", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    ScopedWiringCheck check;
    Event<void(std::string&)> event;
    for (const char* step = c.steps; *step; ++step) {
      const char name = *step;
      if (name == '0') {
        event = nullptr;
      } else {
        event = [name](std::string& log) { log += name; };
      }
    }
    EXPECT_EQ(check.wiredTwice(), c.caught);
    std::string log;
    if (event) event(log);
    EXPECT_EQ(log, c.runs);
    EXPECT_EQ(event == nullptr, std::string(c.runs).empty());
  }
}

// Outside a check, the report goes to the action set for the program (the tests' entry makes it
// a failure); a handler that replaces a cleared one is no report.
TEST(Event, ASecondHandlerOutsideACheckRunsTheWiredTwiceAction) {
  static int reports = 0;
  reports = 0;
  const WiredTwiceAction before = SetWiredTwiceAction([] { ++reports; });
  Event<void()> event;
  event = [] {};
  event = nullptr;
  event = [] {};
  EXPECT_EQ(reports, 0);
  event = [] {};
  EXPECT_EQ(reports, 1);
  SetWiredTwiceAction(before);
}

}  // namespace
}  // namespace platform
