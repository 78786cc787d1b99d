#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/HudGoals.h"
#include "flow/hud/HudTemplates.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIGoalDisplay.h"
#include "flow/hud/UIIgpuButton.h"
#include "flow/hud/UIMovesDisplay.h"
#include "home/IgpuInventory.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/BoardFixture.h"

namespace solvane::testing {

// The game scene's HUD from its template over a board of the director's game, with a
// recording sound output: what the HUD plays is counted by sound id.
class HudFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        audio = std::make_shared<engine::RecordingAudio>();
        scopedAudio = std::make_unique<engine::ScopedAudio>(audio);
        HudTemplates::Register();
        UIIgpuButton::igpuTypeCurrentlyActivated = IGPUType::None;
        inventory = std::make_unique<IgpuInventory>();
    }
    void TearDown() override {
        BoardFixture::TearDown();
        scopedAudio.reset();
    }

    // The HUD for the director's game, initialised as the director does once the board
    // is populated.
    GameSceneUIManager* MakeHud() {
        engine::GameObject* object = engine::Resources::Instantiate(HudTemplates::GAME_SCENE_UI);
        ui = object->GetComponent<GameSceneUIManager>();
        ui->SetInventory(inventory.get());
        ui->Initialize(*director);
        return ui;
    }
    UIMovesDisplay& Moves() const { return *ui->GetLeftHud()->MovesDisplay(); }
    HudGoals& Goals() const { return *ui->GetLeftHud()->GetHudGoals(); }
    UIGoalDisplay& Goal(std::size_t i) const { return *Goals().CurrentGoalDisplays().at(i); }

    // How often a sound effect was started, by its id's name.
    std::size_t Played(std::string_view sfx) const {
        std::size_t count = 0;
        for (const auto& call : audio->Calls()) {
            if (call.kind != engine::RecordingAudio::CallKind::PlayOneShot)
                continue;
            const std::string& name = call.name;
            if (name.size() >= sfx.size() &&
                name.compare(name.size() - sfx.size(), sfx.size(), sfx) == 0 &&
                (name.size() == sfx.size() || name[name.size() - sfx.size() - 1] == '/'))
                ++count;
        }
        return count;
    }

    engine::ScopedPrefsStore prefs;
    // Outlives the HUD, as the process's inventory does.
    std::unique_ptr<IgpuInventory> inventory;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scopedAudio;
    // The build's generated assets (the build metadata) before the shipped ones.
    static std::vector<std::filesystem::path> GeneratedRoots() {
        if (auto generated = engine::Resources::GeneratedRoot())
            return {*generated};
        return {};
    }
    ScopedResourceRoots roots{GeneratedRoots()};
    GameSceneUIManager* ui = nullptr;
};

}  // namespace solvane::testing
