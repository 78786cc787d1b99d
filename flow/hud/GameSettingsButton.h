#pragma once

#include "engine/core/Ref.h"
#include "flow/ui/ITutorialLockable.h"
#include "flow/widgets/ButtonBehaviour.h"

class GameSceneUIManager;

// The game screen's settings button: opens the settings popup, but not while a power-up
// is armed or a turn is being resolved (leaving then would cut the turn short).
class GameSettingsButton : public ButtonBehaviour, public ITutorialLockable {
public:
    void SetUIManager(GameSceneUIManager* uiManager);
    void OnButtonClicked() override;

    void LockForTutorial() override;
    void UnLockForTutorial() override;

private:
    engine::Ref<GameSceneUIManager> _uiManager;
};
