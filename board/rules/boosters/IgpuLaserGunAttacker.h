#pragma once

#include <array>
#include <string>

#include "board/model/IAttacker.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "flow/audio/AudioPlayer.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// The laser-gun booster's one attacker for every item of the aimed cell's row
// and column. Its breaks sweep down the aimed column from the top and then
// along the row from the left, one step per item after the gun has raised, and
// each target gets a small hit effect with one of the gun's hit sounds when its
// break plays.
class IgpuLaserGunAttacker : public IAttacker {
public:
    static constexpr float _DELAY_BEFORE_BLASTOFF = 0.3f;
    static constexpr float _BLAST_TIME = 1.3f;
    static constexpr float _PUT_AWAY_AFTER_BLAST = 0.86f;
    static constexpr float _ATTACKEE_REMOVAL_SHRINK_DURATION = 0.35f;
    // One of these plays, at random, as each target is hit.
    static constexpr std::array<AudioPlayer::SFX_IDs, 5> _gunHits{
        AudioPlayer::SFX_IDs::RaygunIGPU_Hit_01, AudioPlayer::SFX_IDs::RaygunIGPU_Hit_02,
        AudioPlayer::SFX_IDs::RaygunIGPU_Hit_03, AudioPlayer::SFX_IDs::RaygunIGPU_Hit_04,
        AudioPlayer::SFX_IDs::RaygunIGPU_Hit_05};
    // The hit effect's template (under the board's effect folder) and its pool.
    static constexpr const char* HIT_EFFECT_NAME = "MiscItemHit";
    static constexpr int HIT_EFFECT_POOL_SIZE = 10;
    // The effect goes back to its pool this long after it was shown.
    static constexpr float HIT_EFFECT_LIFETIME = 3.0f;

    // The board is the one whose row and column are swept; without one the
    // sweep is timed on each target's own board.
    explicit IgpuLaserGunAttacker(IntVector2 groundZeroIntVector2,
                                  GameBoard* inGameBoard = nullptr);

    // The whole use of the gun, from raising it to putting it away.
    static constexpr float TotalLaserGunTime() {
        return _DELAY_BEFORE_BLASTOFF + _BLAST_TIME + _PUT_AWAY_AFTER_BLAST;
    }

    // IAttacker.
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
    float GetBreakAnimationDelayForTarget(const BoardItem* target) const override;
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override;

    // The target's place in the sweep: 1 for the top of the aimed column down to
    // the board's height at its bottom, then height + 1 for column 0 of the row
    // onward.
    int GetIndexFromGroundZero(const BoardItem* target) const;
    // One step of the sweep: the blast spread over every cell of the cross.
    float DelayBetweenItemHits(const BoardItem* target = nullptr) const;

    IntVector2 GroundZero() const { return _groundZeroIntVector2; }
    // The swept board, else the target's.
    GameBoard* BoardFor(const BoardItem* target) const;

    // Plays one hit sound drawn at random from the gun's hits.
    static void PlayRandomGunHit();
    // Shows a pooled hit effect at the point (keeping the effect's own depth)
    // and sends it back to its pool after its lifetime.
    static void ShowHitEffect(GameBoard* board, const engine::Vector3& at);

private:
    IntVector2 _groundZeroIntVector2;
    engine::Ref<GameBoard> _gameBoard;
};
