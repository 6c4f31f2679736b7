/*
 * Each timer made here is an Entry shared by the clock's list and by the Source that drives it, so
 * either side can outlive the other. Source::start arms an entry with a due time and a start
 * order; advance repeatedly picks the earliest armed entry up to its target, moves virtual time to
 * it, re-arms it one interval on, and runs its callback. Destroying a Source removes its entry
 * from the list. Destroying the clock clears every entry's back pointer, so Sources left behind do
 * nothing.
 */
#include "platform/timing/virtual_clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {

struct VirtualClock::Entry {
  VirtualClock* clock = nullptr;  // null once the clock is gone
  std::function<void()> onDue;
  bool armed = false;
  qint64 due = 0;
  qint64 interval = 0;
  quint64 order = 0;
};

class VirtualClock::Source : public TimerSource {
 public:
  explicit Source(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  // Disarming first matters: advance may be holding this entry while its own callback destroys the
  // timer, and the loop must not pick it again.
  ~Source() override {
    entry_->armed = false;
    if (VirtualClock* c = entry_->clock) std::erase(c->entries_, entry_);
  }
  void start(qint64 intervalMs) override {
    VirtualClock* c = entry_->clock;
    if (!c) return;
    // An interval of at least 1 keeps a periodic entry moving forward; with 0, due would never
    // pass the target and advance would fire it for ever.
    entry_->interval = std::max<qint64>(intervalMs, 1);
    entry_->due = c->now_ + entry_->interval;
    // A new order on every start puts a restarted timer behind the others already due at the same
    // time.
    entry_->order = c->nextOrder_++;
    entry_->armed = true;
  }
  void stop() override { entry_->armed = false; }
  bool belongsTo(const Clock& clock) const override { return entry_->clock == &clock; }

 private:
  std::shared_ptr<Entry> entry_;
};

VirtualClock::VirtualClock(const QDateTime& startUtc)
    : wallBase_(startUtc.isValid() ? startUtc.toUTC()
                                   : QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC)) {}

VirtualClock::~VirtualClock() {
  for (const auto& e : entries_) {
    e->clock = nullptr;
    e->armed = false;
  }
}

// Wall time is the base plus the ticks since the base was set: set at tick 1000 and read at tick
// 4000, it is the base plus 3000 ms.
QDateTime VirtualClock::nowUtc() const { return wallBase_.addMSecs(now_ - wallBaseTick_); }

void VirtualClock::setNowUtc(const QDateTime& utc) {
  if (!utc.isValid()) return;
  wallBase_ = utc.toUTC();
  wallBaseTick_ = now_;
}

// The entry is listed unarmed; it counts down only after Source::start.
std::unique_ptr<TimerSource> VirtualClock::createTimerSource(std::function<void()> onDue) {
  auto entry = std::make_shared<Entry>();
  entry->clock = this;
  entry->onDue = std::move(onDue);
  entries_.push_back(entry);
  return std::make_unique<Source>(std::move(entry));
}

void VirtualClock::pauseMs(qint64 ms) {
  if (ms < 1) return;
  advance(ms);
}

// The limit is inclusive, so a timer due exactly at the target fires.
std::shared_ptr<VirtualClock::Entry> VirtualClock::nextDue(qint64 limit) const {
  std::shared_ptr<Entry> best;
  for (const auto& e : entries_) {
    if (!e->armed || e->due > limit) continue;
    if (!best || e->due < best->due || (e->due == best->due && e->order < best->order)) best = e;
  }
  return best;
}

void VirtualClock::dispatchEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void VirtualClock::advance(qint64 ms) {
  // The target is fixed on entry; a nested advance inside a handler moves now_ itself.
  const qint64 target = now_ + std::max<qint64>(ms, 0);
  dispatchEvents();
  // Look the next timer up afresh after every firing: a handler may stop, restart or
  // destroy any timer, and may advance time itself.
  while (std::shared_ptr<Entry> e = nextDue(target)) {
    // The max keeps time from going back when a nested advance has already passed this entry's due
    // time.
    now_ = std::max(now_, e->due);
    // Re-arming before the call lets the handler's own stop or restart override it.
    e->due += e->interval;
    // The entry (and so the callback) stays alive while it runs, even if its timer is
    // destroyed by its own handler.
    e->onDue();
    dispatchEvents();
  }
  // Ends at the target, or later if a nested advance went past it.
  now_ = std::max(now_, target);
}

int VirtualClock::armedTimers() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->armed; }));
}

qint64 VirtualClock::msToNextTimer() const {
  qint64 best = -1;
  for (const auto& e : entries_)
    if (e->armed && (best < 0 || e->due - now_ < best)) best = e->due - now_;
  return best;
}

}  // namespace platform
