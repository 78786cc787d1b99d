/*
 * Sends taps through the pointer input and checks which object receives them, and in what order.
 * The fixture stacks a button on an overlay canvas above a collider that fills the screen;
 * recorders on both write into one shared log. Tap plays a whole touch in one step and hands back
 * the log, so a test compares what a single touch caused. The last two tests step between press
 * and release instead, to see how the button looks while held.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/PointerRecorder.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::PointerInput;
using engine::RectTransform;
using engine::Vector2;
using Log = std::vector<std::string>;
using solvane::testing::AddImage;
using solvane::testing::MakeRect;
using solvane::testing::PointerRecorder;

// A 400 x 800 screen with no camera mapping, so screen and world points are
// the same: a collider "Board" covers the whole screen, and an overlay canvas
// holds a button at (100..300, 100..200).
class EventRoutingTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        input = &PointerInput::Require();
        board = GameObject::Create("Board");
        board->GetTransform()->SetPosition({200.0f, 400.0f, 0.0f});
        board->AddComponent<engine::BoxCollider2D>(Vector2{400.0f, 800.0f});
        // The board and the button share this log, so its entries stand in the order of delivery
        // across both objects.
        board->AddComponent<PointerRecorder>(log);

        canvas = solvane::testing::MakeCanvas();
        RectTransform* rect = MakeRect("Button", canvas->GetRectTransform(), {0, 0}, {0, 0},
                                       {200, 100}, {100, 100}, {0, 0});
        AddImage(rect, Color::White());
        button = rect->GetGameObject()->AddComponent<Button>();
        // The button's own click is logged without a pointer id. The recorder's entry for the raw
        // pointer event is "Button.Click(0)", which keeps the two apart in the checks below.
        button->OnClick().Add([this] { log.push_back("Button.Click"); });
        rect->GetGameObject()->AddComponent<PointerRecorder>(log);
    }

    // Press and release are both queued before the one Step, so the touch begins and ends within a
    // frame. Taking the log by exchange leaves it empty for the next tap.
    Log Tap(Vector2 at) {
        input->QueueDown(PointerInput::FIRST_TOUCH_ID, at);
        input->QueueUp(PointerInput::FIRST_TOUCH_ID, at);
        Step();
        return std::exchange(log, {});
    }

    PointerInput* input = nullptr;
    GameObject* board = nullptr;
    engine::Canvas* canvas = nullptr;
    Button* button = nullptr;
    Log log;
};

TEST_F(EventRoutingTest, ATouchOnTheUiNeverReachesTheCollidersBehindIt) {
    // The first point is inside the button, the second above it, where only the board is. Each log
    // holds entries of one object alone.
    EXPECT_EQ(Tap({150, 150}), (Log{"Button.Enter(0)", "Button.Down(0)", "Button.Up(0)",
                                    "Button.Click", "Button.Click(0)", "Button.Exit(0)"}));
    EXPECT_EQ(Tap({150, 500}), (Log{"Board.Enter(0)", "Board.Down(0)", "Board.Up(0)",
                                    "Board.Click(0)", "Board.Exit(0)"}));
}

TEST_F(EventRoutingTest, AModalBlockerSwallowsEveryTouch) {
    // A full-screen image later in the hierarchy: drawn over the button, hit
    // first, handled by no one.
    AddImage(MakeRect("Blocker", canvas->GetRectTransform(), {0, 0}, {1, 1}, {0, 0}),
             Color(0, 0, 0, 0.5f));
    // An empty log shows both halves of the rule: the button is covered, and a hit that nobody
    // handles is not passed on to the board.
    EXPECT_TRUE(Tap({150, 150}).empty());
    EXPECT_TRUE(Tap({150, 500}).empty());

    // A graphic that is not a raycast target does not block.
    canvas->GetRectTransform()->Find("Blocker")->GetComponent<engine::Image>()->SetRaycastTarget(
        false);
    // The six entries of an ordinary tap on the button, as in the test above.
    EXPECT_EQ(Tap({150, 150}).size(), 6u);
}

TEST_F(EventRoutingTest, CanvasGroupsDecideWhatPointersHitAndWhatTakesInput) {
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();

    group->SetInteractable(false);
    Log log = Tap({150, 150});
    // The count matches whole strings, so the recorder's "Button.Click(0)" is not taken for a
    // click of the button.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Click"), 0) << "not interactable";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Down(0)"), 1) << "but still hit";

    // Interaction is switched back on, so that the next tap depends on the raycast setting alone.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Tap({150, 150}), (Log{"Board.Enter(0)", "Board.Down(0)", "Board.Up(0)",
                                    "Board.Click(0)", "Board.Exit(0)"}))
        << "the touch passes through to the board";

    // A group below that ignores its parents takes raycasts again.
    auto* inner = button->GetGameObject()->AddComponent<CanvasGroup>();
    // The group on the canvas still lets raycasts through; the inner group no longer inherits
    // that.
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(Tap({150, 150}).front(), "Button.Enter(0)");
}

TEST_F(EventRoutingTest, TheTopmostCanvasWinsAndMasksCutHitAreas) {
    engine::Canvas* popup = solvane::testing::MakeCanvas("Popup");
    // The panel below covers x 250 to 350 and y 50 to 450, and so overlaps the button from x 250
    // to 300.
    popup->SetSortingOrder(10);
    RectTransform* panel =
        MakeRect("Panel", popup->GetRectTransform(), {0, 0}, {0, 0}, {100, 400}, {250, 50}, {0, 0});
    AddImage(panel, Color::White());
    panel->GetGameObject()->AddComponent<PointerRecorder>(log);
    panel->GetGameObject()->AddComponent<engine::RectMask>();
    // A child reaching out of the masked panel is only hit inside it.
    RectTransform* child = MakeRect("Child", panel, {0, 0}, {0, 0}, {300, 50}, {-200, 300}, {0, 0});
    // The child spans x 50 to 350 and y 350 to 400, of which the mask leaves x 250 to 350.
    AddImage(child, Color::Red());
    child->GetGameObject()->AddComponent<PointerRecorder>(log);

    EXPECT_EQ(Tap({280, 150}).front(), "Panel.Enter(0)") << "popup over the button";
    EXPECT_EQ(Tap({280, 370}).front(), "Child.Enter(0)") << "child inside the mask";
    // The point is inside the child's own rectangle but left of the mask, and too high for the
    // button, so the touch ends at the board.
    EXPECT_EQ(Tap({150, 370}).front(), "Board.Enter(0)") << "child outside the mask";

    // The popup sorts above the button's canvas but has no graphic here, so it does not get in the
    // way.
    EXPECT_EQ(engine::EventSystem::Require().RaycastUi({150, 150}), button->GetGameObject());
    // The board's collider is at this point, yet the result is null: RaycastUi answers for
    // graphics only.
    EXPECT_EQ(engine::EventSystem::Require().RaycastUi({390, 790}), nullptr);
}

// Either switch alone must stop the click, so each is turned off while the other is on. The last
// tap shows that neither leaves the button dead.
TEST_F(EventRoutingTest, ButtonsClickOnlyWhileInteractableAndEnabled) {
    button->SetInteractable(false);
    Log log = Tap({150, 150});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Click"), 0);

    button->SetInteractable(true);
    button->SetEnabled(false);
    log = Tap({150, 150});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Click"), 0);

    button->SetEnabled(true);
    log = Tap({150, 150});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button.Click"), 1);
}

TEST_F(EventRoutingTest, ColorTintShowsTheButtonsState) {
    auto* image = button->GetComponent<engine::Image>();
    engine::ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    colors.disabledColor = Color(0.25f, 0.25f, 0.25f);
    // Without a fade the tint arrives in full within the single step that follows a change.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);

    // Tap would press and release in one frame, and the pressed colour could not be observed.
    input->QueueDown(PointerInput::FIRST_TOUCH_ID, {150, 150});
    Step();
    EXPECT_EQ(image->CanvasRendererColor(), colors.pressedColor);
    input->QueueUp(PointerInput::FIRST_TOUCH_ID, {150, 150});
    Step();
    EXPECT_EQ(image->CanvasRendererColor(), colors.normalColor);

    // A canvas group turning interaction off shows on the next frame.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Step();
    EXPECT_EQ(image->CanvasRendererColor(), colors.disabledColor);
    // The tint lives in the canvas renderer colour, apart from the colour that game code sets.
    EXPECT_EQ(image->GetColor(), Color::White()) << "the colour itself is left alone";
}

TEST_F(EventRoutingTest, SpriteSwapShowsThePressedPictureWithoutLosingTheSprite) {
    auto* image = button->GetComponent<engine::Image>();
    const engine::Sprite normal = engine::Sprite::FromTexture("Sprites/Shapes/Square");
    const engine::Sprite pressed = engine::Sprite::FromTexture("Sprites/Shapes/Circle");
    image->SetSprite(normal);
    engine::SpriteState state;
    state.pressedSprite = pressed;
    button->SetSpriteState(state);
    button->SetTransition(engine::Selectable::Transition::SpriteSwap);

    input->QueueDown(PointerInput::FIRST_TOUCH_ID, {150, 150});
    Step();
    // MainTexture is what gets drawn, GetSprite what was assigned. The pressed picture may change
    // only the first.
    EXPECT_EQ(image->MainTexture(), pressed.texturePath);
    EXPECT_EQ(image->GetSprite(), normal);
    input->QueueUp(PointerInput::FIRST_TOUCH_ID, {150, 150});
    Step();
    EXPECT_EQ(image->MainTexture(), normal.texturePath);

    // Game code swapping the sprite is not undone by the transition.
    const engine::Sprite other = engine::Sprite::FromTexture("Sprites/Shapes/Arrow");
    image->SetSprite(other);
    Tap({150, 150});
    // After the release the button returns to the sprite assigned last, not to the one it had when
    // the transition was set up.
    EXPECT_EQ(image->MainTexture(), other.texturePath);
}

}  // namespace
