#pragma once

#include <memory>
#include <string>

#include "board/rules/turn/DizOnBoardHandle.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "flow/game/GameInputMode.h"
#include "home/IGPUType.h"
#include "presentation/commands/PooledIgpuHeroAnimation.h"

class Diz;
class GameBoard;

// What the claw's and the laser gun's sequences share: the hero animation over
// the tapped diz with a hit effect beneath it, input locked while the booster
// acts, and the put-away that hands input back and takes the booster from the
// player's inventory. The steps are added when the command starts, after any
// the caller appended first.
//
// Input comes back as PlayMode only to a game still on, outside a tutorial, whose
// mode is still the lock the sequence set; anyone who changed it since keeps theirs.
// The booster is taken only when its turn was performed: a turn refused because
// the game ended or the diz left the board meanwhile costs nothing. A use during
// a tutorial costs nothing either.
class IgpuBoosterCommand : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr const char* HIT_EFFECT_NAME = "MiscItemHit";
    static constexpr int HIT_EFFECT_POOL_SIZE = 10;
    // The hit effect goes back to its pool this long after it was shown.
    static constexpr float HIT_EFFECT_LIFETIME = 3.0f;

    bool WasTurnPerformed() const { return _turnPerformed; }
    // The hero object, spawned (inactive) by the constructor; null once returned.
    engine::GameObject* HeroAnimationObject() const { return _heroAnimationGameObject.Get(); }

protected:
    IgpuBoosterCommand(GameBoard* gameBoard, Diz* boardItemToSquash, IGPUType igpuType,
                       const char* prefabName);

    // Locks input, shows the hero object and the hit effect at the diz.
    void ShowBoosterAtTarget();
    // Returns the hero object, hands input back, takes the booster.
    void PutAway();
    void SetInputMode(GameInputMode mode) const;
    void SetTurnPerformed(bool performed) { _turnPerformed = performed; }

    engine::Ref<GameBoard> _gameBoard;
    DizOnBoardHandle _boardItemToSquash;

private:
    void ShowHitEffectAt(const engine::Vector3& position) const;
    // Play comes back only while the game is on, no tutorial leads the input and
    // the mode is still the lock this sequence set.
    bool ShouldHandBackPlay() const;
    void TakeBoosterFromInventory() const;

    IGPUType _igpuType;
    std::unique_ptr<PooledIgpuHeroAnimation> _pooledHeroAnimation;
    engine::Ref<engine::GameObject> _heroAnimationGameObject;
    bool _turnPerformed = false;
};
