#pragma once
// Failures this part of the program passes over are logged under "cumulor.display" as warnings,
// which show by default; its informational lines show only when asked for, with
// QT_LOGGING_RULES="cumulor.display.info=true" (or "cumulor.*=true" for everything).
#include <QLoggingCategory>

namespace display {

Q_DECLARE_LOGGING_CATEGORY(lcDisplay)

}  // namespace display
