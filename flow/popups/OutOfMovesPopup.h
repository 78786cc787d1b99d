#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIPopup.h"

class GameDirector;
class HudGoals;

// What the popup is opened with.
class OutOfMovesPopupInitValues : public UIBlockerInitValues {
public:
    GameDirector* director = nullptr;
    std::function<void()> exitGameScene;
};

// The lost game's popup: what was left of each goal (met ones ticked). Closing it goes
// home.
class OutOfMovesPopup : public UIPopupOf<OutOfMovesPopupInitValues> {
public:
    using InitValues = OutOfMovesPopupInitValues;

    void SetParts(HudGoals* hudGoals);

    void InitializePopup(const std::shared_ptr<InitValues>& initVals) override;
    // Home; the popup animates out while the scene switch begins.
    void CloseViaButton() override;
    void Init(GameDirector& director);

    HudGoals* Goals() const { return _hudGoals.Get(); }

private:
    engine::Ref<HudGoals> _hudGoals;
    std::function<void()> _exitGameScene;
};
