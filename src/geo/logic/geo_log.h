#pragma once
// Failures this part of the program passes over are logged under "cumulor.geo" as warnings,
// which show by default; its informational lines show only when asked for, with
// QT_LOGGING_RULES="cumulor.geo.info=true" (or "cumulor.*=true" for everything).
#include <QLoggingCategory>

namespace geo {

Q_DECLARE_LOGGING_CATEGORY(lcGeo)

}  // namespace geo
