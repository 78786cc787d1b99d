/*
 * Gives the start-up hook an empty body, so the threshold has no effect.
 */
#include "analytics/reporting/surfacer/ExceptionSurfacer.h"

namespace KeloUtilities {

void ExceptionSurfacer::Init(float) {}

}  // namespace KeloUtilities
