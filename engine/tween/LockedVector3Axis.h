#pragma once

namespace engine {

// Axes of a vector tween that keep the target's current value. A set of flags:
// None locks nothing (as does 0), X | Y locks both.
enum class LockedVector3Axis : int {
    None = 1,
    X = 2,
    Y = 4,
    Z = 8,
};

constexpr LockedVector3Axis operator|(LockedVector3Axis a, LockedVector3Axis b) {
    return static_cast<LockedVector3Axis>(static_cast<int>(a) | static_cast<int>(b));
}

// True when `axis` (X, Y or Z) is in the set.
constexpr bool IsAxisLocked(LockedVector3Axis set, LockedVector3Axis axis) {
    return (static_cast<int>(set) & static_cast<int>(axis)) != 0 && axis != LockedVector3Axis::None;
}

}  // namespace engine
