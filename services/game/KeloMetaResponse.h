/*
 * Carries the status and message the service puts inside its JSON answer, and counts the answer as
 * successful only when that status is exactly 200.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/json/JsonField.h"

namespace KeloServices {

// The "meta" block of every game-service answer.
struct KeloMetaResponse {
    static constexpr std::int32_t STATUS_OK = 200;

    std::string message;
    // Zero makes a default-built block read as not completed.
    std::int32_t status = 0;

    bool DidComplete() const { return status == STATUS_OK; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("message", &KeloMetaResponse::message),
                          JsonField("status", &KeloMetaResponse::status)};
    }
};

}  // namespace KeloServices
