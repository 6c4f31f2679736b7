#pragma once
// A control's event: the one handler the code that wires the control gave it. An event is wired
// once, by the object that handles it: a handler given over another is a wiring fault (two places
// claim the event and the last one built wins), which debug builds stop at and others log.
// Clearing the event (`= nullptr`) and wiring it again is no fault.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Reports a handler given to an event that has one (see Event). A ScopedWiringCheck catches the
// reports instead.
void EventWiredTwice();

// What a report does besides the log, where no ScopedWiringCheck catches it: by default it
// stops a debug build; the tests' entry makes it a failure of the test that wired the event.
// Answers the action it replaces; nullptr puts the default back.
using WiredTwiceAction = void (*)();
WiredTwiceAction SetWiredTwiceAction(WiredTwiceAction action);

// Catches the reports of events wired twice while it lives (the tests of the wiring).
class ScopedWiringCheck {
 public:
  ScopedWiringCheck();
  ~ScopedWiringCheck();
  ScopedWiringCheck(const ScopedWiringCheck&) = delete;
  ScopedWiringCheck& operator=(const ScopedWiringCheck&) = delete;

  int wiredTwice() const { return wiredTwice_; }

 private:
  friend void EventWiredTwice();
  ScopedWiringCheck* outer_;
  int wiredTwice_ = 0;
};

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Event& operator=(std::nullptr_t) {
    handler_ = nullptr;
    return *this;
  }
  template <class F>
  requires std::is_constructible_v<Handler, F> Event& operator=(F&& f) {
    Handler next(std::forward<F>(f));
    if (next && handler_) EventWiredTwice();
    handler_ = std::move(next);
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(handler_); }
  // The handler itself, for a caller that keeps a copy while it runs.
  const Handler& handler() const { return handler_; }
  friend bool operator==(const Event& e, std::nullptr_t) { return !e.handler_; }
  R operator()(Args... args) const { return handler_(std::forward<Args>(args)...); }

 private:
  Handler handler_;
};

}  // namespace platform
