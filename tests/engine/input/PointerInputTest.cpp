/*
 * Drives PointerInput with queued downs, moves and ups and compares the events that reach the
 * handlers, word for word and in order. The fixture lays out three boxes whose recorders write
 * into one shared log; Do queues an action, runs a frame and takes out what was logged. Around
 * that the tests cover bubbling to parents, hit order, clicks, drags, cancelling, raycasters and
 * the camera mapping, and handlers that destroy objects or throw. Pointer ids tell the devices
 * apart: -1 is the left mouse button, -2 the right, and 0 and up are touches.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Collider2DRaycaster.h"
#include "engine/input/IHitOrder.h"
#include "engine/input/IPointerRaycaster.h"
#include "engine/input/PointerInput.h"
#include "tests/engine/input/PointerRecorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::PointerActionKind;
using engine::PointerInput;
using engine::Vector2;
using Log = std::vector<std::string>;
using solvane::testing::PointerRecorder;

// Screen positions; the camera mapping is the identity unless a test sets one.
// "back" spans x -1..1, "front" 0..2 (in front of back), "apart" 9..11.
constexpr Vector2 BACK_ONLY{-0.5f, 0.0f};
// Both back and front cover x 0..1. Front wins there through its order of 1 against a box that has
// no SortedBy.
constexpr Vector2 OVERLAP{0.5f, 0.0f};
constexpr Vector2 FRONT_ONLY{1.5f, 0.0f};
constexpr Vector2 APART{10.0f, 0.0f};
// Lies between front's right edge at 2 and apart's left edge at 9, so no box is hit.
constexpr Vector2 NOWHERE{5.0f, 0.0f};

// Gives its object a fixed place in the hit order. The first value is the layer and the second the
// order within it, as the cases of the topmost test show.
class SortedBy final : public engine::Component, public engine::IHitOrder {
public:
    explicit SortedBy(engine::HitOrder order) : _order(order) {}
    engine::HitOrder GetHitOrder() const override { return _order; }

private:
    engine::HitOrder _order;
};

class PointerInputTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = &PointerInput::Require();
        back = MakeBox("back", {0.0f, 0.0f});
        front = MakeBox("front", {1.0f, 0.0f});
        front->AddComponent<SortedBy>(engine::HitOrder{0, 1});
        apart = MakeBox("apart", {10.0f, 0.0f});
    }

    // Without a recorder the box can still be hit but handles nothing, so its events go to a
    // parent. The position is set in world space, so "at" is where the box stands even under a
    // parent that is itself moved.
    GameObject* MakeBox(const std::string& name, Vector2 at, engine::Transform* parent = nullptr,
                        bool recorder = true) {
        GameObject* object = GameObject::Create(name, parent);
        object->GetTransform()->SetPosition(at.ToVector3());
        object->AddComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
        if (recorder)
            object->AddComponent<PointerRecorder>(log);
        return object;
    }

    // Queues one action and runs a frame; returns what the handlers got.
    Log Do(PointerActionKind kind, int id, Vector2 at = {}) {
        input->Queue({kind, id, at});
        return Frame();
    }
    Log Frame() {
        Step();
        // Empties the log without replacing the object, so the recorders that refer to it keep
        // writing to the same place and the next frame starts from nothing.
        return std::exchange(log, {});
    }

    Log log;
    PointerInput* input = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    GameObject* apart = nullptr;
};

constexpr auto DOWN = PointerActionKind::Down;
constexpr auto MOVE = PointerActionKind::Move;
constexpr auto UP = PointerActionKind::Up;

struct Action {
    PointerActionKind kind;
    int id;
    Vector2 at;
    // The full list in order. An event too many fails the comparison as much as a missing one, and
    // {} states that nobody may hear of the action.
    Log expected;
};

struct Sequence {
    const char* name;
    std::vector<Action> actions;
};

// A touch exists only while it is down, so its up also brings an exit; the mouse stays where it is
// and keeps hovering after its up. Up goes to the object that took the down, wherever the release
// happens, but a click needs the release over that object: a touch pressed on back and let go on
// apart gives back.Up and no click. Leaving and returning before the release does not lose the
// click.
TEST_F(PointerInputTest, SequencesOnOverlappingAndSeparateColliders) {
    const Sequence sequences[] = {
        {"the mouse hovers, presses and clicks the topmost object",
         {{MOVE, -1, OVERLAP, {"front.Enter(-1)"}},
          {DOWN, -1, OVERLAP, {"front.Down(-1)"}},
          {UP, -1, OVERLAP, {"front.Up(-1)", "front.Click(-1)"}},
          {MOVE, -1, NOWHERE, {"front.Exit(-1)"}}}},
        {"a held touch enters and leaves objects; up goes to the pressed one",
         {{DOWN, 0, BACK_ONLY, {"back.Enter(0)", "back.Down(0)"}},
          {MOVE, 0, OVERLAP, {"back.Exit(0)", "front.Enter(0)"}},
          {MOVE, 0, APART, {"front.Exit(0)", "apart.Enter(0)"}},
          {UP, 0, APART, {"back.Up(0)", "apart.Exit(0)"}}}},
        {"the held mouse enters too, and a release back over the press clicks",
         {{DOWN, -1, FRONT_ONLY, {"front.Enter(-1)", "front.Down(-1)"}},
          {MOVE, -1, APART, {"front.Exit(-1)", "apart.Enter(-1)"}},
          {MOVE, -1, FRONT_ONLY, {"apart.Exit(-1)", "front.Enter(-1)"}},
          {UP, -1, FRONT_ONLY, {"front.Up(-1)", "front.Click(-1)"}}}},
        {"two touches keep their own ids",
         {{DOWN, 0, BACK_ONLY, {"back.Enter(0)", "back.Down(0)"}},
          {DOWN, 1, APART, {"apart.Enter(1)", "apart.Down(1)"}},
          {MOVE, 1, FRONT_ONLY, {"apart.Exit(1)", "front.Enter(1)"}},
          {UP, 0, BACK_ONLY, {"back.Up(0)", "back.Click(0)", "back.Exit(0)"}},
          {UP, 1, FRONT_ONLY, {"apart.Up(1)", "front.Exit(1)"}}}},
        {"a press on empty space presses nothing, entering while held still counts",
         {{DOWN, 0, NOWHERE, {}},
          {MOVE, 0, APART, {"apart.Enter(0)"}},
          {UP, 0, APART, {"apart.Exit(0)"}}}},
        {"the right button presses and clicks but does not hover",
         {{DOWN, -2, OVERLAP, {"front.Down(-2)"}},
          {MOVE, -2, APART, {}},
          {UP, -2, APART, {"front.Up(-2)"}}}},
        {"moves and ups of a finger that never touched are ignored",
         {{MOVE, 3, APART, {}}, {UP, 3, APART, {}}}},
    };
    for (const Sequence& sequence : sequences) {
        for (const Action& action : sequence.actions) {
            EXPECT_EQ(Do(action.kind, action.id, action.at), action.expected)
                << sequence.name << " (pointer " << action.id << ")";
        }
        // The next sequence must start without pointers left over, such as the mouse still
        // hovering over front. The events this causes are dropped with the result of Do.
        Do(PointerActionKind::CancelAll, 0);
        EXPECT_EQ(input->PointerCount(), 0u) << sequence.name;
    }
}

// Enter and exit go to each handling object on the way up from the hit one, child first, while a
// down stops at the first handler. The board has no collider and hears of pointers only through
// its children.
TEST_F(PointerInputTest, EventsBubbleToTheFirstParentThatHandlesThem) {
    GameObject* board = GameObject::Create("board");
    board->AddComponent<PointerRecorder>(log);
    // A bare cell has only a collider; the handling cell has a recorder too.
    MakeBox("bare", {20.0f, 0.0f}, board->GetTransform(), false);
    MakeBox("cell", {22.0f, 0.0f}, board->GetTransform());

    // The bare cell is hit but has no recorder, so both events are the board's.
    EXPECT_EQ(Do(DOWN, 0, {20.0f, 0.0f}), (Log{"board.Enter(0)", "board.Down(0)"}));
    // Moving between two children of the board does not leave the board.
    EXPECT_EQ(Do(MOVE, 0, {22.0f, 0.0f}), (Log{"cell.Enter(0)"}));
    // Up goes to the object that took the down: the board, not the cell.
    EXPECT_EQ(Do(UP, 0, {22.0f, 0.0f}), (Log{"board.Up(0)", "cell.Exit(0)", "board.Exit(0)"}));

    // A handling child takes the press itself; its parent hears nothing of it.
    EXPECT_EQ(Do(DOWN, 0, {22.0f, 0.0f}), (Log{"cell.Enter(0)", "board.Enter(0)", "cell.Down(0)"}));
    // Pressed and released on the cell, so the click is the cell's too. The board hears only the
    // exit, after the cell's.
    EXPECT_EQ(Do(UP, 0, {22.0f, 0.0f}),
              (Log{"cell.Up(0)", "cell.Click(0)", "cell.Exit(0)", "board.Exit(0)"}));
}

TEST_F(PointerInputTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    front->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Do(MOVE, -1, OVERLAP), (Log{"back.Enter(-1)"}));
    // Enabling it again puts it under the still mouse: the hover follows.
    front->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // No action is queued here. The pointer is tested again in each frame at its last position, so
    // a change in the scene alone can move the hover.
    EXPECT_EQ(Frame(), (Log{"back.Exit(-1)", "front.Enter(-1)"}));

    // An inactive object neither takes events nor blocks what lies behind it.
    front->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"back.Enter(-1)"}));
    // The mouse has hovered over back since the frame before, so the down comes without another
    // enter.
    EXPECT_EQ(Do(DOWN, -1, OVERLAP), (Log{"back.Down(-1)"}));
    // A disabled handler is skipped even on a hit object.
    back->GetComponent<PointerRecorder>()->SetEnabled(false);
    EXPECT_EQ(Do(UP, -1, OVERLAP), Log{});
}

TEST_F(PointerInputTest, TopmostIsByLayerThenOrderThenNearnessThenLatest) {
    // Both objects stand at x 50, far from the fixture's boxes, so they compete only with each
    // other.
    struct Case {
        const char* name;
        engine::HitOrder first, second;
        float firstZ, secondZ;
        const char* expected;
    };
    const Case cases[] = {
        {"the higher layer wins over a higher order", {1, 0}, {0, 9}, 0.0f, 0.0f, "first"},
        {"in one layer the higher order wins over nearness", {0, 1}, {0, 2}, -5.0f, 0.0f, "second"},
        {"with equal orders the nearer (lower z) wins", {0, 0}, {0, 0}, -1.0f, 0.0f, "first"},
        {"with everything equal the later collider wins", {0, 0}, {0, 0}, 0.0f, 0.0f, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* first = GameObject::Create("first");
        first->GetTransform()->SetPosition({50.0f, 0.0f, c.firstZ});
        first->AddComponent<SortedBy>(c.first);
        first->AddComponent<BoxCollider2D>();
        GameObject* second = GameObject::Create("second");
        second->GetTransform()->SetPosition({50.0f, 0.0f, c.secondZ});
        second->AddComponent<SortedBy>(c.second);
        // Added after the first collider, which is what decides the case where layer, order and z
        // are all equal.
        second->AddComponent<BoxCollider2D>();

        // Asks the collider raycaster directly with a world position; no pointer or frame is
        // involved.
        auto* hit = input->Colliders().TopmostAt({50.0f, 0.0f});
        // An assert and not an expect, because the next line would dereference a null hit.
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->Name(), c.expected) << c.name;
        // Both must go before the next case, or its pair would compete with these at the same
        // spot.
        engine::Object::DestroyImmediate(first);
        engine::Object::DestroyImmediate(second);
    }

    // Objects on layers outside the mask are not hit.
    front->SetLayer(5);
    // Clears bit 5 and leaves the other layers in. The mask looks at the layer set on the object,
    // not at the layer in its HitOrder, so front drops out at OVERLAP although its order would
    // still win.
    input->Colliders().SetLayerMask(~(1u << 5));
    EXPECT_EQ(input->RaycastAt(OVERLAP), back);
}

TEST_F(PointerInputTest, DestroyingObjectsUnderAPointerMidPressIsSafe) {
    EXPECT_EQ(Do(DOWN, 0, OVERLAP), (Log{"front.Enter(0)", "front.Down(0)"}));
    engine::Object::DestroyImmediate(front);
    // The pointer now lies over back; the gone object hears nothing more.
    EXPECT_EQ(Frame(), (Log{"back.Enter(0)"}));
    // Back gets no up, since the down was front's and a press does not pass to whatever lies
    // below. The exit comes because the touch ends.
    EXPECT_EQ(Do(UP, 0, OVERLAP), (Log{"back.Exit(0)"}));

    // Handlers that destroy objects while events are delivered: a parent
    // destroyed by its child's enter, a pressed object destroying itself.
    struct Destroyer : engine::Component,
                       engine::IPointerEnterHandler,
                       engine::IPointerDownHandler {
        engine::Ref<GameObject> onEnter;
        void OnPointerEnter(const engine::PointerEventData&) override {
            // The object named "self" below never sets onEnter, so the check makes its enter do
            // nothing and leaves the destroying to the down.
            if (auto* target = onEnter.Get())
                engine::Object::DestroyImmediate(target);
        }
        void OnPointerDown(const engine::PointerEventData&) override {
            // This destroys the component whose method is running, so nothing of it may be used
            // after the call.
            engine::Object::DestroyImmediate(GetGameObject());
        }
    };
    GameObject* parent = MakeBox("parent", {30.0f, 0.0f});
    GameObject* child = MakeBox("child", {30.0f, 0.0f}, parent->GetTransform());
    // The recorder was added by MakeBox and so logs the enter before the destroyer acts.
    // Destroying the parent takes the child along: the parent's enter and the child's down, both
    // still due in that frame, must not be delivered.
    child->AddComponent<Destroyer>()->onEnter = parent;
    EXPECT_EQ(Do(MOVE, 1, {30.0f, 0.0f}), Log{});  // a finger that never touched
    EXPECT_EQ(Do(DOWN, 1, {30.0f, 0.0f}), (Log{"child.Enter(1)"}));
    EXPECT_EQ(Do(UP, 1, {30.0f, 0.0f}), Log{});

    // The destroyer comes before the recorder: the recorder, freed with its
    // object, must not be called.
    GameObject* self = GameObject::Create("self");
    self->GetTransform()->SetPosition({40.0f, 0.0f, 0.0f});
    self->AddComponent<BoxCollider2D>();
    self->AddComponent<Destroyer>();
    self->AddComponent<PointerRecorder>(log);
    // The enter is logged because this destroyer acts only on the down, which the recorder behind
    // it then never hears.
    EXPECT_EQ(Do(DOWN, 0, {40.0f, 0.0f}), (Log{"self.Enter(0)"}));
    EXPECT_EQ(Do(MOVE, 0, {41.0f, 0.0f}), Log{});
    EXPECT_EQ(Do(UP, 0, {41.0f, 0.0f}), Log{});
}

TEST_F(PointerInputTest, RepeatedPressesCountWithinTheInterval) {
    auto* recorder = front->GetComponent<PointerRecorder>();
    // Time passes before the press, so waitBefore is the gap since the last one. Down and up are
    // queued together and handled in one frame, which must still count as a full click.
    auto press = [&](int id, double waitBefore) {
        Step(waitBefore);
        input->QueueDown(id, FRONT_ONLY);
        input->QueueUp(id, FRONT_ONLY);
        Step();
        return recorder->lastClickCount;
    };
    // Gaps of 0.1 keep the count rising and a gap of 0.5 starts it again at 1, so the interval
    // lies between them.
    EXPECT_EQ(press(-1, 0.0), 1);
    EXPECT_EQ(press(-1, 0.1), 2);
    EXPECT_EQ(press(-1, 0.1), 3);
    EXPECT_EQ(press(-1, 0.5), 1) << "too slow";
    // A finger is gone between taps, yet its second tap is a double press.
    EXPECT_EQ(press(0, 0.5), 1);
    EXPECT_EQ(press(0, 0.1), 2);
    // A press elsewhere in between starts the count again.
    press(0, 0.05);
    input->QueueDown(0, APART);
    input->QueueUp(0, APART);
    Step();
    // The count stood at 3 after the last press on front. With no waiting it would go on to 4; it
    // is 1 because the press in between was on apart.
    EXPECT_EQ(press(0, 0.0), 1);
}

TEST_F(PointerInputTest, PrimaryButtonIsTheLeftMouseButtonOrTheFirstTouch) {
    EXPECT_FALSE(PointerInput::IsPrimaryDown());
    // All presses but one are made over apart, so that the release by the lost focus has events to
    // show.
    Do(DOWN, -2, APART);
    EXPECT_FALSE(PointerInput::IsPrimaryDown()) << "right button";
    Do(DOWN, 1, APART);
    EXPECT_FALSE(PointerInput::IsPrimaryDown()) << "second touch";
    Do(DOWN, -1, APART);
    EXPECT_TRUE(PointerInput::IsPrimaryDown());
    Do(UP, -1, APART);
    EXPECT_FALSE(PointerInput::IsPrimaryDown());
    Do(DOWN, 0, NOWHERE);
    EXPECT_TRUE(PointerInput::IsPrimaryDown()) << "a touch over nothing is held all the same";

    // Losing the focus lets go of everything, without clicks.
    log.clear();
    // The app passes on the lost focus; the releases are read from the next frame.
    app->NotifyFocus(false);
    const Log released = Frame();
    EXPECT_FALSE(PointerInput::IsPrimaryDown());
    EXPECT_EQ(input->PointerCount(), 0u);
    // Pointers are let go in rising order of id. The right button gives an up but no exit, as it
    // does not hover. The left button was already up and only stops hovering. Touch 0 was over
    // nothing and gives no event, and touch 1 gives both.
    EXPECT_EQ(released, (Log{"apart.Up(-2)", "apart.Exit(-1)", "apart.Up(1)", "apart.Exit(1)"}));
    EXPECT_EQ(Do(UP, 0, NOWHERE), Log{}) << "the late release of a cancelled touch";
}

// A press of the primary pointer is news for the frame whose pointer step took it in,
// also when it was released in the same frame; holding it on is not.
TEST_F(PointerInputTest, APrimaryPressCountsForTheFrameItCameInOnly) {
    struct Case {
        const char* name;
        int id;
        bool releasedInTheSameFrame;
        bool counts;
    };
    const Case cases[] = {
        {"left button", PointerInput::MOUSE_LEFT_ID, false, true},
        {"first touch", PointerInput::FIRST_TOUCH_ID, false, true},
        {"first touch, down and up in one frame", PointerInput::FIRST_TOUCH_ID, true, true},
        {"right button", PointerInput::MOUSE_RIGHT_ID, false, false},
        {"second touch", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pressed over empty space on purpose: whether the press counts must not depend on hitting
        // an object.
        input->QueueDown(c.id, NOWHERE);
        if (c.releasedInTheSameFrame)
            input->QueueUp(c.id, NOWHERE);
        // Queuing alone changes nothing; the action takes effect when the frame handles it.
        EXPECT_FALSE(PointerInput::IsPrimaryDownThisFrame()) << "not before the pointer step";
        Step();
        EXPECT_EQ(PointerInput::IsPrimaryDownThisFrame(), c.counts);
        Step();
        EXPECT_FALSE(PointerInput::IsPrimaryDownThisFrame()) << "held on, or gone";
        // Lets go of what is still held before the next case. For the touch already released this
        // is an up of an unknown finger, which is ignored.
        input->QueueUp(c.id, NOWHERE);
        Step();
    }
}

TEST_F(PointerInputTest, WithoutMultiTouchOnlyTheFirstTouchAndTheMousePass) {
    EXPECT_EQ(Do(DOWN, 1, APART), (Log{"apart.Enter(1)", "apart.Down(1)"}));
    // Switching it off cancels the extra touch already down.
    input->SetMultiTouchEnabled(false);
    // The touch is cancelled and not released, so there is an up but no click, though it is still
    // over apart.
    EXPECT_EQ(Frame(), (Log{"apart.Up(1)", "apart.Exit(1)"}));
    EXPECT_FALSE(input->IsPressed(1));

    // No other finger is down at this point, and the touch is still refused: the id decides, not
    // how many touches there are.
    EXPECT_EQ(Do(DOWN, 2, APART), Log{});
    EXPECT_EQ(Do(DOWN, 0, BACK_ONLY), (Log{"back.Enter(0)", "back.Down(0)"}));
    EXPECT_EQ(Do(DOWN, 1, FRONT_ONLY), Log{});
    EXPECT_EQ(Do(MOVE, -1, FRONT_ONLY), (Log{"front.Enter(-1)"}));
    EXPECT_EQ(Do(UP, 0, BACK_ONLY), (Log{"back.Up(0)", "back.Click(0)", "back.Exit(0)"}));

    input->SetMultiTouchEnabled(true);
    // The down of touch 1 that came while multi-touch was off was dropped for good; the finger
    // needs a new down to be known again.
    EXPECT_EQ(Do(DOWN, 1, APART), (Log{"apart.Enter(1)", "apart.Down(1)"}));
}

TEST_F(PointerInputTest, RaycastersEarlierInTheListClaimThePointerFirst) {
    // Stands in for the UI: it covers the left half of the screen.
    struct Overlay final : engine::IPointerRaycaster {
        engine::Ref<GameObject> panel;
        GameObject* Raycast(const Vector2& screen, const Vector2&) override {
            // Null means "nothing here" and lets the next raycaster answer. OVERLAP at x 0.5 is
            // claimed for the panel, FRONT_ONLY at 1.5 falls through to the colliders.
            return screen.x < 1.0f ? panel.Get() : nullptr;
        }
    };
    // The test keeps its own share, so the pointer passed to RemoveRaycaster below is still valid.
    auto overlay = std::make_shared<Overlay>();
    GameObject* panel = GameObject::Create("panel");
    panel->AddComponent<PointerRecorder>(log);
    overlay->panel = panel;
    // Index 0 puts it before the collider raycaster, the only other one in the list. The panel
    // needs no collider, as the overlay names it directly.
    input->InsertRaycaster(0, overlay);
    ASSERT_EQ(input->RaycasterCount(), 2u);

    EXPECT_EQ(Do(DOWN, 0, OVERLAP), (Log{"panel.Enter(0)", "panel.Down(0)"}));
    EXPECT_EQ(Do(MOVE, 0, FRONT_ONLY), (Log{"panel.Exit(0)", "front.Enter(0)"}))
        << "where the overlay has nothing the colliders answer";
    // The press stays with the panel even though another raycaster now answers for the position.
    EXPECT_EQ(Do(UP, 0, FRONT_ONLY), (Log{"panel.Up(0)", "front.Exit(0)"}));

    input->RemoveRaycaster(overlay.get());
    EXPECT_EQ(input->RaycastAt(OVERLAP), front);
}

TEST_F(PointerInputTest, ScreenPositionsReachTheWorldThroughTheCameraMapping) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Screen to world: no camera");
    // The screen point (150, 20) becomes (1.5, 0.2), which lies within front; unmapped it would
    // hit nothing.
    input->SetScreenToWorld([](const Vector2& screen) { return screen / 100.0f; });
    auto* recorder = front->GetComponent<PointerRecorder>();
    EXPECT_EQ(Do(DOWN, 0, {150.0f, 20.0f}), (Log{"front.Enter(0)", "front.Down(0)"}));
    EXPECT_EQ(recorder->lastEvent.position, (Vector2{150.0f, 20.0f}));
    // Compared loosely because dividing by 100 is not exact in floats. The screen positions are
    // passed through untouched and must match exactly.
    EXPECT_TRUE(Vector2::ApproximatelyEqual(recorder->lastEvent.worldPosition, {1.5f, 0.2f}));
    EXPECT_EQ(recorder->lastEvent.pressPosition, (Vector2{150.0f, 20.0f}));

    // A mapping that throws is logged and the screen position stands in.
    engine::ScopedLogCapture capture;
    input->SetScreenToWorld(
        [](const Vector2&) -> Vector2 { throw std::runtime_error("no camera"); });
    // Apart is hit only if the screen position (10, 0) is used as it is. With the earlier mapping
    // it would be (0.1, 0), where front lies.
    EXPECT_EQ(Do(MOVE, 0, APART), (Log{"front.Exit(0)", "apart.Enter(0)"}));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "no camera"));
}

// Adds the drag events to what PointerRecorder already logs. Both write to the same log, so a test
// can check how drags fall between ups, clicks and exits.
class DragRecorder final : public PointerRecorder,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    explicit DragRecorder(Log& log) : PointerRecorder(log), _log(log) {}
    void OnBeginDrag(const engine::PointerEventData& data) override { Write("BeginDrag", data); }
    void OnDrag(const engine::PointerEventData& data) override { Write("Drag", data); }
    void OnEndDrag(const engine::PointerEventData& data) override { Write("EndDrag", data); }

private:
    void Write(const char* event, const engine::PointerEventData& data) {
        _log.push_back(Name() + "." + event + "(" + std::to_string(data.pointerId) + ")");
    }
    // Refers to the fixture's log, which must outlive the component.
    Log& _log;
};

TEST_F(PointerInputTest, DragsStartPastTheThresholdAndGoToTheDragHandler) {
    ASSERT_EQ(input->DragThreshold(), PointerInput::DEFAULT_DRAG_THRESHOLD);
    GameObject* slider = GameObject::Create("slider");
    slider->GetTransform()->SetPosition({200.0f, 0.0f, 0.0f});
    slider->AddComponent<BoxCollider2D>(Vector2{100.0f, 100.0f});
    slider->AddComponent<DragRecorder>(log);

    EXPECT_EQ(Do(DOWN, 0, {200.0f, 0.0f}), (Log{"slider.Enter(0)", "slider.Down(0)"}));
    // About 7.1 from the press point, while the next move is 10 away and starts the drag. Distance
    // counts from the press, not from the last move.
    EXPECT_EQ(Do(MOVE, 0, {205.0f, 5.0f}), Log{}) << "within the threshold";
    EXPECT_EQ(Do(MOVE, 0, {210.0f, 0.0f}), (Log{"slider.BeginDrag(0)", "slider.Drag(0)"}));
    EXPECT_EQ(Do(MOVE, 0, {230.0f, 0.0f}), (Log{"slider.Drag(0)"}));
    EXPECT_EQ(Do(MOVE, 0, {230.0f, 0.0f}), Log{}) << "no movement, no drag";
    // The press and the drag are one object's: its click stands.
    EXPECT_EQ(Do(UP, 0, {230.0f, 0.0f}),
              (Log{"slider.Up(0)", "slider.Click(0)", "slider.EndDrag(0)", "slider.Exit(0)"}));

    // A drag taken by a parent (a scroll view) ends the press of its child.
    GameObject* scroll = GameObject::Create("scroll");
    scroll->AddComponent<DragRecorder>(log);
    GameObject* item = MakeBox("item", {400.0f, 0.0f}, scroll->GetTransform());
    // Large enough that the pointer is still over the item at x 385, so the missing click comes
    // from the drag and not from leaving the item.
    item->GetComponent<BoxCollider2D>()->SetSize({100.0f, 100.0f});

    EXPECT_EQ(Do(DOWN, 0, {400.0f, 0.0f}),
              (Log{"item.Enter(0)", "scroll.Enter(0)", "item.Down(0)"}));
    // The move is 15 long. The item has no drag handler, so the drag goes up to the scroll view,
    // and the item gets its up, without a click, before the first drag event.
    EXPECT_EQ(Do(MOVE, 0, {385.0f, 0.0f}),
              (Log{"scroll.BeginDrag(0)", "item.Up(0)", "scroll.Drag(0)"}));
    // The item has had its up already, so the release only ends the drag and the hover.
    EXPECT_EQ(Do(UP, 0, {385.0f, 0.0f}),
              (Log{"scroll.EndDrag(0)", "item.Exit(0)", "scroll.Exit(0)"}));
}

TEST_F(PointerInputTest, AThrowingHandlerDoesNotStopTheOthers) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "Pointer event: handler failed");
    struct Thrower : engine::Component, engine::IPointerDownHandler {
        void OnPointerDown(const engine::PointerEventData&) override {
            throw engine::InvalidOperationException("handler failed");
        }
    };
    GameObject* object = GameObject::Create("object");
    object->GetTransform()->SetPosition({60.0f, 0.0f, 0.0f});
    object->AddComponent<BoxCollider2D>();
    // Added before the recorder so that it throws first. The recorder's down is then logged only
    // if the exception is caught around the single handler and not around the whole delivery.
    object->AddComponent<Thrower>();
    object->AddComponent<PointerRecorder>(log);

    engine::ScopedLogCapture capture;
    EXPECT_EQ(Do(DOWN, 0, {60.0f, 0.0f}), (Log{"object.Enter(0)", "object.Down(0)"}));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "handler failed"));
}

}  // namespace
