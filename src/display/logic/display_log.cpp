/*
 * Defines the display logging category, enabled from warnings upward by default.
 */
#include "display/logic/display_log.h"

namespace display {

Q_LOGGING_CATEGORY(lcDisplay, "cumulor.display", QtWarningMsg)

}  // namespace display
