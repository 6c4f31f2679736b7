#pragma once
// Failures this part of the program passes over are logged under "cumulor.app" as warnings,
// which show by default; its informational lines show only when asked for, with
// QT_LOGGING_RULES="cumulor.app.info=true" (or "cumulor.*=true" for everything).
#include <QLoggingCategory>

namespace app {

Q_DECLARE_LOGGING_CATEGORY(lcApp)

}  // namespace app
