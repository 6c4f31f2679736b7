#include "platform/inet/url_cache.h"

namespace platform {

Long UnlockUrlCacheEntryFile(const QString& /*url*/, Long /*reserved*/) { return 1; }

Long DeleteUrlCacheEntry(const QString& /*url*/) { return 1; }

}  // namespace platform
