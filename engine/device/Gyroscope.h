#pragma once

#include <memory>

#include "engine/device/IGyroscope.h"

namespace engine {

// The gyroscope the game reads: the one installed, or the desktop's, which
// has no sensor (unsupported, never enabled, identity attitude). Tests install
// a scripted one with ScopedGyroscope.
class Gyroscope {
public:
    Gyroscope() = delete;

    static IGyroscope& Get();
    // Null goes back to the desktop's.
    static void Set(std::shared_ptr<IGyroscope> gyroscope);
    static std::shared_ptr<IGyroscope> Current();
};

// Installs a gyroscope for the lifetime of the scope and restores the one before.
class ScopedGyroscope {
public:
    explicit ScopedGyroscope(std::shared_ptr<IGyroscope> gyroscope);
    ~ScopedGyroscope();
    ScopedGyroscope(const ScopedGyroscope&) = delete;
    ScopedGyroscope& operator=(const ScopedGyroscope&) = delete;

private:
    std::shared_ptr<IGyroscope> _previous;
};

}  // namespace engine
