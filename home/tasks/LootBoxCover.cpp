/*
 * Takes a loot-box reward from the box's appearance to the end of its reward cards. Init stores
 * the reward and starts the box, whose callback sets the ready flag; Update then turns the next
 * fresh press into Open and ShowRewards. From there a command sequence owned by the cover plays
 * the sound, opens the card overlay on the home screen and polls until that is done. SetParts and
 * SetUIManager supply the objects it drives, and each is looked up through a Ref at the time of
 * use, so a missing one is skipped.
 */
#include "home/tasks/LootBoxCover.h"

#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/hud/UIBuilder.h"
#include "home/screen/HomeSceneUIManager.h"
#include "home/tasks/LootBox.h"

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::SerialCommand;
using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;
using KeloDesignPatterns::Command::WaitCommand;
using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;

namespace {

constexpr const char* LOOT_BOX_SPRITE = "Sprites/Tasks/LootBox";

}  // namespace

void LootBoxCover::SetParts(LootBox* lootBox, engine::GameObject* tapHint) {
    _lootBox = lootBox;
    _tapHint = tapHint;
}

void LootBoxCover::Init(Solvane::Inventory::InventoryBundle bundle, RewardCardsCover::Grant grant) {
    _inventoryBundle = std::move(bundle);
    _grant = std::move(grant);
    // The box's callback outlives this call, so it captures a Ref and checks it instead of holding
    // a bare this.
    engine::Ref<LootBoxCover> self(this);
    GetGameObject()->SetActive(true);
    if (engine::GameObject* hint = _tapHint.Get())
        hint->SetActive(false);
    // The flags are reset before the box starts, because its ready callback sets _isReadyToOpen
    // again.
    _isOpenCompleted = false;
    _isReadyToOpen = false;
    _isOpeningOrOpened = false;
    // A finger already down when the box comes up is no tap on it.
    _wasPressed = engine::PointerInput::IsPrimaryDown();
    // The box's end callback is left empty: the cover does not wait for the burst to finish but
    // times the cards itself in ShowRewards.
    if (LootBox* box = _lootBox.Get()) {
        box->Init(
            [self] {
                if (LootBoxCover* cover = self.Get())
                    cover->OnLootBoxReadyToOpen();
            },
            [] {});
    }
}

void LootBoxCover::OnLootBoxReadyToOpen() {
    _isReadyToOpen = true;
    if (engine::GameObject* hint = _tapHint.Get())
        hint->SetActive(true);
}

void LootBoxCover::Update() {
    const bool pressed = engine::PointerInput::IsPrimaryDown();
    const bool wentDown = pressed && !_wasPressed;
    // Stored before the early return, so presses are tracked while the box is not ready too. A
    // finger put down early and held past the ready moment does not open it; it must lift and
    // press again.
    _wasPressed = pressed;
    if (!wentDown || !_isReadyToOpen || _isOpeningOrOpened)
        return;
    // Set at the first accepted tap and cleared only by Init, so further taps cannot start a
    // second reward sequence.
    _isOpeningOrOpened = true;
    if (engine::GameObject* hint = _tapHint.Get())
        hint->SetActive(false);
    if (LootBox* box = _lootBox.Get())
        box->Open();
    ShowRewards();
}

void LootBoxCover::ShowRewards() {
    engine::Ref<LootBoxCover> self(this);
    engine::Ref<HomeSceneUIManager> ui = _ui;
    // The steps below carry their own copies of the bundle and the grant. Without a stored bundle
    // an empty one is passed on, which the card overlay ends at once.
    auto bundle = _inventoryBundle.value_or(Solvane::Inventory::InventoryBundle());
    RewardCardsCover::Grant grant = _grant;
    // The sound plays first and the cards open 0.95 s later. The box's own open animation takes
    // 0.25 + 0.2 = 0.45 s, so it has been gone for about half a second by then.
    _showRewards = std::make_shared<SerialCommand>(
        CommandList{std::make_shared<FrameworkSimpleCommand>([] {
                        if (AudioPlayer* audio = AudioPlayer::Instance())
                            audio->PlaySFX(AudioPlayer::SFX_IDs::LootBox_Open);
                    }),
                    std::make_shared<WaitCommand>(REWARDS_DELAY),
                    std::make_shared<FrameworkSimpleCommand>([ui, bundle, grant] {
                        if (HomeSceneUIManager* screen = ui.Get())
                            screen->OpenRewardCardsCover(bundle, grant);
                    }),
                    // A screen that is gone ends the wait: nothing is left to wait for.
                    std::make_shared<WaitUntilConditionMetCommand>(
                        [ui] { return !ui.IsAlive() || ui->IsCurrentRewardCardsCoverDone(); }),
                    std::make_shared<FrameworkSimpleCommand>([self] {
                        if (LootBoxCover* cover = self.Get()) {
                            cover->GetGameObject()->SetActive(false);
                            // Set after the hide, so whoever polls IsOpenCompleted finds the
                            // overlay already out of the way.
                            cover->_isOpenCompleted = true;
                        }
                    })});
    _showRewards->Execute();
}

void LootBoxCover::OnDestroy() {
    // Moving the pointer out empties _showRewards before Cancel runs, so nothing reached from
    // Cancel can find the sequence there and cancel it twice.
    if (auto running = std::move(_showRewards))
        running->Cancel();
}

void LootBoxCover::RegisterTemplate() {
    if (engine::Resources::HasTemplate(PREFAB_PATH))
        return;
    engine::Resources::RegisterTemplateWith<engine::RectTransform>(
        PREFAB_PATH, [](engine::GameObject& root) {
            using namespace UIBuilder;
            engine::RectTransform* rect = AsRect(root);
            AddImage(rect, "", Hex(0x0d1333, 0.55f))->SetRaycastTarget(true);
            engine::RectTransform* boxRect =
                Box("LootBox", rect, {0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 60.0f});
            AddImage(boxRect, LOOT_BOX_SPRITE)->SetPreserveAspect(true);
            auto* box = boxRect->GetGameObject()->AddComponent<LootBox>();
            engine::RectTransform* hint =
                Box("TapHint", rect, {0.5f, 0.5f}, {900.0f, 120.0f}, {0.0f, -320.0f});
            AddText(hint, "Tap to open!", 72, Hex(0xffffff));
            hint->GetGameObject()->SetActive(false);
            auto* cover = root.AddComponent<LootBoxCover>();
            cover->SetParts(box, hint->GetGameObject());
            // The template is stored hidden; Init is what activates it.
            root.SetActive(false);
        });
}
