#pragma once

#include <optional>

#include "commands/core/Command.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "home/InventoryBundle.h"
#include "home/tasks/RewardCardsCover.h"

namespace engine {
class GameObject;
}

class HomeSceneUIManager;
class LootBox;

// The full-screen overlay of a loot-box reward: the box comes up, a tap opens it once it is
// ready (taps before are ignored), and 0.95 s later the reward cards are dealt; the overlay
// ends when they have all gone.
class LootBoxCover : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/Home/LootBoxCover";
    static constexpr float REWARDS_DELAY = 0.95f;

    void SetParts(LootBox* lootBox, engine::GameObject* tapHint);
    // The screen whose reward-card overlay deals the reward.
    void SetUIManager(HomeSceneUIManager* ui) { _ui = ui; }
    static void RegisterTemplate();

    void Init(Solvane::Inventory::InventoryBundle bundle, RewardCardsCover::Grant grant);
    bool IsOpenCompleted() const { return _isOpenCompleted; }
    bool IsReadyToOpen() const { return _isReadyToOpen; }
    bool IsOpeningOrOpened() const { return _isOpeningOrOpened; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnLootBoxReadyToOpen();
    void ShowRewards();

    engine::Ref<LootBox> _lootBox;
    engine::Ref<engine::GameObject> _tapHint;
    engine::Ref<HomeSceneUIManager> _ui;
    std::optional<Solvane::Inventory::InventoryBundle> _inventoryBundle;
    RewardCardsCover::Grant _grant;
    KeloDesignPatterns::Command::CommandPtr _showRewards;
    bool _isReadyToOpen = false;
    bool _isOpeningOrOpened = false;
    bool _isOpenCompleted = false;
    bool _wasPressed = false;
};
