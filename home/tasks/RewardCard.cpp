/*
 * Shows one reward icon on a card and passes its pop in and out on to a NodeAnimateInOut.
 * RegisterTemplate builds the card's object tree and wires the parts through SetParts.
 * RewardCardsCover then takes cards from a pool, sets the icon and calls AnimateIn and later
 * AnimateOut.
 */
#include "home/tasks/RewardCard.h"

#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "flow/hud/UIBuilder.h"
#include "flow/ui/NodeAnimateInOut.h"

namespace {

constexpr float CARD_WIDTH = 250.0f;
// The row in RewardCardsCover is 1040 wide with gaps of 16. Three cards fit at full width (3 * 250
// + 2 * 16 = 782), while five must shrink to about 195 each. At the minimum, five take 914 and six
// would need 1100.
constexpr float CARD_MIN_WIDTH = 170.0f;
constexpr float CARD_HEIGHT = 340.0f;
constexpr const char* FRAME_SPRITE = "Sprites/Tasks/RewardCardFrame";

}  // namespace

void RewardCard::SetParts(engine::Image* imageContent, NodeAnimateInOut* animateInOut) {
    _imageContent = imageContent;
    _animateInOut = animateInOut;
}

void RewardCard::InitializeWithItemDescription(
    const Solvane::Inventory::InventoryItemDescription& d) {
    if (engine::Image* image = _imageContent.Get())
        image->SetSprite(engine::Sprite::FromTexture(d.Icon()));
}

void RewardCard::AnimateIn() {
    if (NodeAnimateInOut* animate = _animateInOut.Get())
        animate->AnimateIn(false, {});
}

// The callback is passed on without being moved, so it is still there to be run here when
// AnimateOut returns false.
void RewardCard::AnimateOut(std::function<void()> callback) {
    NodeAnimateInOut* animate = _animateInOut.Get();
    // A card that cannot animate still has to end its overlay.
    if (!animate || !animate->AnimateOut(false, callback)) {
        if (callback)
            callback();
    }
}

void RewardCard::RegisterTemplate() {
    if (engine::Resources::HasTemplate(PREFAB_PATH))
        return;
    engine::Resources::RegisterTemplateWith<engine::RectTransform>(
        PREFAB_PATH, [](engine::GameObject& root) {
            using namespace UIBuilder;
            engine::RectTransform* rect = AsRect(root);
            rect->SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
            auto* layout = root.AddComponent<engine::LayoutElement>();
            layout->SetMinWidth(CARD_MIN_WIDTH);
            layout->SetPreferredWidth(CARD_WIDTH);
            layout->SetPreferredHeight(CARD_HEIGHT);
            // The pop lives on a child, so the row's layout keeps the card's slot still.
            engine::RectTransform* pop = Fill("Pop", rect);
            AddImage(Fill("Frame", pop), FRAME_SPRITE);
            engine::Image* icon = AddImage(Fill("Icon", pop, 40.0f), "");
            icon->SetPreserveAspect(true);
            auto* animate = root.AddComponent<NodeAnimateInOut>();
            // Enabling a card must not start its pop: the cover activates all cards together and
            // staggers them with its own AnimateIn calls.
            animate->SetAnimateInOnEnable(false);
            // A card that has popped out stays active; the cover returns all of them to the pool
            // together at the end.
            animate->SetDisableObjectsAfterAnimatingOut(false);
            // A failed load is logged and the template is still finished, only without an animator
            // in the group, so the reward can still be dealt.
            try {
                auto* animator = pop->GetGameObject()->AddComponent<NodeAnimator>(
                    NodeAnimationSet::Load(ANIMATION_PATH), "Out");
                animate->AnimatorGroup().animators.emplace_back(animator);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Reward card animation unusable: ") + e.what());
            }
            root.AddComponent<RewardCard>()->SetParts(icon, animate);
        });
}
