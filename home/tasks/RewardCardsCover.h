#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "home/InventoryBundle.h"

namespace engine {
class Transform;
}

class DeltaPool;
class RewardCard;

// The overlay that deals out a reward as cards, one card per unit (claw x 2 and laser gun
// x 1 show claw, claw, laser gun), 0.2 s apart, each shown for 2 s. When the last card has
// gone it grants the reward and ends. A reward without a single unit ends it at once, so
// whatever waits for the overlay goes on.
class RewardCardsCover : public engine::Behaviour {
public:
    // Writes the reward (and whatever must be stored with it) once the cards are shown.
    using Grant = std::function<void()>;

    static constexpr const char* PREFAB_PATH = "Prefabs/UI/Home/RewardCardsCover";
    static constexpr int CARD_POOL_SIZE = 3;
    static constexpr int CARD_POOL_INCREMENT = 1;
    static constexpr float CARD_STAGGER = 0.2f;
    static constexpr float CARD_SHOWN = 2.0f;

    void SetCardsContainer(engine::Transform* container) { _cardsContainer = container; }
    static void RegisterTemplate();

    // Keeps the reward and shows the overlay, which deals the cards as it shows.
    void InitWithInventoryBundle(Solvane::Inventory::InventoryBundle bundle, Grant grant);
    bool IsOpenCompleted() const { return _isOpenCompleted; }
    const std::vector<engine::Ref<RewardCard>>& Cards() const { return _rewardCards; }

protected:
    void OnEnable() override;
    void OnDestroy() override { _cmdQueue.CancelAndClearCommands(); }

private:
    void Populate();
    void Animate();
    void OnRewardCardsShown();

    engine::Ref<engine::Transform> _cardsContainer;
    std::shared_ptr<DeltaPool> _rewardCardPool;
    std::optional<Solvane::Inventory::InventoryBundle> _inventoryBundle;
    Grant _grant;
    std::vector<engine::Ref<RewardCard>> _rewardCards;
    KeloDesignPatterns::Command::CommandQueue _cmdQueue;
    bool _isOpenCompleted = false;
};
