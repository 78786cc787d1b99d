#pragma once

namespace engine {
class GameObject;
}

// The persistent scene object "SingletonHolder" under which singletons made on
// request are kept.
class SingletonHolder {
public:
    SingletonHolder() = delete;

    static constexpr const char* NAME = "SingletonHolder";
    static constexpr const char* CHILD_PREFIX = "[singleton] ";

    // The first active scene object named NAME in the loaded scenes, or a new one
    // at the root of the active scene; either way kept across scene changes.
    static engine::GameObject* FindOrCreate();
};
