#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Curves are computed in double and rounded once, so float callers see the
// formulas' values to the last bit they can hold.
constexpr double PI = 3.14159265358979323846;
// With this value BackIn dips to about -0.1 near u = 0.42, and BackOut peaks at about 1.1.
constexpr double BACK_OVERSHOOT = 1.70158;
// BackInOut halves the height of each half; the larger factor keeps its dip at about -0.1 all the
// same.
constexpr double BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525;
constexpr double ELASTIC_PERIOD = 0.3;
constexpr double ELASTIC_IN_OUT_PERIOD = 0.3 * 1.5;
constexpr double PUNCH_PERIOD = 0.3;

// Builds a symmetric curve from its "in" half: the first half runs at double speed and half
// height, the second is the same turned about (0.5, 0.5). With QuadIn, u = 0.25 gives 0.125 and u
// = 0.75 gives 0.875.
double InOut(double u, double (*in)(double)) {
    return u < 0.5 ? in(u * 2) / 2 : 1 - in((1 - u) * 2) / 2;
}

double PowerIn(double u, int power) {
    return std::pow(u, power);
}
double PowerOut(double u, int power) {
    return 1 - std::pow(1 - u, power);
}

double SineIn(double u) {
    return 1 - std::cos(u * PI / 2);
}
double SineOut(double u) {
    return std::sin(u * PI / 2);
}
double SineInOut(double u) {
    return -(std::cos(PI * u) - 1) / 2;
}

double QuadIn(double u) {
    return PowerIn(u, 2);
}
double CubicIn(double u) {
    return PowerIn(u, 3);
}
double QuartIn(double u) {
    return PowerIn(u, 4);
}
double QuintIn(double u) {
    return PowerIn(u, 5);
}

double ExpoIn(double u) {
    // At u = 0 this would give 2^-10, about 0.001, not 0; Evaluate returns the exact end before
    // getting here.
    return std::pow(2.0, 10 * (u - 1));
}
double ExpoOut(double u) {
    return 1 - std::pow(2.0, -10 * u);
}
double ExpoInOut(double u) {
    return u < 0.5 ? std::pow(2.0, 20 * u - 10) / 2 : (2 - std::pow(2.0, -20 * u + 10)) / 2;
}

double CircIn(double u) {
    return 1 - std::sqrt(1 - u * u);
}
double CircOut(double u) {
    return std::sqrt(1 - (u - 1) * (u - 1));
}

// Penner's elastic curves with amplitude 1, so the phase shift is a quarter period.
double ElasticIn(double u) {
    const double s = ELASTIC_PERIOD / 4;
    const double t = u - 1;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve arrives at exactly 1 when
    // u = 1.
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * PI / ELASTIC_PERIOD));
}
double ElasticOut(double u) {
    const double s = ELASTIC_PERIOD / 4;
    return std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * PI / ELASTIC_PERIOD) + 1;
}
double ElasticInOut(double u) {
    const double s = ELASTIC_IN_OUT_PERIOD / 4;
    // t runs from -1 to 1. At t = 0 the wave is -1, so both branches meet at 0.5.
    const double t = u * 2 - 1;
    const double wave = std::sin((t - s) * 2 * PI / ELASTIC_IN_OUT_PERIOD);
    return t < 0 ? -0.5 * std::pow(2.0, 10 * t) * wave : std::pow(2.0, -10 * t) * wave * 0.5 + 1;
}

// A decaying shake away from the start that settles back on it.
double Punch(double u) {
    // At u = 0.075, a quarter period, the sine is 1 and the value about 0.59. The formula leaves a
    // small remainder at u = 1, which Evaluate replaces with 0.
    return std::pow(2.0, -10 * u) * std::sin(u * 2 * PI / PUNCH_PERIOD);
}

double BackIn(double u) {
    return u * u * ((BACK_OVERSHOOT + 1) * u - BACK_OVERSHOOT);
}
double BackOut(double u) {
    const double t = u - 1;
    return t * t * ((BACK_OVERSHOOT + 1) * t + BACK_OVERSHOOT) + 1;
}
double BackInOut(double u) {
    const double s = BACK_IN_OUT_OVERSHOOT;
    double t = u * 2;
    if (t < 1)
        return 0.5 * (t * t * ((s + 1) * t - s));
    // Shifts the second half to t in [-1, 0), where the mirrored polynomial climbs past 1 and
    // comes back to it.
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double BounceOut(double u) {
    // Four arcs of one parabola. 7.5625 is 2.75 squared, so the first arc reaches 1 at u = 1/2.75.
    // Each later arc is centred by the subtraction and dips to 0.75, 0.9375 and 0.984375, that is
    // 1/4, 1/16 and 1/64 below 1.
    if (u < 1 / 2.75)
        return 7.5625 * u * u;
    if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        return 7.5625 * u * u + 0.75;
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return 7.5625 * u * u + 0.9375;
    }
    u -= 2.625 / 2.75;
    return 7.5625 * u * u + 0.984375;
}
double BounceIn(double u) {
    // BounceOut run backwards and upside down, so the small bounces come first.
    return 1 - BounceOut(1 - u);
}
double BounceInOut(double u) {
    return u < 0.5 ? BounceIn(u * 2) * 0.5 : BounceOut(u * 2 - 1) * 0.5 + 0.5;
}

// The interior (0 < u < 1) of curves 0 to 31; the end points are handled before.
double Interior(EaseType type, double u) {
    switch (type) {
        case EaseType::Linear:
            return u;
        case EaseType::SineIn:
            return SineIn(u);
        case EaseType::SineOut:
            return SineOut(u);
        case EaseType::SineInOut:
            return SineInOut(u);
        case EaseType::QuadIn:
            return QuadIn(u);
        case EaseType::QuadOut:
            return PowerOut(u, 2);
        case EaseType::QuadInOut:
            return InOut(u, QuadIn);
        case EaseType::CubicIn:
            return CubicIn(u);
        case EaseType::CubicOut:
            return PowerOut(u, 3);
        case EaseType::CubicInOut:
            return InOut(u, CubicIn);
        case EaseType::QuartIn:
            return QuartIn(u);
        case EaseType::QuartOut:
            return PowerOut(u, 4);
        case EaseType::QuartInOut:
            return InOut(u, QuartIn);
        case EaseType::QuintIn:
            return QuintIn(u);
        case EaseType::QuintOut:
            return PowerOut(u, 5);
        case EaseType::QuintInOut:
            return InOut(u, QuintIn);
        case EaseType::ExpoIn:
            return ExpoIn(u);
        case EaseType::ExpoOut:
            return ExpoOut(u);
        case EaseType::ExpoInOut:
            return ExpoInOut(u);
        case EaseType::CircIn:
            return CircIn(u);
        case EaseType::CircOut:
            return CircOut(u);
        case EaseType::CircInOut:
            return InOut(u, CircIn);
        case EaseType::ElasticIn:
            return ElasticIn(u);
        case EaseType::ElasticOut:
            return ElasticOut(u);
        case EaseType::ElasticInOut:
            return ElasticInOut(u);
        case EaseType::Punch:
            return Punch(u);
        case EaseType::BackIn:
            return BackIn(u);
        case EaseType::BackOut:
            return BackOut(u);
        case EaseType::BackInOut:
            return BackInOut(u);
        case EaseType::BounceIn:
            return BounceIn(u);
        case EaseType::BounceOut:
            return BounceOut(u);
        case EaseType::BounceInOut:
            return BounceInOut(u);
        // Both Evaluate forms divert this type to EvaluateCustom; the case is here only to keep
        // the switch complete.
        case EaseType::QRBBounceOut:
            break;
    }
    return u;
}

// Indexed by the enum's number, so the order must follow EaseType. A surplus name fails to
// compile, but a shortage would leave empty names at the end without an error.
constexpr std::array<std::string_view, Ease::LAST + 1> NAMES = {
    "Linear",       "SineIn",      "SineOut",      "SineInOut",  "QuadIn",    "QuadOut",
    "QuadInOut",    "CubicIn",     "CubicOut",     "CubicInOut", "QuartIn",   "QuartOut",
    "QuartInOut",   "QuintIn",     "QuintOut",     "QuintInOut", "ExpoIn",    "ExpoOut",
    "ExpoInOut",    "CircIn",      "CircOut",      "CircInOut",  "ElasticIn", "ElasticOut",
    "ElasticInOut", "Punch",       "BackIn",       "BackOut",    "BackInOut", "BounceIn",
    "BounceOut",    "BounceInOut", "QRBBounceOut",
};

struct CustomSlot {
    Ease::CustomEase function;
    bool warnedMissing = false;
};

// A local static is built on first use, so a function can be registered even while other globals
// are still being initialised.
CustomSlot& QrbSlot() {
    static CustomSlot slot;
    return slot;
}

// Callers pass a duration above zero and an elapsed time within [0, duration]. The registered
// function's result is returned as it is, without clamping.
float EvaluateCustom(float elapsed, float duration) {
    CustomSlot& slot = QrbSlot();
    if (slot.function)
        return slot.function(elapsed, duration);
    // A missing registration is a wiring fault of the game; the closest standard
    // curve keeps the animation playing, and one line says what is missing.
    if (!slot.warnedMissing) {
        slot.warnedMissing = true;
        Log::Warning("No function registered for ease QRBBounceOut; using BounceOut");
    }
    return Ease::Evaluate(EaseType::BounceOut, elapsed / duration);
}

}  // namespace

void Ease::Validate(EaseType type) {
    const int value = static_cast<int>(type);
    if (!IsDefined(value)) {
        throw ArgumentOutOfRangeException("type", "Unknown ease type " + std::to_string(value));
    }
}

EaseType Ease::FromInt(int value) {
    const auto type = static_cast<EaseType>(value);
    Validate(type);
    return type;
}

std::string_view Ease::Name(EaseType type) {
    Validate(type);
    return NAMES[static_cast<int>(type)];
}

float Ease::Evaluate(EaseType type, float u) {
    Validate(type);
    // A duration of 1 makes elapsed time equal to u. The u > 0 test sends NaN to 0, and 1.4
    // becomes 1.
    if (type == EaseType::QRBBounceOut)
        return EvaluateCustom(u > 0 ? std::fmin(u, 1.0f) : 0, 1);
    const bool returnsToStart = type == EaseType::Punch;
    // Written as !(u > 0) so that NaN counts as the start.
    if (!(u > 0))
        return 0;
    if (u >= 1)
        return returnsToStart ? 0 : 1;
    return static_cast<float>(Interior(type, u));
}

float Ease::Evaluate(EaseType type, float elapsed, float duration) {
    // Also catches a NaN duration and keeps the divisions below away from zero. The result is the
    // end value: 1 for the standard curves, 0 for Punch, and whatever the custom function gives
    // for (1, 1).
    if (!(duration > 0))
        return Evaluate(type, 1.0f);
    // The custom function sees real seconds here: 0.5 of 2 arrives as (0.5, 2), while the
    // normalised form would pass (0.25, 1).
    if (type == EaseType::QRBBounceOut) {
        Validate(type);
        return EvaluateCustom(elapsed > 0 ? std::fmin(elapsed, duration) : 0, duration);
    }
    return Evaluate(type, elapsed / duration);
}

void Ease::SetCustomEase(EaseType type, CustomEase ease) {
    if (type != EaseType::QRBBounceOut) {
        throw ArgumentOutOfRangeException(
            "type", "Only QRBBounceOut takes a custom function; the other eases are fixed");
    }
    CustomSlot& slot = QrbSlot();
    slot.function = std::move(ease);
    // Rearms the warning, so removing the function later gets one new message when the fallback is
    // next used.
    slot.warnedMissing = false;
}

bool Ease::HasCustomEase(EaseType type) {
    return type == EaseType::QRBBounceOut && static_cast<bool>(QrbSlot().function);
}

}  // namespace engine
