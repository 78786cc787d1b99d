#pragma once

#include <nlohmann/json.hpp>

#include "engine/tween/EaseType.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The tuning of the board items' animations, read from
// "ScriptableObjectSingletons/BoardItemVisualAnimationsConfig". The hint record
// drives the hint wiggle and bump; the move record is kept with the asset for
// tuning, while falls and bounces play by the visual's own constants. Without
// the asset the defaults below stand.
class BoardItemVisualAnimationsConfig
    : public ScriptableObjectSingleton<BoardItemVisualAnimationsConfig> {
public:
    struct MoveAnimationProperties {
        float stepDuration = 0.14f;
        engine::EaseType moveEase = engine::EaseType::Linear;
        float bounceDownDuration = 0.175f;
        float bounceUpDuration = 0.225f;
        float bounceWorldTileSizeRatio = 0.035f;
        engine::EaseType bounceUpEase = engine::EaseType::BackOut;
        engine::EaseType bounceDownEase = engine::EaseType::SineOut;
    };

    struct ShakeAnimationProperties {
        float shakeAmount = 0.0f;
        float shakeDurationIn = 0.0f;
        float shakeDurationOut = 0.0f;
        int shakesCount = 0;
        float delayBetweenShakes = 0.0f;
        engine::EaseType easeForShakeIn = engine::EaseType::SineOut;
        engine::EaseType easeForShakeOut = engine::EaseType::SineIn;
    };

    struct HintAnimationProperties {
        ShakeAnimationProperties wiggleProps{8.0f, 0.08f, 0.08f, 3, 0.0f};
        ShakeAnimationProperties bumpProps{0.12f, 0.12f, 0.18f, 1, 0.0f};
    };

    // Members absent from the asset keep their defaults; a value of the wrong
    // kind, a negative duration or count, or an ease that does not exist is
    // refused with its field named, and the whole asset falls back.
    void LoadFrom(const nlohmann::ordered_json& json);

    MoveAnimationProperties moveAnimationProperties;
    HintAnimationProperties hintAnimationProperties;
};
