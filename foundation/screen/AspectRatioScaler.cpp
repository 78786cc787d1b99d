/*
 * Takes the screen's ratio at start and sets the object's local scale from its values per band.
 */
#include "foundation/screen/AspectRatioScaler.h"

#include "engine/core/Transform.h"

AspectRatioHelper::BandValues AspectRatioScaler::Defaults() {
    AspectRatioHelper::BandValues values;
    // One leaves an object without authored values at normal size; zero would collapse it.
    values.valueForIphoneX = values.valueForReference = values.valueForIphone =
        values.valueForIpad = engine::Vector3::One();
    return values;
}

void AspectRatioScaler::Start() {
    // Rescale reads the ratio stored here, so this call precedes it.
    SetCurrentRatioAndScale();
    Rescale();
}

void AspectRatioScaler::SetCurrentRatioAndScale() {
    _currentRatio = AspectRatioHelper::GetCurrentRatioType();
    _currentAspectRatio = AspectRatioHelper::CurrentAspectRatio();
}

void AspectRatioScaler::Rescale() {
    GetTransform()->SetLocalScale(
        AspectRatioHelper::ValueForBand(AspectRatioHelper::GetCurrentRatioType(),
                                        _currentAspectRatio, _values, engine::Vector3::One()));
}
