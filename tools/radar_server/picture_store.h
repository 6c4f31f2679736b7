#pragma once
// The server's encoded pictures: those kept in memory, and those being drawn on worker threads,
// one per core. A picture a client waits for is drawn before every picture drawn ahead; the
// pictures drawn ahead (those a directory page lists, for the requests that follow it) wait
// behind, the latest page's first, and no more of them than `maxAhead`: the oldest are dropped.
// The callers never wait: a picture not kept is handed over when it is drawn.
#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace radar_server {

class PictureStore {
 public:
  using Draw = std::function<QByteArray()>;             // may run on any thread
  using Done = std::function<void(const QByteArray&)>;  // empty bytes: could not be drawn
  struct Job {
    QString name;  // unique per picture
    Draw draw;
  };

  PictureStore(int threads, int keptKilobytes, int maxAhead);
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The bytes of a kept picture; null when it is not kept.
  QByteArray Kept(const QString& name);
  // Hands the picture to `done`: at once when it is kept, else on a worker thread once it is
  // drawn. It is drawn before any picture drawn ahead that has not begun.
  void Ask(Job job, Done done);
  // Has the pictures drawn, in the given order, when no asked picture waits; they go before
  // those of earlier calls.
  void DrawAhead(std::vector<Job> jobs);

 private:
  struct Entry {
    Draw draw;
    std::vector<Done> waiting;
    bool asked = false;
    bool drawing = false;
    quint64 aheadTurn = 0;  // its place in ahead_; older places of it are stale
  };

  void Work();
  // The next picture to draw, asked ones first; false when there is none. Holds mutex_.
  bool Next(QString* name);
  void Keep(const QString& name, const QByteArray& bytes);

  const int maxAhead_;
  std::mutex mutex_;  // guards all below but workers_
  std::condition_variable wake_;
  QCache<QString, QByteArray> kept_;
  QHash<QString, Entry> entries_;  // pictures queued or being drawn
  std::deque<QString> asked_;
  std::deque<std::pair<QString, quint64>> ahead_;
  quint64 turns_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace radar_server
