/*
 * Assembles the standard bar in code: a root of fixed size, three stretched image layers, and the
 * meter, idle and shake components wired to them. Build only creates and connects the parts;
 * values, mask and shimmer come later, when the components are initialized. The shimmer is
 * described by a template whose factory runs when the pool needs an object.
 */
#include "flow/widgets/ProgressMeterTemplates.h"

#include "commands/pools/DeltaPoolTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/widgets/ProgressMeter.h"
#include "flow/widgets/ProgressMeterIdleAnimationHorizontal.h"
#include "flow/widgets/ProgressMeterShakeAnimation.h"

namespace {

const engine::Color GOLD{1.0f, 0.72f, 0.16f, 1.0f};
const engine::Color GOLD_PREVIEW{1.0f, 0.93f, 0.62f, 0.85f};
const engine::Color GREEN{0.36f, 0.8f, 0.3f, 1.0f};
const engine::Color GREEN_PREVIEW{0.7f, 0.93f, 0.62f, 0.85f};

engine::RectTransform* Child(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object =
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
    // Anchors at the parent's corners with a zero size delta make the layer cover its parent
    // exactly, so it follows any later change of the bar's size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta(engine::Vector2::Zero());
    return rect;
}

engine::Image* AddSprite(engine::RectTransform* rect, const char* sprite, bool filled) {
    auto* image =
        rect->GetGameObject()->AddComponent<engine::Image>(engine::Sprite::FromTexture(sprite));
    if (filled) {
        // The filled type lets the meter show progress by changing the fill amount, which uncovers
        // the sprite from the left without stretching it.
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Horizontal);
        image->SetFillOrigin(engine::Image::FillOrigin::Left);
    }
    return image;
}

DeltaPoolTemplate ShimmerTemplate() {
    return DeltaPoolTemplate(ProgressMeterTemplates::SHIMMER_POOL, [](engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>(
            ProgressMeterTemplates::SHIMMER_POOL, parent);
        auto* image = object->AddComponent<engine::Image>(
            engine::Sprite::FromTexture(ProgressMeterTemplates::SHIMMER_SPRITE));
        // The shimmer is decoration and must not catch pointer input meant for the controls around
        // it.
        image->SetRaycastTarget(false);
        return object;
    });
}

}  // namespace

ProgressMeter* ProgressMeterTemplates::Build(engine::RectTransform* parent, engine::Vector2 size,
                                             const std::string& name) {
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(root->GetTransform());
    // Both anchors sit on one point, so the size delta below is the bar's full size and does not
    // depend on the parent's.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);

    // The layers are created from back to front: the preview lies over the track and shows only
    // where it runs ahead of the fill above it.
    engine::Image* track = AddSprite(Child("Track", rect), TRACK_SPRITE, false);
    engine::Image* preview = AddSprite(Child("Preview", rect), FILL_SPRITE, true);
    engine::Image* fill = AddSprite(Child("Fill", rect), FILL_SPRITE, true);

    auto* meter = root->AddComponent<ProgressMeter>();
    meter->progressMeter = fill;
    meter->progressMeterBackground = track;
    meter->progressPreviewMeter = preview;
    meter->DefaultColor = GOLD;
    meter->DefaultPreviewColor = GOLD_PREVIEW;
    meter->FullColor = GREEN;
    meter->FullPreviewColor = GREEN_PREVIEW;
    // With 0.02 at both ends, progress 0 shows as a fill of 0.02, 0.5 as 0.02 + 0.5 * 0.96 = 0.5,
    // and 1 as 0.98.
    meter->FrontPaddingNormalized = END_PADDING;
    meter->RearPaddingNormalized = END_PADDING;

    auto* idle = root->AddComponent<ProgressMeterIdleAnimationHorizontal>();
    idle->gradientPrefab = ShimmerTemplate();
    idle->progressMeterAndMask = fill;

    auto* shake = root->AddComponent<ProgressMeterShakeAnimation>();
    // With the default range of 50 either way, a shake amount of 0.1 moves the bar at most 50 *
    // 0.4 * 0.1 = 2 units on each axis.
    shake->shakeMagnitude = SHAKE_MAGNITUDE;
    meter->shakeComponent = shake;
    return meter;
}
