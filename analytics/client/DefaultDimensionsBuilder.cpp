/*
 * Collects the name and value pairs that describe player, build and device. Build reads the
 * player, the ids and the time zone on each call, while the system description is read once and
 * shared.
 */
#include "analytics/client/DefaultDimensionsBuilder.h"

#include <sys/utsname.h>

#include <cstdlib>

#include <fmt/format.h>

#include "analytics/client/Constants.h"
#include "analytics/client/Utils.h"
#include "analytics/client/VexloInstance.h"
#include "foundation/build/BuildMetadata.h"
#include "foundation/device/DeviceInfoHelper.h"
#include "foundation/device/Locale.h"

namespace VexloKit {

namespace {

struct SystemDescription {
    std::string platform = "Linux";
    std::string model;
    std::string operatingSystem;
};

const SystemDescription& System() {
    // A function-local static, so uname runs on the first call only and initialisation is
    // thread-safe.
    static const SystemDescription description = [] {
        SystemDescription d;
        struct utsname name {};
        // If uname fails, model and operating system stay empty and the platform is still
        // reported.
        if (uname(&name) == 0) {
            d.model = name.machine;
            d.operatingSystem = std::string(name.sysname) + " " + name.release;
        }
        return d;
    }();
    return description;
}

}  // namespace

std::vector<StringKeyValuePair> DefaultDimensionsBuilder::Build(const VexloInstance& di) {
    const SystemDescription& system = System();
    return {
        {"user_id", di.Player().id},
        {"user_type", di.Player().userType},
        {"install_id", di.InstallId()},
        {"sdk_version", Constants::SDK_VERSION},
        {"app_version", BuildMetadata::Version()},
        {"device_platform", system.platform},
        {"device_model", system.model},
        {"pkg_name", BuildMetadata::InternalProductName()},
        {"operating_system", system.operatingSystem},
        {"network_type", GetNetworkType()},
        {"timezone_offset", GetTimezoneOffset()},
        {"device_locale_language", KeloUtilities::Locale::SystemLocale()},
        {"device_locale_country", KeloUtilities::Locale::SystemLocaleCountry()},
        {Constants::DEVICE_ID_KEY, di.DeviceId()},
        {"android_id", DeviceInfoHelper::IDFV("Vexlo")},
    };
}

std::string DefaultDimensionsBuilder::FormatTimezoneOffset(long long offsetMinutes) {
    // Hours and minutes come from the magnitude, so the sign appears once: -210 gives 3 and 30,
    // hence "-03:30", and -30 keeps its sign as "-00:30". Zero gives "+00:00".
    const long long magnitude = std::llabs(offsetMinutes);
    return fmt::format("{0}{1:02}:{2:02}", offsetMinutes < 0 ? "-" : "+", magnitude / 60,
                       magnitude % 60);
}

std::string DefaultDimensionsBuilder::GetTimezoneOffset() {
    const DateTime now = Utils::UtcNow();
    // Integer division drops any part of a minute.
    return FormatTimezoneOffset(now.LocalUtcOffsetTicks() / DateTime::TICKS_PER_MINUTE);
}

}  // namespace VexloKit
