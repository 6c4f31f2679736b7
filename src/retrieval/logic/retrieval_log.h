#pragma once
// Failures this part of the program passes over are logged under "cumulor.retrieval"; a user sees
// them with QT_LOGGING_RULES="cumulor.retrieval.warning=true" (warnings show by default).
#include <QLoggingCategory>

namespace retrieval {

Q_DECLARE_LOGGING_CATEGORY(lcRetrieval)

}  // namespace retrieval
