#pragma once

#include <optional>
#include <string>

namespace engine {

// A sound known by its resource name ("Audio/Pop"). The samples stay with the
// audio backend that loaded it; the clip is the handle games pass around.
class AudioClip {
public:
    explicit AudioClip(std::string name, std::optional<float> length = std::nullopt)
        : _name(std::move(name)), _length(length) {}

    const std::string& Name() const { return _name; }
    // Seconds, when the backend could tell.
    std::optional<float> Length() const { return _length; }

private:
    std::string _name;
    std::optional<float> _length;
};

}  // namespace engine
