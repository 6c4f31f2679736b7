#pragma once
// Failures this part of the program passes over are logged under "cumulor.sets" as warnings,
// which show by default; its informational lines show only when asked for, with
// QT_LOGGING_RULES="cumulor.sets.info=true" (or "cumulor.*=true" for everything).
#include <QLoggingCategory>

namespace sets {

Q_DECLARE_LOGGING_CATEGORY(lcSets)

}  // namespace sets
