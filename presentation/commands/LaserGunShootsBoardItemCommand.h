#pragma once

#include "presentation/commands/IgpuBoosterCommand.h"

// The laser gun used on a diz: input locked, the gun's hero animation and a hit
// effect over the diz, and at once the laser's turn (the diz's whole row and
// column are hit, each break timed by the gun's sweep). Once the gun's whole
// use has passed the hero goes back to its pool, play resumes and one laser gun
// is taken from the inventory.
class LaserGunShootsBoardItemCommand : public IgpuBoosterCommand {
public:
    static constexpr const char* _PREFAB_NAME = "LaserGunPrefab";

    LaserGunShootsBoardItemCommand(GameBoard* gameBoard, Diz* boardItemToSquash);

protected:
    void WillExecute() override;
};
