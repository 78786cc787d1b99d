/*
 * Holds the current output in one static slot that is never left null, so Get can dereference it
 * unchecked.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"

namespace engine {

namespace {

std::shared_ptr<IAudio>& Current() {
    static std::shared_ptr<IAudio> current = std::make_shared<NullAudio>();
    return current;
}

}  // namespace

IAudio& Audio::Get() {
    return *Current();
}

std::shared_ptr<IAudio> Audio::Shared() {
    return Current();
}

void Audio::Set(std::shared_ptr<IAudio> audio) {
    Current() = audio ? std::move(audio) : std::make_shared<NullAudio>();
}

// The initialiser saves the old output before the body replaces it; nested scopes must end in
// reverse order.
ScopedAudio::ScopedAudio(std::shared_ptr<IAudio> audio) : _previous(Audio::Shared()) {
    Audio::Set(std::move(audio));
}

ScopedAudio::~ScopedAudio() {
    Audio::Set(std::move(_previous));
}

}  // namespace engine
