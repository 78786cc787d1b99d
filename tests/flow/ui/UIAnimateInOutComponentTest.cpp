/*
 * Drives a panel through its four states, Out, AnimatingIn, In and AnimatingOut, and reads its x
 * position to see that the animator follows. A test makes an inactive panel, then either calls
 * AnimateIn and AnimateOut or activates the object, and steps frames to let time pass. Both calls
 * return whether they started anything. Their callbacks write to a shared log on completion, so
 * the log shows which animations finished and in what order.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using Json = nlohmann::ordered_json;
using State = UIAnimateInOutComponent::AnimationInOutState;
using Lines = std::vector<std::string>;

namespace {

// An eighth of a second is exact in binary, so four frames add up to the slide's 0.5 s without
// rounding error. Waiting six frames leaves two to spare.
constexpr double FRAME = 0.125;

// "In" is at x = 100, "Out" at x = 0; either way takes 0.5 s.
constexpr const char* SLIDE_NODES = R"({"animation": {"nodes": [
    {"nodeName": "Out", "_targetPosition": {"isActive": true, "value": [0, 0, 0]},
     "outTransitions": [{"toNode": "In", "duration": 0.5}]},
    {"nodeName": "In", "_targetPosition": {"isActive": true, "value": [100, 0, 0]},
     "outTransitions": [{"toNode": "Out", "duration": 0.5}]}
]}})";

class UIAnimateInOutComponentTest : public solvane::testing::EngineFixture {
protected:
    // A panel built inactive, so the test sets its options before it wakes.
    NodeAnimateInOut* MakePanel(bool animateInOnEnable = false, bool startAnimatedIn = false) {
        GameObject* object = GameObject::Create("Panel");
        object->SetActive(false);
        auto* animator = object->AddComponent<NodeAnimator>(
            NodeAnimationSet::FromJson(Json::parse(SLIDE_NODES)), "Out");
        auto* panel = object->AddComponent<NodeAnimateInOut>();
        // The panel works through its animator group, so the node animator has to be listed there
        // as well as added to the object.
        panel->AnimatorGroup().animators = {animator};
        panel->SetAnimateInOnEnable(animateInOnEnable);
        panel->SetStartAnimatedIn(startAnimatedIn);
        return panel;
    }

    // The callback captures the fixture, so it must not run after the test has ended. It holds its
    // own copy of the text.
    UIAnimateInOutComponent::Callback Note(std::string text) {
        return [this, text = std::move(text)] { log.push_back(text); };
    }

    // The animator sits on the panel's own object, so the panel itself moves: 0 is out and 100 is
    // in.
    static float X(NodeAnimateInOut* panel) { return panel->GetTransform()->LocalPosition().x; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Step(FRAME);
    }

    Lines log;
};

TEST_F(UIAnimateInOutComponentTest, ShowsAndHidesThroughItsStates) {
    NodeAnimateInOut* panel = MakePanel();
    // The object has not been active yet, and the panel already counts as out.
    EXPECT_TRUE(panel->IsAnimatedOut());
    ASSERT_TRUE(panel->AnimateIn(false, Note("in")));
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf()) << "animating in activates the object";
    EXPECT_EQ(panel->State(), State::AnimatingIn);
    Frames(6);
    EXPECT_EQ(panel->State(), State::In);
    EXPECT_FLOAT_EQ(X(panel), 100.0f);
    EXPECT_EQ(log, (Lines{"in"}));

    // A refused call also drops its callback: the log checked at the end holds neither "in again"
    // nor "out again".
    EXPECT_FALSE(panel->AnimateIn(false, Note("in again"))) << "already in";
    ASSERT_TRUE(panel->AnimateOut(false, Note("out")));
    EXPECT_EQ(panel->State(), State::AnimatingOut);
    Frames(6);
    EXPECT_EQ(panel->State(), State::Out);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "deactivated once out";
    EXPECT_FALSE(panel->AnimateOut(false, Note("out again")));
    EXPECT_EQ(log, (Lines{"in", "out"}));
}

TEST_F(UIAnimateInOutComponentTest, ASecondAnimateInKeepsTheFirstCallback) {
    NodeAnimateInOut* panel = MakePanel();
    ASSERT_TRUE(panel->AnimateIn(false, Note("first")));
    Step(FRAME);
    // One frame covers 0.125 s of 0.5 s, so the panel is still animating in. The second callback
    // is neither swapped in nor queued.
    EXPECT_FALSE(panel->AnimateIn(false, Note("second")));
    Frames(6);
    EXPECT_EQ(log, (Lines{"first"}));
}

TEST_F(UIAnimateInOutComponentTest, AnAnimateInInterruptsAnAnimateOut) {
    NodeAnimateInOut* panel = MakePanel();
    panel->AnimateIn(true, Note("snapped in"));
    EXPECT_EQ(panel->State(), State::In) << "a snap completes inside the call";
    EXPECT_FLOAT_EQ(X(panel), 100.0f);
    panel->AnimateOut(false, Note("out"));
    // Two frames are half of the slide. The checks ask only for a place strictly between both
    // ends, so they do not depend on the easing.
    Frames(2);
    const float halfway = X(panel);
    EXPECT_LT(halfway, 100.0f);
    EXPECT_GT(halfway, 0.0f);
    // Accepted from AnimatingOut, whereas the same call is refused while the panel is in or
    // animating in.
    ASSERT_TRUE(panel->AnimateIn(false, Note("back in")));
    Frames(6);
    EXPECT_EQ(panel->State(), State::In);
    EXPECT_FLOAT_EQ(X(panel), 100.0f);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(log, (Lines{"snapped in", "back in"}))
        << "the interrupted animate-out never completes";
}

TEST_F(UIAnimateInOutComponentTest, EnableAndWakeOptions) {
    struct Case {
        const char* name;
        bool animateInOnEnable;
        bool startAnimatedIn;
        State afterEnable;
    };
    // Starting animated in is settled on waking, before enabling is handled. That is why the row
    // with both options ends at In and not at AnimatingIn.
    const Case cases[] = {
        {"plain", false, false, State::Out},
        {"animates in when enabled", true, false, State::AnimatingIn},
        {"counts as in from waking", false, true, State::In},
        {"already in: enabling starts nothing", true, true, State::In},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeAnimateInOut* panel = MakePanel(c.animateInOnEnable, c.startAnimatedIn);
        panel->GetGameObject()->SetActive(true);
        // No frame is stepped after activation, so an animation that has just started is still
        // seen as AnimatingIn.
        EXPECT_EQ(panel->State(), c.afterEnable);
        panel->GetGameObject()->SetActive(false);
        // Holds right after the call, without a frame in between, even for a panel that was in or
        // on its way in.
        EXPECT_EQ(panel->State(), State::Out) << "disabling always means out";
        EXPECT_FLOAT_EQ(X(panel), 0.0f) << "and snaps the animators to Out";
    }
}

}  // namespace
