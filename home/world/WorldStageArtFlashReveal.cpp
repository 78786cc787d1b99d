/*
 * Enabling the object collects the sprites once, then builds one serial command per sprite and
 * runs them all under a single parallel command kept in _reveal. RevealOne hides a sprite and
 * records its colour in _hidden and its borrowed copy in _copies. Those two lists are what
 * StopReveal needs to undo a reveal halfway, and a reveal that runs to its end just empties them.
 * A new reveal has to stop the old one first, because the colours are read from the live
 * renderers.
 */
#include "home/world/WorldStageArtFlashReveal.h"

#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/pools/RecycleObejectBackToDeltaPool.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiTextures.h"
#include "home/world/PooledChapterWorldEffect.h"

namespace Cmd = KeloDesignPatterns::Command;

namespace {

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// White with zero alpha, so tweening to or from opaque white changes the alpha alone and the glow
// never darkens on the way.
const engine::Color CLEAR_WHITE{1.0f, 1.0f, 1.0f, 0.0f};

// The renderers of `root` and of its children that are active themselves.
// While `root` is being enabled its children may not count as active in the
// hierarchy yet, so each object's own flag decides.
std::vector<engine::SpriteRenderer*> ActiveRenderersUnder(const engine::GameObject& root) {
    std::vector<engine::SpriteRenderer*> all;
    root.GetComponentsInChildren(all, true);
    std::vector<engine::SpriteRenderer*> active;
    for (engine::SpriteRenderer* renderer : all) {
        bool shown = true;
        // Walks from the renderer's object up to `root`, whose own flag is left out. One inactive
        // object on the way is enough: with root/A/B, an inactive A drops B's renderer even if B
        // itself is active.
        for (const engine::GameObject* object = renderer->GetGameObject();
             object && object != &root; object = object->Parent())
            shown = shown && object->ActiveSelf();
        if (shown)
            active.push_back(renderer);
    }
    return active;
}

}  // namespace

// Replaces the whole list. A renderer should appear in it once: a second entry would read the
// alpha that the first had already set to 0 as the sprite's own colour.
void WorldStageArtFlashReveal::SetRenderersFromRoot(
    const std::vector<engine::SpriteRenderer*>& renderers) {
    _renderersFromRoot.assign(renderers.begin(), renderers.end());
    // Set for an empty list too, so a deliberate choice of no sprites is not replaced by a
    // collection in OnEnable.
    _renderersCollected = true;
}

void WorldStageArtFlashReveal::OnEnable() {
    if (!_renderersCollected) {
        SetRenderersFromRoot(ActiveRenderersUnder(*GetGameObject()));
    }
    CreateAnimationsForRootRenderers();
}

void WorldStageArtFlashReveal::OnDisable() {
    StopReveal();
}

bool WorldStageArtFlashReveal::IsRevealing() const {
    return _reveal != nullptr;
}

void WorldStageArtFlashReveal::CreateAnimationsForRootRenderers() {
    const std::string key = std::string(PooledChapterWorldEffect::PREFAB_PATH_FOLDER) + EFFECT_NAME;
    // Checked before anything is hidden, since a sprite without a copy would have nothing to bring
    // it back.
    if (!engine::Resources::HasTemplate(key)) {
        // Without the glowing copies the stage simply shows as it is.
        engine::Log::Error("WorldStageArtFlashReveal: no effect template at " + key);
        return;
    }
    // Puts back the colours of a reveal still running. Without this RevealOne would record a
    // hidden or half-faded colour as the sprite's own.
    StopReveal();
    auto reveal = std::make_shared<Cmd::ParallelCommand>();
    int order = 0;
    for (const engine::Ref<engine::SpriteRenderer>& held : _renderersFromRoot) {
        engine::SpriteRenderer* renderer = held.Get();
        if (!renderer || renderer->GetSprite().IsEmpty())
            continue;
        // The order goes up only for sprites that got a copy, so skipped ones leave no gap in the
        // stagger.
        if (Cmd::CommandPtr one = RevealOne(*renderer, order)) {
            reveal->AddCommand(one);
            ++order;
        }
    }
    // Stored before Execute, so that a reveal completing inside that call is cleared by its
    // handler and not left behind as running.
    _reveal = reveal;
    // The handler holds a Ref because the reveal may outlive this behaviour.
    engine::Ref<WorldStageArtFlashReveal> self(this);
    reveal->CompleteEvent().Add([self](Cmd::Command&) {
        if (WorldStageArtFlashReveal* owner = self.Get()) {
            // No colours need restoring here: each sprite's last tween has already ended at its
            // own colour.
            owner->_hidden.clear();
            owner->_copies.clear();
            owner->_reveal.reset();
        }
    });
    reveal->Execute();
}

// Borrows a copy, dresses it as the sprite, hides the sprite and returns the timed sequence
// without starting it. Null means no usable copy was found, and the sprite then stays visible
// because hiding comes after that check.
Cmd::CommandPtr WorldStageArtFlashReveal::RevealOne(engine::SpriteRenderer& renderer, int order) {
    PooledChapterWorldEffect effect(renderer.GetTransform(), EFFECT_NAME, EFFECT_POOL_SIZE);
    engine::GameObject* copy = effect.PooledObject();
    auto* glow = copy ? copy->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!glow) {
        if (copy)
            effect.Pool()->Despawn(engine::Ref<engine::GameObject>(copy));
        return nullptr;
    }
    glow->SetSprite(renderer.GetSprite());
    glow->SetBlendMode(maskedAddMaterial);
    glow->SetColor(CLEAR_WHITE);
    // Same layer and order as the sprite, just in front of it.
    glow->SetSortingLayerID(renderer.SortingLayerID());
    glow->SetSortingOrder(renderer.SortingOrder());
    engine::Transform* placed = copy->GetTransform();
    placed->SetPosition(renderer.GetTransform()->Position() +
                        engine::Vector3{0.0f, 0.0f, -COPY_DEPTH_OFFSET});
    placed->SetLocalScale(engine::Vector3::One());
    placed->SetLocalEulerAngles(engine::Vector3::Zero());

    engine::GameObject* sparkles = nullptr;
    if (auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>(true)) {
        particles->SetBlendMode(maskedAddParticleMaterial);
        particles->SetSortingLayerID(renderer.SortingLayerID());
        particles->SetSortingOrder(renderer.SortingOrder() + 1);
        // The sparkles come from the sprite's footprint: a unit box scaled to
        // the picture's size.
        particles->GetSettings().shape = engine::ParticleSystem::EmissionShape::Box;
        particles->GetSettings().shapeSize = {1.0f, 1.0f};
        // A picture 256 pixels wide at 100 pixels per unit gives a box 2.56 units wide. If the
        // size is unknown, the particles keep the scale they have.
        if (auto size = engine::UiTextures::Size(renderer.GetSprite().texturePath)) {
            const float ppu = renderer.GetSprite().pixelsPerUnit;
            particles->GetTransform()->SetLocalScale({static_cast<float>(size->width) / ppu,
                                                      static_cast<float>(size->height) / ppu,
                                                      1.0f});
        }
        sparkles = particles->GetGameObject();
        sparkles->SetActive(false);
    }

    const engine::Color own = renderer.GetColor();
    // The colour is saved before the alpha is cleared; both the returning tween and StopReveal
    // rely on it.
    _hidden.push_back({&renderer, own});
    renderer.SetColor(WithAlpha(own, 0.0f));

    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Ref<engine::GameObject> sparklesRef(sparkles);
    auto serial = std::make_shared<Cmd::SerialCommand>();
    // With the default stagger the third sprite, order 2, waits 0.15 seconds.
    serial->AddCommand(
        std::make_shared<Cmd::WaitCommand>(staggerAnimationDuration * static_cast<float>(order)));
    serial->AddAction([copyRef] {
        if (engine::GameObject* object = copyRef.Get())
            object->SetActive(true);
    });
    serial->AddCommand(std::make_shared<SpriteRendererZestColorTintTo>(
        glow, engine::Color::White(), FLASH_IN_SECONDS, engine::EaseType::ExpoIn));
    serial->AddAction([sparklesRef] {
        if (engine::GameObject* object = sparklesRef.Get())
            object->SetActive(true);
    });
    serial->AddCommand(std::make_shared<Cmd::WaitCommand>(HOLD_SECONDS));
    // Both fades start 0.5 seconds after the sprite's turn begins. The sprite waits 0.15 and takes
    // 0.15 to return, so it is whole again at 0.8, just before the copy is gone at 0.85.
    auto fade = std::make_shared<Cmd::ParallelCommand>();
    fade->AddCommand(std::make_shared<SpriteRendererZestColorTintTo>(
        glow, CLEAR_WHITE, FLASH_OUT_SECONDS, engine::EaseType::ExpoIn));
    fade->AddCommand(std::make_shared<SpriteRendererZestColorTintTo>(
        &renderer, own, SPRITE_RETURN_SECONDS, engine::EaseType::SineIn, false,
        SPRITE_RETURN_DELAY));
    serial->AddCommand(fade);
    // Shared by the sequence and _copies, so StopReveal sees the flag that the sequence sets.
    auto inUse = std::make_shared<Copy>(Copy{copyRef, effect.Pool()});
    _copies.push_back(inUse);
    // Must come right before the recycle step: from here on StopReveal leaves the copy alone,
    // which keeps it from being returned twice.
    serial->AddAction([inUse] { inUse->returnScheduled = true; });
    serial->AddCommand(std::make_shared<RecycleObejectBackToDeltaPool>(effect.Pool(), copy,
                                                                       RECYCLE_AFTER_SECONDS));
    return serial;
}

// Does nothing harmful when no reveal is running, as both lists are then empty. The commands are
// cancelled before the colours are restored, so no tween can write over them afterwards.
void WorldStageArtFlashReveal::StopReveal() {
    std::shared_ptr<Cmd::Command> running = std::move(_reveal);
    _reveal.reset();
    if (running)
        running->Cancel();
    for (const Hidden& hidden : _hidden) {
        if (engine::SpriteRenderer* renderer = hidden.renderer.Get())
            renderer->SetColor(hidden.color);
    }
    _hidden.clear();
    for (const std::shared_ptr<Copy>& copy : _copies) {
        // Copies the sequence had not yet handed over are returned here, as the cancelled recycle
        // step will not do it.
        if (!copy->returnScheduled && copy->object.Get())
            copy->pool->Despawn(copy->object);
    }
    _copies.clear();
}
