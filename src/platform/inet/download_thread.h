#pragma once
// The program's download thread: one thread with its own event loop and network manager that
// carries out every download, so that a download costs no thread or manager start-up and can
// reuse a kept-alive connection to the server. It starts on first use and stops when the
// application object goes away (or at program exit when there is none).
#include "platform/system/types.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {

struct Fetched {
  Long code = 0;  // 0 = body received; else an INET_E_* failure code
  QByteArray body;
  QString reason;
};

// Bodies above this size fail the download.
constexpr qint64 kMaxDownloadBody = qint64(64) * 1024 * 1024;

// Fetches url on the download thread and blocks the calling thread until the answer is in; what
// the calling thread does meanwhile is download_wait.h's. Fails when no byte arrives for idleMs,
// and when the whole answer is not in deadlineMs after the start; answers E_ABORT at once when
// the wait is abandoned (the transfer is then dropped on the download thread). A body larger
// than maxBytes (at most kMaxDownloadBody) fails as soon as it is known to be: by the size the
// server declares, else once that much has come; no more than about maxBytes is ever held.
Fetched fetchOnDownloadThread(const QUrl& url, int idleMs, int deadlineMs,
                              qint64 maxBytes = kMaxDownloadBody);

// Stops the download thread and waits for it; downloads under way fail. The next fetch starts
// a new one.
void stopDownloadThread();

}  // namespace platform
