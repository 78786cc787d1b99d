/*
 * Deals a reward as pooled cards and runs its grant when the last one has left.
 * InitWithInventoryBundle stores the reward and toggles the object, so that OnEnable fills the row
 * with Populate and schedules the cards with Animate. The schedule ends in OnRewardCardsShown,
 * which grants, returns the cards and hides the overlay. The stored bundle doubles as the mark of
 * a reward still pending: without one, nothing is dealt or granted.
 */
#include "home/tasks/RewardCardsCover.h"

#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "commands/queue/WaitCommand.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/hud/UIBuilder.h"
#include "home/tasks/RewardCard.h"

using KeloDesignPatterns::Command::Command;
using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;
using KeloDesignPatterns::Command::WaitCommand;
using Solvane::Inventory::InventoryBundle;
using Solvane::Inventory::InventoryItemDescription;

void RewardCardsCover::InitWithInventoryBundle(InventoryBundle bundle, Grant grant) {
    _inventoryBundle = std::move(bundle);
    _grant = std::move(grant);
    // The card template must be registered before a pool is requested for its path.
    RewardCard::RegisterTemplate();
    _rewardCardPool = DeltaPoolController::GetOrCreatePoolForResource(
        RewardCard::PREFAB_PATH, CARD_POOL_SIZE, CARD_POOL_INCREMENT);
    // Cleared before the overlay is shown, because a reward without units sets it to true again
    // while the overlay is being enabled.
    _isOpenCompleted = false;
    // Showing the overlay deals the cards (OnEnable); one still shown deals them anew.
    if (GetGameObject()->ActiveSelf())
        GetGameObject()->SetActive(false);
    // Bundle, grant and pool must all be in place by now, since OnEnable reads them.
    GetGameObject()->SetActive(true);
}

void RewardCardsCover::OnEnable() {
    Populate();
    Animate();
}

void RewardCardsCover::Populate() {
    if (!_inventoryBundle || !_rewardCardPool)
        return;
    for (const InventoryItemDescription& line : _inventoryBundle->ItemDescriptions()) {
        // One card per unit, so a line with quantity 0 adds none. A failed spawn skips that card
        // only.
        for (int unit = 0; unit < line.Quantity(); ++unit) {
            auto* card = _rewardCardPool->Spawn<RewardCard>(_cardsContainer.Get(), false);
            if (!card)
                continue;
            card->InitializeWithItemDescription(line);
            // Icon, scale and rotation are set anew before the card is activated, because a pooled
            // card can still carry those of its last use.
            card->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            card->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
            card->GetGameObject()->SetActive(true);
            _rewardCards.emplace_back(card);
        }
    }
}

void RewardCardsCover::Animate() {
    // Drops what is left of an earlier deal, so its steps do not run into the new one.
    _cmdQueue.CancelAndClearCommands();
    if (!_inventoryBundle)
        return;
    // No card would ever end the overlay: it ends now, granting what there is (nothing)
    // and whatever is stored with the grant.
    if (_rewardCards.empty()) {
        OnRewardCardsShown();
        return;
    }
    engine::Ref<RewardCardsCover> self(this);
    // The cards run side by side, each as its own sequence with a growing first wait. With three
    // cards they pop in at 0, 0.2 and 0.4 s and start to pop out at 2.0, 2.2 and 2.4 s.
    auto deal = std::make_shared<ParallelCommand>();
    const std::size_t count = _rewardCards.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Ref<RewardCard> card = _rewardCards[i];
        // Every card is shown equally long, so the one dealt last also leaves last, and only it
        // carries the callback that ends the overlay.
        const bool last = i + 1 == count;
        deal->AddCommand(std::make_shared<SerialCommand>(
            CommandList{std::make_shared<WaitCommand>(CARD_STAGGER * static_cast<float>(i)),
                        std::make_shared<FrameworkSimpleCommand>([card] {
                            if (RewardCard* shown = card.Get())
                                shown->AnimateIn();
                        }),
                        std::make_shared<WaitCommand>(CARD_SHOWN),
                        std::make_shared<FrameworkSimpleCommand>([card, last, self] {
                            RewardCard* shown = card.Get();
                            if (!shown)
                                return;
                            std::function<void()> done;
                            if (last) {
                                done = [self] {
                                    if (RewardCardsCover* cover = self.Get())
                                        cover->OnRewardCardsShown();
                                };
                            }
                            shown->AnimateOut(done);
                        })}));
    }
    _cmdQueue.AddCommand(deal);
    _cmdQueue.StartProcessingCommands();
}

void RewardCardsCover::OnRewardCardsShown() {
    // Only once per reward: a late second end must not grant again.
    if (!_inventoryBundle)
        return;
    // The grant is taken out of the member before it runs, because the bundle is still set at that
    // point: a nested call would get past the check above but find no grant. The explicit reset is
    // needed since a moved-from std::function has no guaranteed state.
    Grant grant = std::move(_grant);
    _grant = {};
    if (grant)
        grant();
    for (const auto& card : _rewardCards) {
        // A card destroyed in the meantime is skipped.
        if (_rewardCardPool && card.IsAlive())
            _rewardCardPool->Despawn(engine::Ref<engine::GameObject>(card->GetGameObject()));
    }
    _rewardCards.clear();
    // From here on the check at the top turns away any later end, until a new reward is stored.
    _inventoryBundle.reset();
    _isOpenCompleted = true;
    // Hidden last, with cards and bundle already gone, so merely enabling the overlay again deals
    // nothing.
    GetGameObject()->SetActive(false);
}

void RewardCardsCover::RegisterTemplate() {
    if (engine::Resources::HasTemplate(PREFAB_PATH))
        return;
    engine::Resources::RegisterTemplateWith<engine::RectTransform>(
        PREFAB_PATH, [](engine::GameObject& root) {
            using namespace UIBuilder;
            engine::RectTransform* rect = AsRect(root);
            AddImage(rect, "", Hex(0x0d1333, 0.55f))->SetRaycastTarget(true);
            engine::RectTransform* title =
                Box("Title", rect, {0.5f, 0.5f}, {900.0f, 140.0f}, {0.0f, 330.0f});
            AddText(title, "Your reward!", 80, Hex(0xffffff));
            engine::RectTransform* row =
                Box("Cards", rect, {0.5f, 0.5f}, {1040.0f, 360.0f}, {0.0f, 0.0f});
            auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
            layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
            layout->SetSpacing(16.0f);
            // The row sets the widths, so many cards can shrink from their preferred towards their
            // minimum width. Heights are left to the cards.
            layout->SetChildControlWidth(true);
            layout->SetChildControlHeight(false);
            layout->SetChildForceExpandWidth(false);
            layout->SetChildForceExpandHeight(false);
            root.AddComponent<RewardCardsCover>()->SetCardsContainer(row);
            // Stored hidden: showing it is what deals the cards.
            root.SetActive(false);
        });
}
