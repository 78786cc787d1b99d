/*
 * Turns a text message from the platform into a new safe area. SendInsetMessage finds the listener
 * object by name, the listener parses the text, and only a fully valid rectangle goes on to
 * SafeZoneBounds.
 */
#include "foundation/screen/SafeZoneListener.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "foundation/screen/SafeZoneBounds.h"

namespace KeloUtilities {

namespace {

// The whole piece as a finite number; from_chars reads the same on every locale, as the
// native side writes plain decimal numbers.
std::optional<float> ParseNumber(std::string_view piece) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Checking the end rejects trailing text such as "12px", and the finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<engine::Rect> ParseArea(std::string_view text) {
    std::array<float, 4> values{};
    std::size_t count = 0;
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing blank, or an empty message, still yields
    // an empty last piece, which ParseNumber refuses.
    while (start <= text.size()) {
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        const std::optional<float> value = ParseNumber(text.substr(start, blank - start));
        // The count is tested before the store, so a fifth number fails the parse instead of
        // landing past the array.
        if (!value || count == values.size())
            return std::nullopt;
        values[count++] = *value;
        start = blank + 1;
    }
    if (count != values.size())
        return std::nullopt;
    return engine::Rect{values[0], values[1], values[2], values[3]};
}

}  // namespace

void SafeZoneListener::OnSafeAreaInsetsDidChange(const std::string& insetString) {
    const std::optional<engine::Rect> area = ParseArea(insetString);
    if (!area) {
        engine::Log::Error("Received invalid inset values from iOS");
        return;
    }
    SafeZoneBounds::ApplyNewSafeZone(*area);
}

bool SafeZoneListener::SendInsetMessage(const std::string& insetString) {
    for (SafeZoneListener* listener : engine::Object::FindObjectsOfType<SafeZoneListener>(true)) {
        if (listener->Name() == SafeZoneBounds::LISTENER_NAME) {
            listener->OnSafeAreaInsetsDidChange(insetString);
            // True means the message was delivered, even if the listener then rejected its text.
            return true;
        }
    }
    return false;
}

}  // namespace KeloUtilities
