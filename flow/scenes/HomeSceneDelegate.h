#pragma once

#include "engine/core/Ref.h"
#include "flow/scenes/BaseSceneDelegate.h"

class HomeSceneUIManager;

// The root of the home scene: it plays the map music and hands out the home
// screen's controller.
class HomeSceneDelegate : public BaseSceneDelegate<HomeSceneDelegate> {
public:
    void SetUIManager(HomeSceneUIManager* uiManager);
    HomeSceneUIManager* UIManager() const { return _homeSceneUIManager.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<HomeSceneUIManager> _homeSceneUIManager;
};
