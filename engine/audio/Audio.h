#pragma once

#include <memory>

#include "engine/audio/IAudio.h"

namespace engine {

// The process's sound output. Until start-up installs a device it is a
// NullAudio, so sound calls are always safe (tests and headless runs included).
class Audio {
public:
    static IAudio& Get();
    static std::shared_ptr<IAudio> Shared();
    // Installs an output; null goes back to a fresh NullAudio.
    static void Set(std::shared_ptr<IAudio> audio);
};

// Installs an output for the lifetime of a scope and puts the previous one
// back, for tests.
class ScopedAudio {
public:
    explicit ScopedAudio(std::shared_ptr<IAudio> audio);
    ~ScopedAudio();
    ScopedAudio(const ScopedAudio&) = delete;
    ScopedAudio& operator=(const ScopedAudio&) = delete;

private:
    std::shared_ptr<IAudio> _previous;
};

}  // namespace engine
