/*
 * Defines the lcApp category, with warnings and worse enabled by default.
 */
#include "app/logic/app_log.h"

namespace app {

Q_LOGGING_CATEGORY(lcApp, "cumulor.app", QtWarningMsg)

}  // namespace app
