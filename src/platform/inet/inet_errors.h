#pragma once
// Status codes of a failed navigation or download (besides HTTP statuses such as 404), as
// 32-bit values: &H800C0005 compares equal to INET_E_RESOURCE_NOT_FOUND.
#include "platform/system/types.h"

namespace platform {

// The server cannot be reached, refused the connection or did not answer in time; also any
// server request while working offline.
inline constexpr Long INET_E_RESOURCE_NOT_FOUND = static_cast<Long>(0x800C0005u);
// A local file that does not exist or cannot be read.
inline constexpr Long INET_E_OBJECT_NOT_FOUND = static_cast<Long>(0x800C0006u);
// A download that reached the server but brought nothing usable (an HTTP error, an empty or
// wrong body), or whose file could not be written.
inline constexpr Long INET_E_DOWNLOAD_FAILURE = static_cast<Long>(0x800C0008u);
// An address whose scheme is not http, https, file or about (or no address at all).
inline constexpr Long INET_E_UNKNOWN_PROTOCOL = static_cast<Long>(0x800C000Du);

// The download was abandoned before it was done (the user or the session asked to stop).
inline constexpr Long E_ABORT = static_cast<Long>(0x80004004u);

// The download came but its file could not be written here: the disk (or the user's share of
// it, or the size a file may have) is full; the folder or file is not writable.
inline constexpr Long STG_E_MEDIUMFULL = static_cast<Long>(0x80030070u);
inline constexpr Long E_ACCESSDENIED = static_cast<Long>(0x80070005u);

// True for the codes of a download that failed on this computer, not at the server.
inline constexpr bool IsLocalWriteFailure(Long code) {
  return code == STG_E_MEDIUMFULL || code == E_ACCESSDENIED;
}

}  // namespace platform
