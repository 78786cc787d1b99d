#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Sorts the screen's aspect ratio (width over height) into bands around four landscape
// reference devices. Each exact band covers [r, r + tolerance) above its ratio r, since the
// in-between test runs before the upper neighbour's tolerance test; every portrait screen is
// LessThanIpad.
class AspectRatioHelper {
public:
    AspectRatioHelper() = delete;

    enum class RatioType {
        none = 0,
        LessThanIpad = 1,
        Ipad = 2,
        BetweenIpadAndIphone = 3,
        Iphone = 4,
        BetweenIphoneAndRef = 5,
        Reference = 6,
        BetweenRefAndX = 7,
        IphoneX = 8,
        MoreThanIphoneX = 9,
    };

    static constexpr float _RATIO_TOLERANCE = 0.025f;
    static constexpr engine::Vector2 iPadResolution{1920.0f, 1440.0f};
    static constexpr engine::Vector2 iPhoneResolution{1920.0f, 1080.0f};
    static constexpr engine::Vector2 refernceResolution{2000.0f, 1000.0f};
    static constexpr engine::Vector2 iPhoneXResolution{2436.0f, 1125.0f};
    static constexpr float iPadRatio = iPadResolution.x / iPadResolution.y;
    static constexpr float iPhoneRatio = iPhoneResolution.x / iPhoneResolution.y;
    static constexpr float referenceRatio = refernceResolution.x / refernceResolution.y;
    static constexpr float iPhoneXRatio = iPhoneXResolution.x / iPhoneXResolution.y;

    // The band of the current screen.
    static RatioType GetCurrentRatioType();
    // The band of a ratio; not a number logs an error and gives none.
    static RatioType GetRatioType(float aspectRatio);
    // The screen's width over its height (not a number for a 0 x 0 screen).
    static float CurrentAspectRatio();

    // Authored values per reference device, and whether the open-ended bands scale the
    // nearest device's value by the ratio (else they take it as it is).
    struct BandValues {
        float ratioForIphoneX = iPhoneXRatio;
        engine::Vector3 valueForIphoneX;
        float ratioForReference = referenceRatio;
        engine::Vector3 valueForReference;
        float ratioForIphone = iPhoneRatio;
        engine::Vector3 valueForIphone;
        float ratioForIpad = iPadRatio;
        engine::Vector3 valueForIpad;
        bool scaleLessThanIpad = false;
        bool scaleMoreThanIphoneX = true;
    };
    // The value for ratio `a` in `band`: a device's own value in its band, interpolated
    // between neighbours in the bands between them, `noneValue` for none.
    static engine::Vector3 ValueForBand(RatioType band, float a, const BandValues& values,
                                        const engine::Vector3& noneValue);
};
