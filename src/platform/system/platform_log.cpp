/*
 * Defines the platform logging category, showing warnings and worse by default.
 */
#include "platform/system/platform_log.h"

namespace platform {

Q_LOGGING_CATEGORY(lcPlatform, "cumulor.platform", QtWarningMsg)

}  // namespace platform
