#pragma once

#include "presentation/commands/IgpuBoosterCommand.h"

// The claw booster used on a diz: input locked, the claw's hero animation and
// a hit effect over the diz; 0.7 s later the claw's turn (the diz is hit, the
// board resolves); 1 s after that the hero goes back to its pool, play resumes
// and one claw is taken from the inventory.
class ClawSquashesBoardItemCommand : public IgpuBoosterCommand {
public:
    static constexpr const char* _PREFAB_NAME = "ClawPrefab";
    static constexpr float DELAY_BEFORE_SQUASH = 0.7f;
    static constexpr float DELAY_AFTER_SQUASH = 1.0f;

    ClawSquashesBoardItemCommand(GameBoard* gameBoard, Diz* boardItemToSquash);

protected:
    void WillExecute() override;
};
