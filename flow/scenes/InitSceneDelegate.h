#pragma once

#include "flow/scenes/BaseSceneDelegate.h"
#include "flow/scenes/KeloScene.h"
#include "flow/scenes/SceneContext.h"

// The root of the first scene: it brings the process-wide delegates up and,
// before its first frame, switches to the home scene, or, for a player who
// has won no level yet, straight into the game.
class InitSceneDelegate : public BaseSceneDelegate<InitSceneDelegate> {
public:
    explicit InitSceneDelegate(SceneContext context) : _context(context) {}

    // Where a player with this many saga levels won starts.
    static KeloScene StartupScene(int maxSagaLevelCompleted) {
        return maxSagaLevelCompleted != 0 ? KeloScene::HomeScene : KeloScene::GameScene;
    }

protected:
    void Start() override;

private:
    SceneContext _context;
};
