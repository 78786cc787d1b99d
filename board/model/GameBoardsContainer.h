#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/grid/IntVector2.h"

class GameBoard;

// The parent under which the game scene puts its board.
class GameBoardsContainer : public engine::Behaviour {
public:
    // Puts the container back at its parent's origin, then makes the board from
    // its template as the container's child, at the container's place and turn.
    // Null (with the engine's error) when the template is missing or has no
    // GameBoard. The size plays no part.
    GameBoard* InstantiateGameBoardInContainer(const std::string& inGameBoardPrefab,
                                               IntVector2 boardSize);
    // Half the board's height in world units.
    static float GetBoardVerticalOffset(int boardRows) {
        return static_cast<float>(boardRows) * 0.5f;
    }
};
