/*
 * Plays the part of a user on the UI widgets: pointer gestures are queued and frames stepped, SDL
 * key events are handed over directly, and the widgets' values, positions and callbacks are
 * compared with worked-out numbers. The base fixture supplies a canvas and the pointer input, and
 * its gesture helpers both queue the events and step the frames that deliver them. Two derived
 * fixtures add a scroll view ready for use, one of them with three snapping pages. Callbacks
 * append to vectors, so a test can check how often something was reported as well as what.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/SdlTextInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::PointerInput;
using engine::RectTransform;
using engine::ScrollRect;
using engine::ScrollSnap;
using engine::Vector2;
using solvane::testing::AddImage;
using solvane::testing::MakeRect;

constexpr int FINGER = PointerInput::FIRST_TOUCH_ID;

class WidgetTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        input = &PointerInput::Require();
        canvas = solvane::testing::MakeCanvas();
        root = canvas->GetRectTransform();
    }

    // A rectangle by its bottom-left corner and size in screen pixels.
    RectTransform* Place(const std::string& name, float x, float y, float w, float h,
                         engine::Transform* parent = nullptr) {
        // Both anchors sit on the parent's lower left corner and the pivot on the rectangle's own,
        // so the anchored position is that corner. With a parent given, x and y count from the
        // parent's corner instead of the screen's.
        return MakeRect(name, parent ? parent : root, {0, 0}, {0, 0}, {w, h}, {x, y}, {0, 0});
    }

    // Down and up go into the same frame, so a widget has to notice a click that begins and ends
    // between two steps.
    void Tap(Vector2 at) {
        input->QueueDown(FINGER, at);
        input->QueueUp(FINGER, at);
        Step();
    }

    // A press held for a frame before it lifts.
    void Press(Vector2 at) {
        input->QueueDown(FINGER, at);
        Step();
        input->QueueUp(FINGER, at);
        Step();
    }

    // Presses at `from`, moves in `steps` equal frames to `to`, then lifts.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        input->QueueDown(FINGER, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // The last move has i equal to steps, so the pointer is already at `to` a frame before
            // it lifts and the release adds no distance. Without the cast, integer division would
            // give 0 for each move but the last.
            input->QueueMove(FINGER, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Step();
        }
        input->QueueUp(FINGER, to);
        Step();
    }

    PointerInput* input = nullptr;
    engine::Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsOnlyChanges) {
    RectTransform* box = Place("Toggle", 100, 100, 50, 50);
    AddImage(box, Color::White());
    auto* toggle = box->GetGameObject()->AddComponent<engine::Toggle>();
    RectTransform* check = MakeRect("Check", box, {0, 0}, {1, 1}, {0, 0});
    auto* mark = AddImage(check, Color::Black());
    // The mark covers the whole box, so it is left out of the hit test and taps reach the toggle's
    // own image.
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);
    std::vector<bool> changes;
    toggle->OnValueChanged().Add([&](bool on) { changes.push_back(on); });

    Tap({125, 125});
    EXPECT_FALSE(toggle->IsOn());
    app->StepFrames(10);
    EXPECT_NEAR(mark->CanvasRendererColor().a, 0.0f, 1e-4f) << "the check mark faded out";
    Tap({125, 125});
    EXPECT_TRUE(toggle->IsOn());

    // Neither call is reported: the first sets the value the toggle already has, the second asks
    // for silence. The list keeps just the two taps, off and then on, as the toggle starts on.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

class ScrollRectTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A 200 x 200 view at (100, 300) over a content 200 x 1000 hanging
        // from its top.
        view = Place("View", 100, 300, 200, 200);
        AddImage(view, Color::White());
        view->GetGameObject()->AddComponent<engine::RectMask>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // With anchors and pivot on the view's top edge, the content takes the view's width and
        // its anchored y is the distance scrolled: 0 at the top, 1000 - 200 = 800 at the bottom.
        content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
        scroll->SetContent(content);
        Step();
    }

    RectTransform* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 0.01f) << "the bottom shows";
    // A quarter of the way up from the bottom: 800 * (1 - 0.25) = 600.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);

    std::vector<Vector2> reported;
    scroll->OnValueChanged().Add([&](Vector2 at) { reported.push_back(at); });
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.5f, 1e-4f);
    Step();
    EXPECT_EQ(reported.size(), 1u) << "nothing moved since";
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWhichGlidesOnUntilStopped) {
    input->QueueDown(FINGER, {200, 320});
    Step();
    // Four moves of 25 pixels take the finger from 320 to 420. The content has to rise by the full
    // 100, so none of the path may be lost to starting the drag.
    for (float y : {345.0f, 370.0f, 395.0f, 420.0f}) {
        input->QueueMove(FINGER, {200, y});
        Step();
    }
    EXPECT_NEAR(content->AnchoredPosition().y, 100.0f, 0.01f) << "follows the finger";
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    input->QueueUp(FINGER, {200, 420});
    Step();
    // Read after the frame that handles the lift, so a later gain comes from inertia and not from
    // the finger.
    const float released = content->AnchoredPosition().y;

    app->StepFrames(5);
    const float gliding = content->AnchoredPosition().y;
    EXPECT_GT(gliding, released) << "inertia carries it on";

    scroll->StopMovement();
    app->StepFrames(5);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, gliding);
}

TEST_F(ScrollRectTest, PulledPastItsEndTheContentSpringsBack) {
    // Pulling down at the top: the content follows less than the finger.
    Drag({200, 480}, {200, 380});
    // The finger went down 100 pixels; content that followed it fully would stand at -100.
    EXPECT_LT(content->AnchoredPosition().y, 0.0f);
    EXPECT_GT(content->AnchoredPosition().y, -100.0f);
    app->StepFrames(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);

    // Clamped content stops at its end.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag({200, 480}, {200, 380});
    // Read right after the lift, with no extra frames in which the content could have sprung back.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);
}

class ScrollSnapTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Three 400 x 200 pages side by side behind a 400 x 200 view at the
        // bottom of the screen.
        RectTransform* view = Place("Pager", 0, 0, 400, 200);
        view->GetGameObject()->AddComponent<engine::RectMask>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetVertical(false);
        // The left edge is pinned and the height follows the view, so the anchored x tells the
        // page: 0, -400 or -800.
        content = MakeRect("Content", view, {0, 0}, {0, 1}, {1200, 0}, {0, 0}, {0, 0.5f});
        scroll->SetContent(content);
        for (int i = 0; i < 3; ++i)
            AddImage(Place("Page" + std::to_string(i), 400.0f * i, 0, 400, 200, content),
                     Color::White());
        snap = view->GetGameObject()->AddComponent<ScrollSnap>();
        // Also notes the page index as it stands inside the callback, which is the only place
        // where the old index can still be seen.
        snap->PageChanged().Add([this](int page) {
            pages.push_back(page);
            pageBeforeEvent.push_back(snap->CurrentPage());
        });
        snap->DragBegan().Add([this] { ++dragsBegun; });
        Step();
    }

    float ContentX() const { return content->AnchoredPosition().x; }

    ScrollRect* scroll = nullptr;
    ScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> pages;
    std::vector<int> pageBeforeEvent;
    int dragsBegun = 0;
};

TEST_F(ScrollSnapTest, SnappingJumpsAndPageChangesSlide) {
    EXPECT_EQ(snap->PageCount(), 3);
    // A snap needs no frame: the index and the position are both checked before anything is
    // stepped.
    snap->SnapToPage(2);
    EXPECT_EQ(pages, std::vector<int>{2});
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_NEAR(ContentX(), -800.0f, 0.01f);

    snap->ChangePage(1);
    // Reported at the start, before the page index changes.
    EXPECT_EQ(pages, (std::vector<int>{2, 1}));
    EXPECT_EQ(pageBeforeEvent.back(), 2);
    EXPECT_EQ(snap->CurrentPage(), 1);
    Step();
    EXPECT_LT(ContentX(), -400.0f) << "still on the way";
    EXPECT_GT(ContentX(), -800.0f);
    app->StepFrames(30);
    EXPECT_NEAR(ContentX(), -400.0f, 0.01f);
    EXPECT_FALSE(snap->IsSliding());

    snap->ChangePage(7);
    EXPECT_EQ(pages.back(), 2) << "pages past the end are clamped";
}

TEST_F(ScrollSnapTest, ADragEndsOnTheNearestPageOrTheSwipedOne) {
    snap->SnapToPage(1);
    pages.clear();

    // Slowly most of a page to the left: the next page.
    Drag({350, 100}, {100, 100}, 25);
    // At 10 pixels a frame the content goes from -400 to about -650, which is 150 from page 2 and
    // 250 from page 1.
    EXPECT_EQ(dragsBegun, 1);
    EXPECT_EQ(pages, std::vector<int>{2});
    app->StepFrames(30);
    EXPECT_NEAR(ContentX(), -800.0f, 0.01f);

    // Slowly a little way back: it settles on the page it was on, and says so.
    Drag({100, 100}, {150, 100}, 25);
    // At 2 pixels a frame the content comes back to about -750, still nearest to page 2 at -800.
    EXPECT_EQ(pages, (std::vector<int>{2, 2}));
    app->StepFrames(30);
    EXPECT_NEAR(ContentX(), -800.0f, 0.01f);

    // A quick flick of the same length goes to the previous page.
    Drag({100, 100}, {160, 100}, 1);
    // All 60 pixels come in a single move. By distance alone the content, at about -740, would
    // stay on page 2; the speed sends it to page 1.
    EXPECT_EQ(pages, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(dragsBegun, 3);
}

TEST_F(WidgetTest, InputFieldEditsAndReportsTheEndOfEditing) {
    // Something to press outside the field.
    AddImage(Place("Elsewhere", 0, 600, 400, 200), Color::White());
    RectTransform* box = Place("Field", 100, 100, 200, 50);
    AddImage(box, Color::White());
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    auto* label = MakeRect("Text", box, {0, 0}, {1, 1}, {0, 0})
                      ->GetGameObject()
                      ->AddComponent<engine::Text>();
    auto* placeholder = MakeRect("Placeholder", box, {0, 0}, {1, 1}, {0, 0})
                            ->GetGameObject()
                            ->AddComponent<engine::Text>();
    placeholder->SetText("Nickname");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->OnEndEdit().Add([&](const std::string& text) { ended.push_back(text); });

    field->AppendText("ignored");
    EXPECT_EQ(field->GetText(), "") << "typing goes nowhere before the field is edited";

    Tap({150, 120});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(engine::EventSystem::Require().CurrentSelectedGameObject(), box->GetGameObject());
    // The line break is left out of the text and does not end the editing: the list of ended edits
    // is still empty further down.
    field->AppendText("Zo\xC3\xAB!\n");  // "Zoë!" and a line break
    EXPECT_EQ(field->GetText(), "Zo\xC3\xAB!");
    // The field now holds four characters in five bytes, since ë takes two. Only x still fits; a
    // limit counted in bytes would have refused it.
    field->AppendText("xyz");
    EXPECT_EQ(field->GetText(), "Zo\xC3\xAB!x") << "cut to five characters";
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->GetText(), "Zo\xC3\xAB") << "a character, not a byte";
    EXPECT_EQ(label->GetText(), "Zo\xC3\xAB");
    EXPECT_FALSE(placeholder->Enabled());
    Step();
    EXPECT_TRUE(ended.empty());

    // Lands on the image placed outside the field, which takes the focus away and so ends the
    // editing.
    Press({200, 700});
    EXPECT_EQ(ended, std::vector<std::string>{"Zo\xC3\xAB"});
    EXPECT_FALSE(field->IsFocused());

    Tap({150, 120});
    // The end is reported again although the text has not changed since the last report.
    field->Submit();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(engine::InputField::Focused(), nullptr);
}

TEST_F(WidgetTest, TheKeyboardTypesIntoTheFieldBeingEdited) {
    RectTransform* box = Place("Field", 100, 100, 200, 50);
    AddImage(box, Color::White());
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    std::vector<std::string> ended;
    field->OnEndEdit().Add([&](const std::string& text) { ended.push_back(text); });
    // Events go straight to this object, so the test needs no SDL window or event queue.
    engine::SdlTextInput keyboard;
    auto type = [&](const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // SDL holds typed text in a fixed array inside the event; this copy cuts what is too long
        // and still ends it with a null.
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        keyboard.HandleSdlEvent(event);
    };
    auto press = [&](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        keyboard.HandleSdlEvent(event);
    };

    type("lost");
    EXPECT_EQ(field->GetText(), "") << "no field is being edited";

    // Starts the editing from code, without a tap. From here "Nik" loses its k and gains "ck".
    field->ActivateInputField();
    type("Nik");
    press(SDLK_BACKSPACE);
    type("ck");
    EXPECT_EQ(field->GetText(), "Nick");
    press(SDLK_RETURN);
    EXPECT_EQ(ended, std::vector<std::string>{"Nick"});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
