/*
 * Makes a game board from a named template as a child of this container, zeroing the container's
 * local position first so that the new board's parent is already in place when the board is
 * created.
 */
#include "board/model/GameBoardsContainer.h"

#include "board/model/GameBoard.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

GameBoard* GameBoardsContainer::InstantiateGameBoardInContainer(
    const std::string& inGameBoardPrefab, IntVector2) {
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    engine::GameObject* instance =
        engine::Resources::Instantiate(inGameBoardPrefab, GetTransform());
    if (!instance)
        return nullptr;
    auto* board = instance->GetComponent<GameBoard>();
    if (!board)
        engine::Log::Error("The template " + inGameBoardPrefab + " has no GameBoard.");
    return board;
}
