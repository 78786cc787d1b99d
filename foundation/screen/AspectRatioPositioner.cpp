/*
 * Takes the screen's ratio at start and moves the object to the local position its values give for
 * that ratio.
 */
#include "foundation/screen/AspectRatioPositioner.h"

#include "engine/core/Transform.h"

AspectRatioHelper::BandValues AspectRatioPositioner::Defaults() {
    AspectRatioHelper::BandValues values;
    values.valueForIphoneX = values.valueForReference = values.valueForIphone =
        values.valueForIpad = engine::Vector3::Zero();
    return values;
}

void AspectRatioPositioner::Start() {
    // Must come first: Reposition interpolates with the stored ratio, which is 0 until this call.
    // After a screen change, repeat both calls in this order.
    SetCurrentRatioAndScale();
    Reposition();
}

void AspectRatioPositioner::SetCurrentRatioAndScale() {
    _currentRatio = AspectRatioHelper::GetCurrentRatioType();
    _currentAspectRatio = AspectRatioHelper::CurrentAspectRatio();
}

void AspectRatioPositioner::Reposition() {
    GetTransform()->SetLocalPosition(
        AspectRatioHelper::ValueForBand(AspectRatioHelper::GetCurrentRatioType(),
                                        _currentAspectRatio, _values, engine::Vector3::Zero()));
}
