#include "presentation/commands/IgpuBoosterCommand.h"

#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/pools/RecycleObejectBackToDeltaPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "home/IgpuInventory.h"
#include "presentation/PooledGameBoardEffect.h"

IgpuBoosterCommand::IgpuBoosterCommand(GameBoard* gameBoard, Diz* boardItemToSquash,
                                       IGPUType igpuType, const char* prefabName)
    : _gameBoard(gameBoard),
      _boardItemToSquash(boardItemToSquash),
      _igpuType(igpuType),
      _pooledHeroAnimation(std::make_unique<PooledIgpuHeroAnimation>(gameBoard, prefabName)) {
    _heroAnimationGameObject.Reset(_pooledHeroAnimation->PooledObject());
}

void IgpuBoosterCommand::ShowBoosterAtTarget() {
    SetInputMode(GameInputMode::LockedMode);
    const Diz* diz = _boardItemToSquash.Get();
    if (!diz)
        return;
    const engine::Vector3 position = diz->GetTransform()->Position();
    if (engine::GameObject* hero = _heroAnimationGameObject.Get()) {
        hero->GetTransform()->SetPosition(position);
        hero->SetActive(true);
    }
    ShowHitEffectAt(position);
}

void IgpuBoosterCommand::ShowHitEffectAt(const engine::Vector3& position) const {
    PooledGameBoardEffect effect(_gameBoard.Get(), HIT_EFFECT_NAME, HIT_EFFECT_POOL_SIZE);
    if (!engine::Resources::HasTemplate(effect.PoolKey()))
        return;
    engine::GameObject* effectObject = effect.PooledObject();
    if (!effectObject)
        return;
    engine::Transform* transform = effectObject->GetTransform();
    // The effect keeps its own depth in front of the board.
    transform->SetPosition({position.x, position.y, transform->Position().z});
    effectObject->SetActive(true);
    engine::MakePooled<RecycleObejectBackToDeltaPool>(effect.Pool(), effectObject,
                                                      HIT_EFFECT_LIFETIME)
        ->Execute();
}

void IgpuBoosterCommand::PutAway() {
    if (_pooledHeroAnimation)
        _pooledHeroAnimation->ReturnToPool();
    _pooledHeroAnimation.reset();
    _heroAnimationGameObject.Reset();
    if (ShouldHandBackPlay())
        SetInputMode(GameInputMode::PlayMode);
    if (_turnPerformed)
        TakeBoosterFromInventory();
}

bool IgpuBoosterCommand::ShouldHandBackPlay() const {
    GameBoard* board = _gameBoard.Get();
    if (!board || !board->HasTurnPreformer())
        return false;
    // A booster turn that won the level, or started a shuffle, has locked input for
    // good or for the shuffle.
    if (!board->TurnPreformer().IsGameOn())
        return false;
    // A tutorial step leads the input while the tutorial runs.
    const GameDirector* director = board->OnGameDirector();
    if (director && director->IsTutorialRunning())
        return false;
    // Someone else changed the mode meanwhile (a tutorial step, the end of the game):
    // theirs stands.
    const GameInputManager* input = board->GameInputManagerOfDirector();
    return input && input->CurrentInputMode() == GameInputMode::LockedMode;
}

void IgpuBoosterCommand::TakeBoosterFromInventory() const {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    const GameDirector* director = board->OnGameDirector();
    // A tutorial's use is free: the count is left alone rather than spent and
    // given back, which would fail for a player who has none.
    if (director && director->IsTutorialRunning())
        return;
    const auto* inputManager = board->GetComponent<GameBoardInputManager>();
    IgpuInventory* inventory = inputManager ? inputManager->GetIgpuInventory() : nullptr;
    if (!inventory)
        return;
    if (inventory->GetIgpuNum(_igpuType) < 1) {
        engine::Log::Warning("A booster was used with none in the inventory.");
        return;
    }
    inventory->TryDecrementBy(_igpuType, 1);
}

void IgpuBoosterCommand::SetInputMode(GameInputMode mode) const {
    const GameBoard* board = _gameBoard.Get();
    if (GameInputManager* input = board ? board->GameInputManagerOfDirector() : nullptr)
        input->SetCurrentInputMode(mode);
}
