#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class RectTransform;

// Tweens of a UI rectangle's anchored position and size delta (the values the
// tween library has no class of its own for), built stopped like the tween
// library's others. A null rectangle gives a tween without target.
class UiTweens {
public:
    static std::shared_ptr<Vector2Tween> AnchoredPosition(RectTransform* rect, const Vector2& to,
                                                          float duration);
    // The anchored position with the local z.
    static std::shared_ptr<Vector3Tween> AnchoredPosition3D(RectTransform* rect, const Vector3& to,
                                                            float duration);
    static std::shared_ptr<Vector2Tween> SizeDelta(RectTransform* rect, const Vector2& to,
                                                   float duration);
};

}  // namespace engine
