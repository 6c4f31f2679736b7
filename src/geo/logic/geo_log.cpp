/*
 * Defines the geo logging category, enabled from warnings upward by default.
 */
#include "geo/logic/geo_log.h"

namespace geo {

Q_LOGGING_CATEGORY(lcGeo, "cumulor.geo", QtWarningMsg)

}  // namespace geo
