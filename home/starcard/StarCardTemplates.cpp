/*
 * Builds the whole star card toy in code: card, slots, completed badge, star, their animation
 * clips and the component that links them. Build makes one holder object and hangs the card, the
 * badge and the star under it as siblings, so each can be switched on and off separately. The
 * object names matter, because the clips find their targets by name below the object that carries
 * the animator. The card is laid out in pixels and scaled down at its root, while the star uses
 * ordinary world units.
 */
#include "home/starcard/StarCardTemplates.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "home/starcard/HappyStar.h"
#include "home/starcard/HappyStarFactory.h"
#include "home/starcard/StarCard.h"
#include "home/starcard/StarCardPunchTallyRoot.h"

namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::Vector4;

constexpr const char* ART = "Sprites/StarCard/";
constexpr const char* BODY = "Body";

engine::SpriteRenderer* AddSprite(GameObject& object, const std::string& name, int order,
                                  float pixelsPerUnit) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(ART + name, pixelsPerUnit));
    // Orders are offsets from the card's base: body 0, slots 1, punches 2, badge 5, glow 10, star
    // 11. The star therefore flies over everything on the card.
    renderer->SetSortingOrder(StarCardTemplates::CARD_SORTING_ORDER + order);
    return renderer;
}

GameObject* SpriteObject(const std::string& name, engine::Transform* parent, const std::string& art,
                         int order, float pixelsPerUnit) {
    GameObject* object = GameObject::Create(name, parent);
    AddSprite(*object, art, order, pixelsPerUnit);
    return object;
}

// The path is a child's name relative to the animator's object, so renaming that child breaks the
// track.
engine::AnimationTrack Track(const std::string& path, AnimatedProperty property,
                             std::initializer_list<engine::ClipKeyframe> keys) {
    return {path, property, std::vector<engine::ClipKeyframe>(keys)};
}

// The card's body swells a little, then shrinks away as its slots drop.
std::shared_ptr<engine::AnimatorController> CardController() {
    // Single keys at time 0 hold the body at full size and full alpha, the same values the hide
    // clip starts from.
    auto idle = std::make_shared<engine::AnimationClip>("StarCard_Idle", 0.1f);
    idle->AddTrack(Track(BODY, AnimatedProperty::LocalScale, {{0.0f, Vector4{1, 1, 1, 0}}}));
    idle->AddTrack(Track(BODY, AnimatedProperty::Alpha, {{0.0f, Vector4{1, 0, 0, 0}}}));
    auto hide = std::make_shared<engine::AnimationClip>(std::string(StarCard::HIDE_STATE), 0.6f);
    // The scale rises to 1.08 at 0.2 s and falls to 0.2 at 0.6 s.
    hide->AddTrack(Track(BODY, AnimatedProperty::LocalScale,
                         {{0.0f, Vector4{1, 1, 1, 0}, engine::EaseType::SineOut},
                          {0.2f, Vector4{1.08f, 1.08f, 1, 0}, engine::EaseType::BackIn},
                          {0.6f, Vector4{0.2f, 0.2f, 1, 0}}}));
    // The fade has its first key at 0.3 s, so the swell is seen at full alpha and the body is gone
    // at 0.6 s, together with the end of the shrink.
    hide->AddTrack(Track(BODY, AnimatedProperty::Alpha,
                         {{0.3f, Vector4{1, 0, 0, 0}}, {0.6f, Vector4{0, 0, 0, 0}}}));
    auto controller = std::make_shared<engine::AnimatorController>();
    // The state name has to be HIDE_STATE, since StarCard looks it up by that name and skips the
    // animation when it is not found.
    controller->AddState("Idle", idle).AddState(std::string(StarCard::HIDE_STATE), hide);
    return controller;
}

// The star's glow breathes while it waits to be sent.
std::shared_ptr<engine::AnimatorController> StarController() {
    auto pulse = std::make_shared<engine::AnimationClip>("HappyStar_Idle", 0.9f, true);
    // The first and last keys are equal, so the pulse can repeat without a jump.
    pulse->AddTrack(Track("Glow", AnimatedProperty::LocalScale,
                          {{0.0f, Vector4{1, 1, 1, 0}, engine::EaseType::SineInOut},
                           {0.45f, Vector4{1.2f, 1.2f, 1, 0}, engine::EaseType::SineInOut},
                           {0.9f, Vector4{1, 1, 1, 0}}}));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", pulse);
    return controller;
}

StarCard* BuildCard(engine::Transform* parent, const engine::Vector3& position) {
    GameObject* root = GameObject::Create("StarCard", parent);
    root->GetTransform()->SetPosition(position);
    // Everything below the root is measured in pixels: sprites use 1 pixel per unit and this scale
    // turns them into world size. TALLY_DROP is a local distance too, so it shrinks by the same
    // factor.
    const float toWorld = 1.0f / StarCardTemplates::CARD_PIXELS_PER_UNIT;
    root->GetTransform()->SetLocalScale({toWorld, toWorld, 1.0f});
    SpriteObject(BODY, root->GetTransform(), "Card", 0, 1.0f);
    for (int slot = 0; slot < StarCardTemplates::SLOT_COUNT; ++slot) {
        GameObject* tally =
            SpriteObject("Tally" + std::to_string(slot), root->GetTransform(), "Slot", 1, 1.0f);
        // Centres the row on the card. With five slots the factors are -2, -1, 0, 1 and 2 times
        // the spacing; with four they are -1.5, -0.5, 0.5 and 1.5.
        const float x = (static_cast<float>(slot) - (StarCardTemplates::SLOT_COUNT - 1) * 0.5f) *
                        StarCardTemplates::SLOT_SPACING;
        // Placed before the slot component is added, so the place it records as its start is this
        // one and not the parent's centre.
        tally->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
        GameObject* punched = SpriteObject("Punched", tally->GetTransform(), "Punch", 2, 1.0f);
        // An inactive punch is what marks a slot as empty, so a new card starts with none
        // completed.
        punched->SetActive(false);
        tally->AddComponent<StarCardPunchTallyRoot>()->completedPunchTally = punched;
    }
    auto* card = root->AddComponent<StarCard>();
    // The animator sits on the root because its clips address the body as a direct child.
    card->mecanimAnimator = root->AddComponent<engine::Animator>(CardController());
    return card;
}

HappyStar* BuildStar(engine::Transform* parent) {
    GameObject* root = GameObject::Create("HappyStar", parent);
    GameObject* sprite = SpriteObject("Star", root->GetTransform(), "HappyStar", 11, 100.0f);
    // The glow is a child of the star sprite, so it moves with it and the pulse clip finds it from
    // the sprite's animator.
    GameObject* glow = SpriteObject("Glow", sprite->GetTransform(), "HappyStarGlow", 10, 100.0f);
    auto* star = root->AddComponent<HappyStar>();
    star->happyStarSprite = sprite->GetComponent<engine::SpriteRenderer>();
    star->happyStarGlowSprite = glow->GetComponent<engine::SpriteRenderer>();
    star->happyStarSpriteAnimator = sprite->AddComponent<engine::Animator>(StarController());
    // Hidden until the first press reveals it.
    root->SetActive(false);
    return star;
}

}  // namespace

StarCardTemplates::Parts StarCardTemplates::Build(engine::Transform* parent,
                                                  const engine::Vector3& cardPosition) {
    Parts parts;
    GameObject* holder = GameObject::Create("StarCardToy", parent);
    parts.card = BuildCard(holder->GetTransform(), cardPosition);
    // The badge stays up after the card hides, so it is not the card's child.
    GameObject* copy =
        SpriteObject("CompletedCopy", holder->GetTransform(), "Completed", 5, CARD_PIXELS_PER_UNIT);
    // The badge lies outside the card's scaled root, so it gets CARD_PIXELS_PER_UNIT directly to
    // match the card's scale, and is placed at the same world position.
    copy->GetTransform()->SetPosition(cardPosition);
    copy->SetActive(false);
    parts.card->completedCopy = copy;
    parts.star = BuildStar(holder->GetTransform());
    // The factory lives on the holder, not on the card or the star, because both of those are
    // switched off between uses and it has to bring them back.
    parts.factory = holder->AddComponent<HappyStarFactory>();
    parts.factory->happyStar = parts.star;
    parts.factory->starCard = parts.card;
    return parts;
}
