#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Kelo::Reporting::Sentry::Models {

// The exception of a crash report: its type, message and the class it came from.
struct SentryExceptionModel {
    std::string type;
    std::string message;
    std::string module;

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["type"] = type;
        json["message"] = message;
        json["module"] = module;
        return json;
    }
};

}  // namespace Kelo::Reporting::Sentry::Models
