#include "platform/inet/download_thread.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/inet/download_wait.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/server_request.h"

namespace platform {
namespace {

// One download asked for: the caller waits on it, the download thread fills it in.
struct Job {
  QUrl url;
  int idleMs = 0;
  int deadlineMs = 0;
  qint64 maxBytes = kMaxDownloadBody;
  std::mutex mutex;
  std::condition_variable doneChanged;
  bool done = false;
  Fetched result;

  void finish(Fetched answer) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (done) return;
      result = std::move(answer);
      done = true;
    }
    doneChanged.notify_all();
  }
};

// Each download starts without cookies, as a fresh browser session would.
class NoCookies : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// What the network layer holds of an answer before the transfer takes it: it stops reading the
// server meanwhile, so that a body never piles up beyond the job's bound.
constexpr qint64 kReadBufferBytes = 256 * 1024;

int httpStatusOf(const QNetworkReply& reply) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return status.isValid() ? status.toInt() : 0;
}

Fetched judge(QNetworkReply* reply, const Job& job, QByteArray& body, bool timedOut, bool overdue,
              bool tooLarge, bool closing) {
  const QUrl& url = job.url;
  Fetched out;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int httpStatus = status.isValid() ? status.toInt() : 0;
  if (closing) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the download was stopped because the program is closing");
  } else if (timedOut) {
    out.code = INET_E_RESOURCE_NOT_FOUND;
    out.reason = QStringLiteral("no answer within %1 ms").arg(job.idleMs);
  } else if (overdue) {
    out.code = INET_E_RESOURCE_NOT_FOUND;
    out.reason = QStringLiteral("the file did not come whole within %1 ms").arg(job.deadlineMs);
  } else if (tooLarge) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the file is larger than %1 bytes").arg(job.maxBytes);
  } else if (httpStatus >= 400) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the server answered HTTP %1").arg(httpStatus);
  } else if (reply->error() == QNetworkReply::ContentNotFoundError && url.isLocalFile()) {
    out.code = INET_E_OBJECT_NOT_FOUND;
    out.reason = reply->errorString();
  } else if (reply->error() != QNetworkReply::NoError) {
    out.code = INET_E_RESOURCE_NOT_FOUND;
    out.reason = reply->errorString();
  } else if (httpStatus >= 300) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason =
        QStringLiteral("the server answered HTTP %1 without a usable redirect").arg(httpStatus);
  } else {
    out.body = std::move(body);
  }
  return out;
}

// One transfer under way; lives on the download thread.
class Transfer : public QObject {
 public:
  Transfer(QNetworkAccessManager& manager, std::shared_ptr<Job> job, QObject* parent)
      : QObject(parent), job_(std::move(job)) {
    reply_ = manager.get(serverRequest(job_->url));
    reply_->setParent(this);
    // No more than the bound is taken from the server before the body is judged.
    reply_->setReadBufferSize(std::clamp<qint64>(job_->maxBytes + 1, 1, kReadBufferBytes));
    idle_.setSingleShot(true);
    connect(reply_, &QNetworkReply::finished, this, [this] { complete(); });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
      // A file the server declares too large is not fetched at all.
      if (httpStatusOf(*reply_) >= 300) return;
      bool known = false;
      const qint64 declared =
          reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
      if (known && declared > job_->maxBytes) refuseTooLarge();
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { take(); });
    connect(reply_, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64) { idle_.start(job_->idleMs); });
    connect(&idle_, &QTimer::timeout, this, [this] {
      timedOut_ = true;
      reply_->abort();
    });
    idle_.start(job_->idleMs);
    // A server that drips a byte now and then keeps the idle time-out away: the whole download
    // has its own limit.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
      overdue_ = true;
      reply_->abort();
    });
    deadline_.start(job_->deadlineMs);
    if (reply_->isFinished()) complete();
  }

  // The thread is stopping, or the caller gave up waiting: fail the download at once.
  void cancel() {
    if (finished_) return;
    closing_ = true;
    reply_->abort();
    complete();
  }
  bool serves(const Job* job) const { return job_.get() == job; }

 private:
  // Takes what the reply holds; false (and the transfer aborted) when the file is too large.
  bool take() {
    if (tooLarge_) return false;
    const QByteArray piece = reply_->readAll();
    if (httpStatusOf(*reply_) >= 400) return true;  // an error page is not the file
    if (body_.size() + piece.size() > job_->maxBytes) {
      refuseTooLarge();
      return false;
    }
    body_ += piece;
    return true;
  }

  void refuseTooLarge() {
    tooLarge_ = true;
    body_ = QByteArray();
    reply_->abort();
  }

  void complete() {
    if (finished_) return;
    if (!closing_ && !timedOut_ && !overdue_ && reply_->error() == QNetworkReply::NoError) take();
    finished_ = true;
    idle_.stop();
    deadline_.stop();
    job_->finish(judge(reply_, *job_, body_, timedOut_, overdue_, tooLarge_, closing_));
    deleteLater();
  }

  std::shared_ptr<Job> job_;
  QNetworkReply* reply_ = nullptr;
  QByteArray body_;
  QTimer idle_;
  QTimer deadline_;
  bool timedOut_ = false;
  bool overdue_ = false;
  bool tooLarge_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

// What the download thread owns: the network manager and the transfers under way.
class Session : public QObject {
 public:
  Session() { manager_.setCookieJar(new NoCookies(&manager_)); }
  // The transfers hold replies of the manager: they go first.
  ~Session() override { qDeleteAll(findChildren<Transfer*>(Qt::FindDirectChildrenOnly)); }
  void start(std::shared_ptr<Job> job) { new Transfer(manager_, std::move(job), this); }
  void cancelAll() {
    for (Transfer* transfer : findChildren<Transfer*>(Qt::FindDirectChildrenOnly))
      transfer->cancel();
  }
  void cancel(const Job* job) {
    for (Transfer* transfer : findChildren<Transfer*>(Qt::FindDirectChildrenOnly))
      if (transfer->serves(job)) transfer->cancel();
  }

 private:
  QNetworkAccessManager manager_;
};

class DownloadThread : public QThread {
 public:
  DownloadThread() { setObjectName(QStringLiteral("download")); }

  // Waits until the thread can take jobs.
  void startAndWait() {
    start();
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return session_ != nullptr || ended_; });
  }

  // Hands a job to the thread; false when it is stopping.
  bool post(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || !session_) return false;
    Session* session = session_;
    QMetaObject::invokeMethod(
        session, [session, job] { session->start(job); }, Qt::QueuedConnection);
    return true;
  }

  // Drops a job's transfer (its caller no longer waits for it); nothing when it is done.
  void abandon(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!session_) return;
    Session* session = session_;
    QMetaObject::invokeMethod(
        session, [session, job] { session->cancel(job.get()); }, Qt::QueuedConnection);
  }

  // Jobs posted before this still start (and then fail as the thread closes); none after it.
  void stopAndWait() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      if (session_)
        QMetaObject::invokeMethod(
            session_, [this] { exit(0); }, Qt::QueuedConnection);
    }
    wait();
  }

 protected:
  void run() override {
    {
      Session session;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        session_ = &session;
      }
      ready_.notify_all();
      exec();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        session_ = nullptr;
      }
      session.cancelAll();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  Session* session_ = nullptr;
  bool stopping_ = false;
  bool ended_ = false;
};

// The one download thread of the program. Its own destructor stops it at program exit when no
// application object did so before.
struct Holder {
  std::mutex mutex;
  std::unique_ptr<DownloadThread> thread;
  ~Holder() { stop(); }

  void stop() {
    std::unique_ptr<DownloadThread> ending;
    {
      std::lock_guard<std::mutex> lock(mutex);
      ending = std::move(thread);
    }
    if (ending) ending->stopAndWait();
  }
};

Holder& holder() {
  static Holder h;
  return h;
}

void stopAtAppExit() { holder().stop(); }

}  // namespace

Fetched fetchOnDownloadThread(const QUrl& url, int idleMs, int deadlineMs, qint64 maxBytes) {
  auto job = std::make_shared<Job>();
  job->url = url;
  job->idleMs = idleMs;
  job->deadlineMs = deadlineMs;
  job->maxBytes = std::clamp<qint64>(maxBytes, 0, kMaxDownloadBody);
  bool posted = false;
  {
    Holder& h = holder();
    std::lock_guard<std::mutex> lock(h.mutex);
    if (!h.thread) {
      h.thread = std::make_unique<DownloadThread>();
      h.thread->startAndWait();
      // Stop the thread while the application object still exists, before its destructor
      // takes down what the network manager relies on.
      if (QCoreApplication::instance()) {
        qRemovePostRoutine(stopAtAppExit);
        qAddPostRoutine(stopAtAppExit);
      }
    }
    posted = h.thread->post(job);
  }
  if (!posted) {
    Fetched out;
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("downloads are stopped because the program is closing");
    return out;
  }
  DownloadWait wait;
  std::unique_lock<std::mutex> lock(job->mutex);
  while (!job->doneChanged.wait_for(lock, std::chrono::milliseconds(DownloadWait::kTickMs),
                                    [&] { return job->done; })) {
    lock.unlock();
    wait.tick();
    const bool abandoned = wait.abandoned();
    lock.lock();
    if (abandoned && !job->done) {
      lock.unlock();
      {
        Holder& h = holder();
        std::lock_guard<std::mutex> threadLock(h.mutex);
        if (h.thread) h.thread->abandon(job);
      }
      Fetched out;
      out.code = E_ABORT;
      out.reason = QStringLiteral("the download was abandoned");
      return out;
    }
  }
  return std::move(job->result);
}

void stopDownloadThread() { holder().stop(); }

}  // namespace platform
