/*
 * Draws and caches encoded pictures on a pool of worker threads. Ask and DrawAhead record each
 * picture once in entries_ by name and queue the name in asked_ or ahead_. Workers take names
 * through Next, asked ones first, draw them without the lock, keep the bytes in the cost-limited
 * cache and call every waiting callback. One mutex covers the queues, the entries and the cache;
 * drawing and callbacks run outside it. Places in ahead_ carry a turn number, and Next skips a
 * place whose number no longer matches its entry.
 */
#include "picture_store.h"

#include <algorithm>

namespace radar_server {

// At least one worker, however small threads is; the cache's cost limit is in kilobytes, matching
// the costs Keep assigns.
PictureStore::PictureStore(int threads, int keptKilobytes, int maxAhead)
    : maxAhead_(maxAhead), kept_(keptKilobytes) {
  for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { Work(); });
}

// stopping_ is set under the lock, so a worker between checking its wait condition and sleeping
// cannot miss it. A worker in the middle of a draw finishes it and hands out the bytes before it
// sees the flag; pictures still queued are dropped without their callbacks being called.
PictureStore::~PictureStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// Null, not merely empty, when the picture is not kept; FileReply tells the two cases apart this
// way.
QByteArray PictureStore::Kept(const QString& name) {
  std::lock_guard lock(mutex_);
  const QByteArray* kept = kept_.object(name);
  return kept ? *kept : QByteArray();
}

// Repeated asks for one name share one draw, and later asks only add their callback. A kept
// picture is handed over on the calling thread after the lock is released, so done may call back
// into the store.
void PictureStore::Ask(Job job, Done done) {
  std::unique_lock lock(mutex_);
  if (const QByteArray* kept = kept_.object(job.name)) {
    const QByteArray bytes = *kept;
    lock.unlock();
    done(bytes);
    return;
  }
  auto it = entries_.find(job.name);
  // An entry made earlier by DrawAhead is reused with its own draw, and this job's draw is then
  // dropped.
  if (it == entries_.end()) it = entries_.insert(job.name, Entry{std::move(job.draw), {}});
  it->waiting.push_back(std::move(done));
  // The picture is already queued as asked or is being drawn, so done is called when that draw
  // ends.
  if (it->asked || it->drawing) return;
  it->asked = true;
  asked_.push_back(job.name);
  lock.unlock();
  // One new job needs only one worker.
  wake_.notify_one();
}

// Example: for jobs A, B and C with B already kept, A and C go to the front of ahead_ with A
// first, ahead of everything from earlier pages.
void PictureStore::DrawAhead(std::vector<Job> jobs) {
  {
    std::lock_guard lock(mutex_);
    // Each goes to the front in turn, from the last, so that the first is drawn first.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
      if (kept_.contains(job->name)) continue;
      auto it = entries_.find(job->name);
      if (it == entries_.end()) it = entries_.insert(job->name, Entry{std::move(job->draw), {}});
      if (it->asked || it->drawing) continue;
      // A name already in ahead_ gets a new turn here, and its older pair stays behind. Next and
      // the trim below skip that older pair, since its turn no longer matches.
      it->aheadTurn = ++turns_;
      ahead_.emplace_front(job->name, it->aheadTurn);
    }
    // Trims from the back, where the oldest pages' pictures are. The entry is erased only when
    // this pair is its current place and the picture is neither asked for nor being drawn, so a
    // name queued again nearer the front survives.
    while (static_cast<int>(ahead_.size()) > maxAhead_) {
      const auto [name, turn] = ahead_.back();
      ahead_.pop_back();
      const auto it = entries_.find(name);
      if (it != entries_.end() && it->aheadTurn == turn && !it->asked && !it->drawing)
        entries_.erase(it);
    }
  }
  // notify_all, since one page can bring more work than one worker can take.
  wake_.notify_all();
}

// Called with mutex_ held, including from inside the wait predicate. Each name it returns has
// already been popped, so no other worker can take it.
bool PictureStore::Next(QString* name) {
  while (!asked_.empty()) {
    *name = asked_.front();
    asked_.pop_front();
    const auto it = entries_.find(*name);
    // Skips a name whose entry is gone or is already being drawn.
    if (it != entries_.end() && !it->drawing) return true;
  }
  while (!ahead_.empty()) {
    const auto [front, turn] = ahead_.front();
    ahead_.pop_front();
    const auto it = entries_.find(front);
    if (it != entries_.end() && it->aheadTurn == turn && !it->asked && !it->drawing) {
      *name = front;
      return true;
    }
  }
  return false;
}

void PictureStore::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    QString name;
    wake_.wait(lock, [&] { return stopping_ || Next(&name); });
    if (stopping_) return;
    auto it = entries_.find(name);
    it->drawing = true;
    // The draw is copied because it runs after the lock is released, while other threads may
    // change entries_.
    const Draw draw = it->draw;
    lock.unlock();

    QByteArray bytes;
    try {
      bytes = draw();
    } catch (...) {
      bytes.clear();  // a picture that failed is drawn again when it is asked for
    }

    lock.lock();
    Keep(name, bytes);
    // Looked up again because inserts from other threads during the draw can move entries in the
    // hash. The entry is still there, since nothing else erases an entry marked drawing.
    it = entries_.find(name);
    std::vector<Done> waiting = std::move(it->waiting);
    entries_.erase(it);
    lock.unlock();
    // Callbacks run with the lock released, several for one draw when several asked, each getting
    // the same bytes.
    for (const Done& done : waiting) done(bytes);
  }
}

void PictureStore::Keep(const QString& name, const QByteArray& bytes) {
  // Empty bytes are never kept, so a picture that failed is drawn again the next time it is asked
  // for.
  if (bytes.isEmpty()) return;
  // The cost is what the bytes take, so the encoder's spare room is given back first.
  auto* kept = new QByteArray(bytes);
  kept->squeeze();
  // The cost is the squeezed size in kilobytes, at least 1: a 300-byte GIF costs 1 and a 150 KB
  // JPEG costs 150. QCache owns the pointer and evicts the least recently used pictures once the
  // total passes the limit.
  kept_.insert(name, kept, std::max<qsizetype>(1, kept->capacity() / 1024));
}

}  // namespace radar_server
