#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/input/GameBoardInputManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Button.h"
#include "flow/game/IInputModeAware.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIIgpuButton.h"
#include "flow/tutorial/GameSceneTutorialUIManager.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/tutorial/ITutorialDialogue.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"
#include "tests/presentation/hints/HintsTestSupport.h"

namespace solvane::testing {

// The window a step is shown in, recorded: each call goes into the fixture's log as
// "dialog ..." ("dialog exit" also says whether the board was still at that moment).
class RecordingDialogue : public ITutorialDialogue {
public:
    RecordingDialogue(GameDirector& director, std::function<void(const std::string&)> log,
                      std::function<bool()> boardIsStill)
        : _director(director), _log(std::move(log)), _boardIsStill(std::move(boardIsStill)) {}

    void AnimateWindowOut() override { _log("dialog window out"); }
    void AnimateOverlayIn() override { _log("dialog overlay in"); }
    void AnimateOverlayOut() override { _log("dialog overlay out"); }
    void Exit() override {
        ++exits;
        _log(std::string("dialog exit") + (_boardIsStill() ? "" : " while the board moves"));
        if (onExit)
            onExit();
    }
    GameDirector& Director() override { return _director; }
    GameSceneTutorialUIManager* TutorialUIManager() override { return controls; }

    int exits = 0;
    GameSceneTutorialUIManager* controls = nullptr;
    // Runs inside Exit, as the window's next step would (it may drop the strategy).
    std::function<void()> onExit;

private:
    GameDirector& _director;
    std::function<void(const std::string&)> _log;
    std::function<bool()> _boardIsStill;
};

// Where the game's input mode changes land: "mode TutorialMode" in the log.
class InputModeRecorder : public engine::Behaviour, public IInputModeAware {
public:
    void SetInputMode(GameInputMode mode) override {
        if (log)
            log("mode " + KeloUtilities::EnumUtils::ToString(mode));
    }
    std::function<void(const std::string&)> log;
};

// Runs a step of the test inside a frame, after the frame's pointer step (as a window's
// arrival callback does).
class InFrame : public engine::Behaviour {
public:
    std::function<void()> run;

protected:
    void Update() override {
        if (auto once = std::exchange(run, {}))
            once();
    }
};

// A board in play (its hints drawn by a recording outline, no idle hints), a recording
// window over the director, the input modes in the same log, and the HUD controls a step
// can point at: the goal panel, the two booster buttons and the settings button, each
// showing its tutorial highlight with a mask of its own.
class TutorialStrategyFixture : public HintsFixture {
protected:
    void SetUp() override {
        HintsFixture::SetUp();
        UIIgpuButton::igpuTypeCurrentlyActivated = IGPUType::None;
    }

    void TearDown() override {
        strategy.reset();
        controls.reset();
        HintsFixture::TearDown();
    }

    // The board of the rows before play (a goal far off, so no turn wins), with the
    // window and the mode recorder; the log starts empty.
    void MakeStepBoard(const char* rows) {
        MakePlayBoard(rows, {GoalData::ViaColor(50, DizColor::Red)});
        board->GridVisualiser()->CreateGridVisuals(*board);
        Visualiser().SetOutline(&outline);
        outline.shows = 0;
        ClearLog();
        auto* recorder =
            engine::GameObject::Create("InputModes")->AddComponent<InputModeRecorder>();
        recorder->log = [this](const std::string& what) { Record(what); };
        director->SetUIManager(recorder);
        dialogue = std::make_unique<RecordingDialogue>(
            *director, [this](const std::string& what) { Record(what); },
            [this] { return !board->HasAnimatingDavi() && !board->HasTravelingDavi(); });
        frameHook = engine::GameObject::Create("InFrame")->AddComponent<InFrame>();
    }

    // The HUD controls, through the game scene's map of them.
    void MakeControls() {
        engine::GameObject* root = engine::GameObject::Create("GameSceneUI");
        auto* ui = root->AddComponent<GameSceneUIManager>();
        auto* leftHud = Child(root, "LeftHud")->AddComponent<LeftHud>();
        engine::GameObject* settingsObject = Child(leftHud->GetGameObject(), "Settings");
        settingsObject->AddComponent<engine::Button>();
        settings = settingsObject->AddComponent<GameSettingsButton>();
        leftHud->SetParts(nullptr, nullptr, nullptr, settings);
        leftHud->SetSpriteMaskForTutorial(Mask(leftHud->GetGameObject()));
        auto* igpus = Child(root, "Igpus")->AddComponent<HudIgpus>();
        claw = Button(igpus->GetGameObject(), IGPUType::Claw);
        laserGun = Button(igpus->GetGameObject(), IGPUType::LaserGun);
        igpus->SetButtons(claw, laserGun);
        ui->SetHud(leftHud, igpus);
        hud = ui;
        controls = std::make_unique<GameSceneTutorialUIManager>(*ui);
        dialogue->controls = controls.get();
    }

    // Whether the control's tutorial mask is on.
    static bool IsHighlighted(const engine::Behaviour* control) {
        const auto* mask = control->GetGameObject()->GetComponent<engine::SpriteMask>();
        return mask && mask->Enabled();
    }
    bool IsSettingsLocked() const {
        const auto* button = settings->GetGameObject()->GetComponent<engine::Button>();
        return !button->Interactable();
    }

    // The strategy made for the step, run as its window runs it: Init and the extras as
    // the window enters, then (the window is in) the input mode and the arming. With
    // `inFrame` the window arrives during the next frame, after its pointer step.
    template <typename Strategy>
    Strategy& Show(TutorialMove move, bool inFrame = false) {
        auto made = std::make_unique<Strategy>();
        Strategy& shown = *made;
        strategy = std::move(made);
        strategy->Init(*dialogue, move);
        strategy->AnimateExtrasIn();
        auto arrive = [this] {
            strategy->EnterTutorialStepInputMode();
            strategy->PrepareForExit();
        };
        if (inFrame) {
            frameHook->run = arrive;
            Frame();
        } else {
            arrive();
        }
        return shown;
    }

    static TutorialMove StepOf(TutorialMove::HighlightCategory category,
                               std::vector<IntVector2> cells = {}) {
        TutorialMove move;
        move.highlightCategory = category;
        move.highLightIndices = std::move(cells);
        move.speechText = "Hello";
        return move;
    }

    // A tap anywhere: the first touch goes down, and up a frame later.
    void Tap() {
        Pointers().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
        Frame();
        Pointers().QueueUp(engine::PointerInput::FIRST_TOUCH_ID, {-50.0f, -50.0f});
        Frame();
    }

    // The window's calls and the input modes, in order.
    std::vector<std::string> StepLog() const {
        std::vector<std::string> entries;
        for (const Entry& entry : events)
            if (entry.what.rfind("dialog", 0) == 0 || entry.what.rfind("mode", 0) == 0)
                entries.push_back(entry.what);
        return entries;
    }
    void ClearLog() { events.clear(); }

    GameBoardInputManager& BoardInputManager() { return BoardInput(); }

    std::unique_ptr<RecordingDialogue> dialogue;
    std::unique_ptr<TutorialPresentationStrategy> strategy;
    std::unique_ptr<GameSceneTutorialUIManager> controls;
    GameSceneUIManager* hud = nullptr;
    UIIgpuButton* claw = nullptr;
    UIIgpuButton* laserGun = nullptr;
    GameSettingsButton* settings = nullptr;
    InFrame* frameHook = nullptr;

private:
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    static engine::SpriteMask* Mask(engine::GameObject* object) {
        auto* mask = object->AddComponent<engine::SpriteMask>();
        mask->SetEnabled(false);
        return mask;
    }
    static UIIgpuButton* Button(engine::GameObject* parent, IGPUType type) {
        engine::GameObject* object = Child(parent, type == IGPUType::Claw ? "Claw" : "LaserGun");
        object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<UIIgpuButton>();
        button->SetIgpuType(type);
        button->SetParts(nullptr, nullptr, nullptr, Mask(object));
        return button;
    }
};

}  // namespace solvane::testing
