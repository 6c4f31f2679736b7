#pragma once
// The browser-cache calls of the program. There is no shared browser cache here (every
// request asks the server), so there is never anything to unlock or delete: both calls do
// nothing and answer success (non-zero).
#include "platform/system/types.h"

#include <QString>

namespace platform {

Long UnlockUrlCacheEntryFile(const QString& url, Long reserved = 0);
Long DeleteUrlCacheEntry(const QString& url);

}  // namespace platform
