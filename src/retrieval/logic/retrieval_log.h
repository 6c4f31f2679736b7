#pragma once
// Failures this part of the program passes over are logged under "cumulor.retrieval" as warnings,
// which show by default; its informational lines show only when asked for, with
// QT_LOGGING_RULES="cumulor.retrieval.info=true" (or "cumulor.*=true" for everything).
#include <QLoggingCategory>

namespace retrieval {

Q_DECLARE_LOGGING_CATEGORY(lcRetrieval)

}  // namespace retrieval
