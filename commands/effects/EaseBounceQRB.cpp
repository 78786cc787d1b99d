#include "commands/effects/EaseBounceQRB.h"

#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseType.h"

namespace {

// Float constants, as the curve was authored; only the third threshold is
// compared in double precision.
constexpr float FACTOR = 7.5625f;
constexpr float DIVISOR = 2.75f;

float Progress(float t, float d) {
    if (!(d > 0.0f))
        return 1.0f;
    const float u = t / d;
    // Written so that NaN counts as the start.
    if (!(u > 0.0f))
        return 0.0f;
    return u < 1.0f ? u : 1.0f;
}

const bool REGISTERED_AT_START_UP = [] {
    EaseBounceQRB::Register();
    return true;
}();

}  // namespace

float EaseBounceQRB::EaseOut(float t, float b, float c, float d) {
    float u = Progress(t, d);
    if (u < 1.0f / DIVISOR) {
        u = FACTOR * u * u;
    } else if (u < 2.0f / DIVISOR) {
        u -= 1.5f / DIVISOR;
        u = FACTOR * u * u + 0.75f;
    } else if (static_cast<double>(u) < 2.5 / 2.75) {
        u -= 2.25f / DIVISOR;
        u = FACTOR * u * u + 0.9375f;
    } else {
        u -= 2.625f / DIVISOR;
        u = FACTOR * u * u + 0.984375f;
    }
    return u * c + b;
}

void EaseBounceQRB::Register() {
    (void)REGISTERED_AT_START_UP;
    if (!engine::Ease::HasCustomEase(engine::EaseType::QRBBounceOut))
        engine::Ease::SetCustomEase(engine::EaseType::QRBBounceOut, &EaseBounceQRB::ZestOut);
}
