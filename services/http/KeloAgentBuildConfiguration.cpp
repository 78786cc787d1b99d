/*
 * Keeps one configuration object per type for the life of the process and asks it for its text on
 * each call.
 */
#include "services/http/KeloAgentBuildConfiguration.h"

#include <map>

namespace KeloUtilities::Networking {

std::string KeloAgentBuildConfiguration::GetConfigurationString(
    std::type_index type,
    const std::function<std::unique_ptr<KeloAgentBuildConfiguration>()>& make) {
    static std::map<std::type_index, std::unique_ptr<KeloAgentBuildConfiguration>> cached;
    auto it = cached.find(type);
    // `make` runs only on a miss; if it throws, nothing is stored and the next call tries again.
    if (it == cached.end())
        it = cached.emplace(type, make()).first;
    return it->second->Configuration();
}

}  // namespace KeloUtilities::Networking
