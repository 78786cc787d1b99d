#pragma once

#include <functional>
#include <memory>

#include "commands/queue/CommandQueue.h"
#include "engine/core/Ref.h"
#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIPopup.h"

namespace engine {
class Text;
}

class GameDirector;
class HudGoals;

// What the popup is opened with.
class ObjectivesPopupInitValues : public UIBlockerInitValues {
public:
    GameDirector* director = nullptr;
    std::function<void()> closedAction;
};

// The level's goals, shown before play: the popup closes itself 2 s after it has fully
// animated in, or at once when tapped while shown, and the game starts when it has
// animated out.
class ObjectivesPopup : public UIPopupOf<ObjectivesPopupInitValues> {
public:
    using InitValues = ObjectivesPopupInitValues;
    // How long the goals stay once the popup is fully in.
    static constexpr float SHOW_SECONDS = 2.0f;

    void SetParts(HudGoals* hudGoals, engine::Text* levelText);

    void InitializePopup(const std::shared_ptr<InitValues>& initVals) override;
    void OnAnimateInCompleted() override;
    void CloseViaButton() override;

    // Restarts the wait, then animates out with the closed callback.
    void WaitAndAnimateOut();
    void AnimateOutWithCallback();
    // Shows the director's goals only.
    void Init(GameDirector& director);

    HudGoals* Goals() const { return _hudGoals.Get(); }

private:
    engine::Ref<HudGoals> _hudGoals;
    engine::Ref<engine::Text> _levelText;
    std::function<void()> _closedCallback;
    KeloDesignPatterns::Command::CommandQueue _cmdQueue;
};
