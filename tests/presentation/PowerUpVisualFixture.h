#pragma once

#include <string>
#include <vector>

#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/audio/AudioPlayer.h"
#include "presentation/BoardVisualServices.h"
#include "presentation/IGoalDisplayTarget.h"
#include "presentation/PooledGameBoardEffect.h"
#include "tests/support/FakeGoalDisplays.h"
#include "tests/support/PresentationFixture.h"

namespace solvane::testing {

// Boards with power-ups that are set off by hand, their sounds recorded and
// their effect pools watched.
class PowerUpVisualFixture : public PresentationFixture {
protected:
    using SfxId = AudioPlayer::SFX_IDs;

    GameBoard* PowerUpBoard(const char* rows, std::vector<GoalData> goals = {}) {
        sounds.clear();
        MakeBoard(rows, goals);
        board->VisualServices().SetSfxListener([this](SfxId id) { sounds.push_back(id); });
        displays = engine::GameObject::Create("Goals")->AddComponent<FakeGoalDisplays>();
        displays->firstPosition = {0.0f, 9.0f, -1.0f};
        displays->goals = std::move(goals);
        board->VisualServices().SetGoalDisplays(displays);
        return board;
    }

    // Sets the power-up in the cell off as a swap would, in a removal phase of
    // its own, and starts the animations. Returns the moment they started.
    double SetOff(IntVector2 cell) {
        Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalPowerUp);
        SwipeMatchAttacker swipe;
        HitBoardItemViaAttacker(board, board->GetDiz(cell), &swipe, AttackType::Undefined, false,
                                &board->RulesHitScratch())
            .Work();
        Phases().TriggerAllAnimationPhases();
        return Now();
    }

    static int HandedOut(const std::string& effectName) {
        const auto pool = DeltaPoolController::GetPoolForKey(
            std::string(PooledGameBoardEffect::PREFAB_PATH_FOLDER) + effectName);
        return pool ? pool->SpawnedCount() : 0;
    }
    // The effects of that name handed out and shown.
    int ShownNow(const std::string& effectName) const {
        int shown = 0;
        engine::Transform* layer =
            board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects);
        for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
            const engine::GameObject* child = layer->GetChild(i)->GetGameObject();
            shown += child->ActiveSelf() && child->Name().find(effectName) != std::string::npos;
        }
        return shown;
    }
    static double Now() { return engine::Time::ElapsedTimeAsDouble(); }
    int Count(SfxId id) const {
        int count = 0;
        for (SfxId sound : sounds)
            count += sound == id;
        return count;
    }

    std::vector<SfxId> sounds;
    FakeGoalDisplays* displays = nullptr;
};

}  // namespace solvane::testing
