/*
 * Defines the logging category, with warnings and above enabled by default.
 */
#include "retrieval/logic/retrieval_log.h"

namespace retrieval {

Q_LOGGING_CATEGORY(lcRetrieval, "cumulor.retrieval", QtWarningMsg)

}  // namespace retrieval
