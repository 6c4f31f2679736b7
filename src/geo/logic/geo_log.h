#pragma once
// Failures this part of the program passes over are logged under "cumulor.geo"; a user sees them
// with QT_LOGGING_RULES="cumulor.geo.warning=true" (warnings show by default).
#include <QLoggingCategory>

namespace geo {

Q_DECLARE_LOGGING_CATEGORY(lcGeo)

}  // namespace geo
