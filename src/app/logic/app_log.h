#pragma once
// Failures this part of the program passes over are logged under "cumulor.app"; a user sees them
// with QT_LOGGING_RULES="cumulor.app.warning=true" (warnings show by default).
#include <QLoggingCategory>

namespace app {

Q_DECLARE_LOGGING_CATEGORY(lcApp)

}  // namespace app
