/*
 * Sorts a width-to-height ratio into a band, then turns band and ratio into a vector. The two
 * steps use different ratios: GetRatioType compares with the class constants, while ValueForBand
 * interpolates and scales with those stored in BandValues. Changing the stored ratios therefore
 * alters the values but not the band edges.
 */
#include "foundation/screen/AspectRatioHelper.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

using engine::Vector3;

namespace {

bool Near(float a, float ratio) {
    return std::abs(a - ratio) < AspectRatioHelper::_RATIO_TOLERANCE;
}

// From the lower neighbour's value at its ratio to the upper one's at its ratio.
Vector3 Between(float a, float lowerRatio, const Vector3& lowerValue, float upperRatio,
                const Vector3& upperValue) {
    // t is the lower neighbour's share, which is why Lerp starts from the upper value. For 1.5
    // between 1.3333 and 1.7778, t is 1 - 0.375 = 0.625, so values 0 and 100 give 37.5. The clamp
    // matters when stored ratios differ from the band edges; the two ratios must not be equal.
    const float t = 1.0f - (a - lowerRatio) / (upperRatio - lowerRatio);
    return Vector3::Lerp(upperValue, lowerValue, engine::Mathf::Clamp01(t));
}

// The value scaled by how far the ratio lies from the device's.
Vector3 Scaled(const Vector3& value, float ratio, float a) {
    // The factor reduces to a / ratio: a screen of 1.0 against 1.3333 gives 0.75 of the value.
    return value * (1.0f - (ratio - a) / ratio);
}

}  // namespace

float AspectRatioHelper::CurrentAspectRatio() {
    // Without the casts an integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(engine::Screen::Width()) /
           static_cast<float>(engine::Screen::Height());
}

AspectRatioHelper::RatioType AspectRatioHelper::GetCurrentRatioType() {
    return GetRatioType(CurrentAspectRatio());
}

AspectRatioHelper::RatioType AspectRatioHelper::GetRatioType(float a) {
    // The order of tests decides the edges: 1.32 ends here although it lies within the tolerance
    // of 1.3333, while 1.35 goes on to Ipad.
    if (a < iPadRatio)
        return RatioType::LessThanIpad;
    if (Near(a, iPadRatio))
        return RatioType::Ipad;
    // Runs before the Iphone test, so 1.77 is still in between although it is near 1.7778.
    if (iPadRatio < a && a < iPhoneRatio)
        return RatioType::BetweenIpadAndIphone;
    if (Near(a, iPhoneRatio))
        return RatioType::Iphone;
    if (iPhoneRatio < a && a < referenceRatio)
        return RatioType::BetweenIphoneAndRef;
    if (Near(a, referenceRatio))
        return RatioType::Reference;
    if (referenceRatio < a && a < iPhoneXRatio)
        return RatioType::BetweenRefAndX;
    if (Near(a, iPhoneXRatio))
        return RatioType::IphoneX;
    if (a > iPhoneXRatio)
        return RatioType::MoreThanIphoneX;
    // Only a ratio that is not a number gets this far, since every comparison with it is false.
    engine::Log::Error("Unable to determine aspect ratio. THIS SHOULD NEVER HAPPEN!");
    return RatioType::none;
}

Vector3 AspectRatioHelper::ValueForBand(RatioType band, float a, const BandValues& v,
                                        const Vector3& noneValue) {
    switch (band) {
        case RatioType::LessThanIpad:
            return v.scaleLessThanIpad ? Scaled(v.valueForIpad, v.ratioForIpad, a) : v.valueForIpad;
        case RatioType::Ipad:
            return v.valueForIpad;
        case RatioType::BetweenIpadAndIphone:
            return Between(a, v.ratioForIpad, v.valueForIpad, v.ratioForIphone, v.valueForIphone);
        case RatioType::Iphone:
            return v.valueForIphone;
        case RatioType::BetweenIphoneAndRef:
            return Between(a, v.ratioForIphone, v.valueForIphone, v.ratioForReference,
                           v.valueForReference);
        case RatioType::Reference:
            return v.valueForReference;
        case RatioType::BetweenRefAndX:
            return Between(a, v.ratioForReference, v.valueForReference, v.ratioForIphoneX,
                           v.valueForIphoneX);
        case RatioType::IphoneX:
            return v.valueForIphoneX;
        case RatioType::MoreThanIphoneX:
            return v.scaleMoreThanIphoneX ? Scaled(v.valueForIphoneX, v.ratioForIphoneX, a)
                                          : v.valueForIphoneX;
        case RatioType::none:
            break;
    }
    return noneValue;
}
