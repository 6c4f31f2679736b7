/*
 * Defines the sets logging category, enabled from warnings upward by default.
 */
#include "sets/logic/sets_log.h"

namespace sets {

Q_LOGGING_CATEGORY(lcSets, "cumulor.sets", QtWarningMsg)

}  // namespace sets
