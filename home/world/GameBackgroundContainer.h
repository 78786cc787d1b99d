#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Places the current world theme's background under this object before its
// first frame; a theme without one shows the fallback object instead.
class GameBackgroundContainer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> fallbackRoot;

    void LoadBackgroundForCurrentTheme();
    // Places the template at `path`, or shows the fallback when there is none.
    void LoadBackground(const std::string& path);
    // The background placed, or null.
    engine::GameObject* Background() const { return _background.Get(); }

protected:
    void Start() override { LoadBackgroundForCurrentTheme(); }

private:
    engine::Ref<engine::GameObject> _background;
};
