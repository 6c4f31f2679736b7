#pragma once
// Failures this part of the program passes over are logged under "cumulor.display"; a user sees
// them with QT_LOGGING_RULES="cumulor.display.warning=true" (warnings show by default).
#include <QLoggingCategory>

namespace display {

Q_DECLARE_LOGGING_CATEGORY(lcDisplay)

}  // namespace display
