#pragma once

#include <string>
#include <vector>

#include "analytics/client/AnalyticsHeader.h"

namespace VexloKit {

class VexloInstance;

// The default dimensions of a record header, in their fixed order, read from
// the instance, the build and the device at the moment the record is made.
class DefaultDimensionsBuilder {
public:
    static std::vector<StringKeyValuePair> Build(const VexloInstance& di);

    // "+hh:mm" or "-hh:mm" for an offset from UTC in minutes.
    static std::string FormatTimezoneOffset(long long offsetMinutes);
    static std::string GetTimezoneOffset();
    // The desktop build cannot see the network's kind: always "unknown".
    static std::string GetNetworkType() { return "unknown"; }
};

}  // namespace VexloKit
