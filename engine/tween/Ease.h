#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/EaseType.h"

namespace engine {

// The ease table: every EaseType as a function of normalised time u in [0, 1].
//
// Curves 0 to 31 are the standard (Penner) formulas. Their end points are exact:
// ease(0) = 0 and ease(1) = 1, except Punch, which starts and ends at 0 (it kicks
// away from the start and settles back). Times outside [0, 1] (and NaN) are
// clamped, so overshooting curves never extrapolate.
//
// QRBBounceOut belongs to the game: it is evaluated by a function registered with
// SetCustomEase, which keeps the engine free of game code. Until one is registered
// it falls back to BounceOut, with one warning.
class Ease {
public:
    // The form a custom ease is called in: elapsed time and duration, both in seconds.
    using CustomEase = std::function<float(float elapsed, float duration)>;

    static constexpr int FIRST = static_cast<int>(EaseType::Linear);
    static constexpr int LAST = static_cast<int>(EaseType::QRBBounceOut);

    static float Evaluate(EaseType type, float u);
    // The ease at `elapsed` seconds of `duration`; a duration of zero or less is
    // already at its end.
    static float Evaluate(EaseType type, float elapsed, float duration);

    // Registers (or, with an empty function, removes) the function of a custom
    // ease. Only QRBBounceOut is custom; other types throw ArgumentOutOfRangeException.
    static void SetCustomEase(EaseType type, CustomEase ease);
    static bool HasCustomEase(EaseType type);

    static bool IsDefined(int value) { return value >= FIRST && value <= LAST; }
    // A stored number as an ease; throws ArgumentOutOfRangeException when unknown.
    static EaseType FromInt(int value);
    // Throws ArgumentOutOfRangeException for a value outside the enumeration.
    static void Validate(EaseType type);
    static std::string_view Name(EaseType type);
};

}  // namespace engine
