#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace KeloUtilities::Networking {

// The build's configuration as the agent header names it. One instance of
// each kind is made on first use and kept.
class KeloAgentBuildConfiguration {
public:
    virtual ~KeloAgentBuildConfiguration() = default;
    virtual std::string Configuration() const = 0;

    // The configuration text of the kind `type`, made by `make` the first time.
    static std::string GetConfigurationString(
        std::type_index type,
        const std::function<std::unique_ptr<KeloAgentBuildConfiguration>()>& make);

    template <typename T>
    static std::string GetConfigurationString() {
        return GetConfigurationString(typeid(T), [] { return std::make_unique<T>(); });
    }
};

// A released build talking to the production servers.
class StandardBuildConfiguration : public KeloAgentBuildConfiguration {
public:
    std::string Configuration() const override {
        return SERVER_CONFIG + std::string("-") + BUILD_CONFIG;
    }

private:
    static constexpr const char* SERVER_CONFIG = "production";
    static constexpr const char* BUILD_CONFIG = "release";
};

}  // namespace KeloUtilities::Networking
