#pragma once
// Failures this part of the program passes over are logged under "cumulor.sets"; a user sees them
// with QT_LOGGING_RULES="cumulor.sets.warning=true" (warnings show by default).
#include <QLoggingCategory>

namespace sets {

Q_DECLARE_LOGGING_CATEGORY(lcSets)

}  // namespace sets
