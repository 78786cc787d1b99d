/*
 * Builds a panel whose opacity is driven by a small state machine: Reveal, Covered, Hide, Done.
 * The root object holds the LoadSceneDelegate, and the canvas with the panel hangs below it. The
 * delegate is handed the panel's animator, whose one trigger lets the machine leave Covered. Each
 * fade clip raises an event named by LoadingScreen at its end, which ties the animation back to
 * the code.
 */
#include "app/LoadingSceneBuilder.h"

#include <memory>

#include "app/UiBuilder.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/scenes/LoadSceneDelegate.h"
#include "flow/scenes/LoadingScreen.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;

// Above every scene's own canvases.
constexpr int LOADING_CANVAS_ORDER = 1000;

// Makes a clip with two alpha keys and an event on the last one. Only the first component of each
// Vector4 carries the alpha, so the other three stay zero.
std::shared_ptr<AnimationClip> Fade(const char* name, float seconds, float from, float to,
                                    const char* endEvent) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    clip->AddTrack({"",
                    AnimatedProperty::Alpha,
                    {{0.0f, engine::Vector4(from, 0, 0, 0), engine::EaseType::Linear},
                     {seconds, engine::Vector4(to, 0, 0, 0), engine::EaseType::Linear}}});
    // Set at the clip's full length, so the event belongs to the moment the alpha reaches its
    // final value.
    clip->AddEvent(seconds, endEvent);
    return clip;
}

std::shared_ptr<const engine::AnimatorController> LoadingController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(LoadSceneDelegate::CAN_HIDE_TRIGGER,
                             engine::AnimatorParameterType::Trigger);
    controller->AddState(LoadingSceneBuilder::REVEAL_STATE,
                         Fade("LoadingReveal", LoadingSceneBuilder::REVEAL_SECONDS, 0.0f, 1.0f,
                              LoadingScreen::REVEAL_COMPLETE_EVENT));
    // Covered and Done have no clip: they are resting places after a fade.
    controller->AddState(LoadingSceneBuilder::COVERED_STATE);
    controller->AddState(LoadingSceneBuilder::HIDE_STATE,
                         Fade("LoadingHide", LoadingSceneBuilder::HIDE_SECONDS, 1.0f, 0.0f,
                              LoadingScreen::HIDE_COMPLETE_EVENT));
    controller->AddState(LoadingSceneBuilder::DONE_STATE);
    controller->AddTransition(
        {LoadingSceneBuilder::REVEAL_STATE, LoadingSceneBuilder::COVERED_STATE, {}, true});
    // The one transition with a condition. The panel stays in Covered for as long as the trigger
    // is not set, however long the loading takes.
    controller->AddTransition({LoadingSceneBuilder::COVERED_STATE,
                               LoadingSceneBuilder::HIDE_STATE,
                               {{LoadSceneDelegate::CAN_HIDE_TRIGGER}},
                               false});
    controller->AddTransition(
        {LoadingSceneBuilder::HIDE_STATE, LoadingSceneBuilder::DONE_STATE, {}, true});
    return controller;
}

// The backdrop goes on the panel's own object and the rest on children of it, so the one
// CanvasGroup fades everything together.
void AddArtwork(engine::RectTransform* screen) {
    UiBuilder::AddImage(screen, Color(0.16f, 0.22f, 0.42f));
    // Three davi of the board, as a promise of what comes.
    const char* davi[] = {"Sprites/Board/DizRed", "Sprites/Board/DizYellow",
                          "Sprites/Board/DizBlue"};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x = -190, 0 and 190. With pieces 150 wide that leaves gaps of 40 between
        // them.
        engine::RectTransform* diz =
            UiBuilder::MakeRect("Diz", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {150.0f, 150.0f},
                                {-190.0f + 190.0f * static_cast<float>(i), 60.0f});
        UiBuilder::AddImage(diz, Color::White(), davi[i])->SetRaycastTarget(false);
    }
    // The anchors span the parent's whole width, so a width delta of 0 means full width and the
    // text stays centred on any screen.
    engine::RectTransform* title = UiBuilder::MakeRect(
        "LoadingTitle", screen, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 160.0f}, {0.0f, 260.0f});
    UiBuilder::AddText(title, "Solvane", 120, Color::White(), true);
    engine::RectTransform* caption = UiBuilder::MakeRect(
        "Caption", screen, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 80.0f}, {0.0f, -120.0f});
    UiBuilder::AddText(caption, "Loading...", 56, Color(1.0f, 1.0f, 1.0f, 0.8f));
}

}  // namespace

void LoadingSceneBuilder::Build(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("LoadSceneDelegate");
    auto* rootDelegate = root->AddComponent<LoadSceneDelegate>();

    engine::Canvas* canvas =
        UiBuilder::MakeOverlayCanvas("LoadingCanvas", LOADING_CANVAS_ORDER, root->GetTransform());
    engine::RectTransform* screen =
        UiBuilder::FillRect("LoadingScreen", canvas->GetRectTransform());
    auto* group = screen->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Matches the first key of the Reveal clip, so the panel cannot show at full opacity before
    // the animator has run.
    group->SetAlpha(0.0f);
    AddArtwork(screen);
    screen->GetGameObject()->AddComponent<LoadingScreen>();
    auto* animator = screen->GetGameObject()->AddComponent<engine::Animator>(LoadingController());
    // The panel fades at its own pace whatever the game's time scale.
    animator->SetUseUnscaledTime(true);
    rootDelegate->SetAnimator(animator);
}
