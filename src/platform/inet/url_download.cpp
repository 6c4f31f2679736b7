/*
 * Downloads an address into a file in steps, each failure answering its own code and reason. The
 * address and target are checked, then the network state; the body is fetched on the download
 * thread with the current idle and deadline times. It is then checked for emptiness and picture
 * kind and written whole to the file. The reason reaches the caller only at the end, whatever step
 * ended the work.
 */
#include "platform/inet/url_download.h"

#include <QUrl>
#include <atomic>
#include <cerrno>

#include "platform/inet/connection.h"
#include "platform/inet/download_thread.h"
#include "platform/inet/inet_errors.h"
#include "platform/system/atomic_file.h"

namespace platform {
namespace {

// Idle and overall limits in milliseconds, atomic so they may be read and set from any thread; the
// setters keep them at least 1.
std::atomic<int> timeoutMs{30000};
std::atomic<int> deadlineMs{60000};

bool endsWith(const QString& path, const char* suffix) {
  return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The body must be the kind of picture the target's name asks for.
QString wrongKind(const QString& path, const QByteArray& body) {
  if (endsWith(path, ".gif")) {
    if (!body.startsWith("GIF87a") && !body.startsWith("GIF89a"))
      return QStringLiteral("the body is not a GIF picture");
  } else if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
    // Only the first bytes are compared; a target with another suffix accepts any body.
    if (!body.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
      return QStringLiteral("the body is not a JPEG picture");
  }
  return QString();
}

}  // namespace

// Full disk, quota or file-size errors become STG_E_MEDIUMFULL, and a denied or read-only location
// E_ACCESSDENIED; any other error counts as a download failure.
Long LocalWriteFailureCode(int osError) {
  switch (osError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return STG_E_MEDIUMFULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return E_ACCESSDENIED;
    default:
      return INET_E_DOWNLOAD_FAILURE;
  }
}

int downloadTimeoutMs() { return timeoutMs.load(); }

// Zero or a negative value becomes 1, e.g. 0 is stored as 1 ms.
void setDownloadTimeoutMs(int ms) { timeoutMs.store(ms < 1 ? 1 : ms); }

int downloadDeadlineMs() { return deadlineMs.load(); }

void setDownloadDeadlineMs(int ms) { deadlineMs.store(ms < 1 ? 1 : ms); }

Long URLDownloadToFileA(const QString& url, const QString& path, QString* reason, qint64 maxBytes) {
  QString why;
  const Long code = [&]() -> Long {
    // Parsed strictly after trimming; an address that does not parse fails with unknown protocol,
    // just like a wrong scheme.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() ||
        !(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
          scheme == QLatin1String("file"))) {
      why = QStringLiteral("not an address that can be downloaded: %1").arg(url);
      return INET_E_UNKNOWN_PROTOCOL;
    }
    if (scheme != QLatin1String("file") && address.host().isEmpty()) {
      why = QStringLiteral("no server in the address: %1").arg(url);
      return INET_E_RESOURCE_NOT_FOUND;
    }
    if (path.isEmpty()) {
      why = QStringLiteral("no file to write to");
      return INET_E_DOWNLOAD_FAILURE;
    }
    // Only server addresses depend on the line; a file address is fetched even while offline.
    if (scheme != QLatin1String("file") && !connection().networkUsable()) {
      why = QStringLiteral("not connected (working offline or the line is down)");
      return INET_E_RESOURCE_NOT_FOUND;
    }

    Fetched fetched =
        fetchOnDownloadThread(address, downloadTimeoutMs(), downloadDeadlineMs(), maxBytes);
    if (fetched.code != 0) {
      why = fetched.reason;
      return fetched.code;
    }
    // An empty body fails even though the fetch itself reported success.
    if (fetched.body.isEmpty()) {
      why = QStringLiteral("the server sent an empty file");
      return INET_E_DOWNLOAD_FAILURE;
    }
    why = wrongKind(path, fetched.body);
    if (!why.isEmpty()) return INET_E_DOWNLOAD_FAILURE;

    int osError = 0;
    // Whole by the rename; not flushed to the disk: what was downloaded can be fetched again.
    const Result<> written = WriteFileAtomically(path, fetched.body, SyncToDisk::No, &osError);
    if (!written) {
      why = QStringLiteral("cannot write %1: %2").arg(path, written.error());
      return LocalWriteFailureCode(osError);
    }
    return 0;
  }();
  // On success why is empty, so a reason left over from an earlier call is cleared.
  if (reason) *reason = why;
  return code;
}

}  // namespace platform
