#pragma once

#include "foundation/singletons/Singleton.h"

namespace KeloUtilities {

// The switch for surfacing exceptions on a developer's device. Start-up calls
// Init; surfacing itself stays off (nothing registers the surfacer reporter),
// and a release build can never have it.
class ExceptionSurfacer : public Singleton<ExceptionSurfacer> {
public:
    static constexpr const char* FULL_TYPE_NAME = "KeloUtilities.ExceptionSurfacer";
    static constexpr const char* SHARE_SCREENSHOT_FILE = "error_screenshot.png";

    // Does nothing: the shake gesture that would open the surfacer is not used.
    static void Init(float shakeThreshold);

    // False in a release build: surfaced alerts and plain log files would show
    // players what only developers should see.
    static constexpr bool IsAvailable() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
};

}  // namespace KeloUtilities
