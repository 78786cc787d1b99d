#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

namespace engine::testing {

// An engine with one scene object to tween, stepped at 64 frames per second: a
// frame of 1/64 s is exact in binary, so frame counts and seconds line up.
class TweenFixture : public solvane::testing::EngineFixture {
protected:
    static constexpr double FRAME = 1.0 / 64;

    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("Mover");
        transform = object->GetTransform();
        manager = &TweenManager::Require();
    }

    void Frames(int count) { app->StepFrames(count, FRAME); }

    GameObject* object = nullptr;
    Transform* transform = nullptr;
    TweenManager* manager = nullptr;
};

using solvane::testing::Near;

}  // namespace engine::testing
