#pragma once
// Downloading a server file into a local file, as the program's download step does it.
#include "platform/inet/download_thread.h"
#include "platform/system/types.h"

#include <QString>

namespace platform {

// Fetches url (http, https or file) and writes what it brings to path; answers 0 when the file
// was written, else a failure code (INET_E_*; see inet_errors.h).
//
// - Blocks its caller until done. The transfer runs on the program's download thread
//   (download_thread.h) and the caller's thread dispatches nothing of the program meanwhile: no
//   timer, click or other event handler of the program runs during a download. The window still
//   paints what waits to be painted, the pointer shows busy and the status clock keeps time; a
//   quit signal, and once the download has stalled the input the program's rule names (a close
//   box, Esc, a stop button), abandon it at once: it then answers E_ABORT (download_wait.h).
// - Fails: while the connection service says the network is not usable (working offline, a
//   modem line down), at once; when the server cannot be reached or refuses; when no byte
//   arrives for downloadTimeoutMs(), or the whole file is not in downloadDeadlineMs() after the
//   start (a server that drips a byte at a time); on an HTTP error status; on an empty body; when
//   path ends in ".gif" and the body is not a GIF (GIF87a/GIF89a), or in ".jpg"/".jpeg" and it is
//   not a JPEG (FF D8 FF); when the body exceeds maxBytes (at most 64 MiB, the default: a file
//   expected small is given a small bound); when the file cannot be written (then
//   with a local code when the disk is full or the place not writable: STG_E_MEDIUMFULL,
//   E_ACCESSDENIED).
// - The file is written to a temporary file beside path and renamed over it once complete, so
//   path is never half-written; a failure leaves path as it was (absent, or the old file).
// - reason, when given, receives a line saying why a download failed (empty on success).
Long URLDownloadToFileA(const QString& url, const QString& path, QString* reason = nullptr,
                        qint64 maxBytes = kMaxDownloadBody);

// The code of a file that could not be written, from the system's error number:
// STG_E_MEDIUMFULL, E_ACCESSDENIED, else INET_E_DOWNLOAD_FAILURE.
Long LocalWriteFailureCode(int osError);

// The longest wait for the next byte of a download, in real milliseconds (the download runs
// outside the program's clock, which does not move while the caller is blocked). Default
// 30000; values below 1 count as 1.
int downloadTimeoutMs();
void setDownloadTimeoutMs(int ms);

// The longest a whole download may take, in real milliseconds. Default 60000; values below 1
// count as 1.
int downloadDeadlineMs();
void setDownloadDeadlineMs(int ms);

}  // namespace platform
