/*
 * Turns the animation tuning JSON into the config's move and hint records. LoadFrom works on
 * copies of the current records, small readers overwrite just the fields that are present, and the
 * copies are assigned back at the end. A new field needs both a read call and its key in the
 * matching ExpectOnlyKeys list.
 */
#include "presentation/BoardItemVisualAnimationsConfig.h"

#include <cmath>
#include <string>

#include "board/level/ContentReader.h"

namespace {

// Highest ease number accepted from the asset; an ease added after this enumerator needs the bound
// moved.
constexpr int LAST_EASE = static_cast<int>(engine::EaseType::QRBBounceOut);

// Also reads shakeAmount and bounceWorldTileSizeRatio, which are not times but keep the same rule:
// finite and not negative.
void ReadSeconds(const ContentReader& record, const char* key, float& into) {
    const auto field = record.OptionalChild(key);
    if (!field)
        return;
    if (!field->Value().is_number())
        field->Fail("is not a number");
    const float value = field->Value().get<float>();
    // Tested after narrowing to float, so a number beyond float's range, such as 1e39, is caught
    // here as infinity.
    if (!std::isfinite(value) || value < 0.0f)
        field->Fail("must be a number of 0 or more");
    into = value;
}

void ReadEase(const ContentReader& record, const char* key, engine::EaseType& into) {
    if (const auto field = record.OptionalChild(key))
        into = static_cast<engine::EaseType>(field->AsInt(0, LAST_EASE));
}

// Fills in place, field by field: a wiggleProps holding only shakesCount 5 keeps its amount of 8
// and its 0.08 durations.
void ReadShake(const ContentReader& record, const char* key,
               BoardItemVisualAnimationsConfig::ShakeAnimationProperties& into) {
    const auto shake = record.OptionalChild(key);
    if (!shake)
        return;
    shake->ExpectOnlyKeys({"shakeAmount", "shakeDurationIn", "shakeDurationOut", "shakesCount",
                           "delayBetweenShakes", "easeForShakeIn", "easeForShakeOut"});
    ReadSeconds(*shake, "shakeAmount", into.shakeAmount);
    ReadSeconds(*shake, "shakeDurationIn", into.shakeDurationIn);
    ReadSeconds(*shake, "shakeDurationOut", into.shakeDurationOut);
    if (const auto count = shake->OptionalChild("shakesCount"))
        into.shakesCount = count->AsInt(0, 1000);
    ReadSeconds(*shake, "delayBetweenShakes", into.delayBetweenShakes);
    ReadEase(*shake, "easeForShakeIn", into.easeForShakeIn);
    ReadEase(*shake, "easeForShakeOut", into.easeForShakeOut);
}

}  // namespace

void BoardItemVisualAnimationsConfig::LoadFrom(const nlohmann::ordered_json& json) {
    const ContentReader root(json, ResourcePath() + ".json");
    root.ExpectOnlyKeys({"moveAnimationProperties", "hintAnimationProperties"});
    // Copied from the current values, so absent keys keep what the object holds now.
    MoveAnimationProperties move = moveAnimationProperties;
    if (const auto record = root.OptionalChild("moveAnimationProperties")) {
        record->ExpectOnlyKeys({"stepDuration", "moveEase", "bounceDownDuration",
                                "bounceUpDuration", "bounceWorldTileSizeRatio", "bounceUpEase",
                                "bounceDownEase"});
        ReadSeconds(*record, "stepDuration", move.stepDuration);
        ReadEase(*record, "moveEase", move.moveEase);
        ReadSeconds(*record, "bounceDownDuration", move.bounceDownDuration);
        ReadSeconds(*record, "bounceUpDuration", move.bounceUpDuration);
        ReadSeconds(*record, "bounceWorldTileSizeRatio", move.bounceWorldTileSizeRatio);
        ReadEase(*record, "bounceUpEase", move.bounceUpEase);
        ReadEase(*record, "bounceDownEase", move.bounceDownEase);
    }
    HintAnimationProperties hint = hintAnimationProperties;
    if (const auto record = root.OptionalChild("hintAnimationProperties")) {
        record->ExpectOnlyKeys({"wiggleProps", "bumpProps"});
        ReadShake(*record, "wiggleProps", hint.wiggleProps);
        ReadShake(*record, "bumpProps", hint.bumpProps);
    }
    // Assigned only once both records have been read, so a failure thrown in the hint record
    // leaves the move record unchanged too.
    moveAnimationProperties = move;
    hintAnimationProperties = hint;
}
