#pragma once
// Failures this part of the program passes over are logged under "cumulor.platform" as warnings,
// which show by default; its informational lines show only when asked for, with
// QT_LOGGING_RULES="cumulor.platform.info=true" (or "cumulor.*=true" for everything).
#include <QLoggingCategory>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

}  // namespace platform
