#pragma once
// Failures this part of the program passes over are logged under "cumulor.platform"; a user sees
// them with QT_LOGGING_RULES="cumulor.platform.warning=true" (warnings show by default).
#include <QLoggingCategory>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

}  // namespace platform
