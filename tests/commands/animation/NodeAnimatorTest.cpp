/*
 * Runs animators frame by frame over a small JSON pose set and checks where their panels stand,
 * when arrivals are reported and when callbacks fire. A panel is built first and takes up its
 * start pose on the next step, so the tests step one frame before they send requests, unless they
 * examine that very stage. From there a request either starts tweens, which later steps carry to
 * the target, or is fulfilled within the call. Handlers append pose names to a list held by the
 * fixture, while callbacks bump local counters, so a test can tell a repeated report from a
 * repeated callback. The last tests put several animators under a group, which gives one
 * completion for them together.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/animation/AnimationNodeAlphaTarget.h"
#include "commands/animation/NodeAnimationJson.h"
#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "commands/animation/NodeAnimatorGroup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/json/MalformedJsonException.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;
using Json = nlohmann::ordered_json;

namespace {

using solvane::testing::ExpectThrows;

// Frames of 1/8 s add up exactly, so a transition ends on a known frame.
constexpr double FRAME = 0.125;

// Out -> In: 0.25 s after a delay of 0.125 s, two active targets (position and
// alpha). In -> Out, In -> Away and Away -> In have transitions of their own;
// "Still" has no active target, and In -> Still leads there.
constexpr const char* PANEL_SET = R"({"animation": {"nodes": [
    {"nodeName": "Out",
     "_targetPosition": {"isActive": true, "value": [0, -100, 0]},
     "_targetAlpha": {"isActive": true, "value": 0},
     "outTransitions": [{"toNode": "In", "duration": 0.25, "delay": 0.125, "easeType": "QuadOut"}]},
    {"nodeName": "In",
     "_targetPosition": {"isActive": true, "value": [0, 0, 0]},
     "_targetAlpha": {"isActive": true, "value": 1},
     "outTransitions": [{"toNode": "Out", "duration": 0.25, "easeType": "QuadIn"},
                        {"toNode": "Away", "duration": 0.5},
                        {"toNode": "Still", "duration": 0.5}]},
    {"nodeName": "Away",
     "_targetPosition": {"isActive": true, "value": [400, 0, 0]},
     "outTransitions": [{"toNode": "In", "duration": 0.5}]},
    {"nodeName": "Still"}
]}})";

// A set without "In".
constexpr const char* AWAY_ONLY_SET = R"({"animation": {"nodes": [
    {"nodeName": "Out", "_targetAlpha": {"isActive": true, "value": 0},
     "outTransitions": [{"toNode": "Away", "duration": 0.25}]},
    {"nodeName": "Away", "_targetAlpha": {"isActive": true, "value": 0.5}}
]}})";

class NodeAnimatorTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        set = NodeAnimationSet::FromJson(Json::parse(PANEL_SET));
    }

    // Plain pointers that own nothing: copying a panel is free, and dropping one leaves its object
    // in the scene. Once the object is destroyed, the other three must not be used either.
    struct Panel {
        GameObject* object;
        engine::RectTransform* rect;
        engine::CanvasGroup* group;
        NodeAnimator* animator;
    };

    // Builds the object but runs no frame, so on return the start pose is not applied yet. Tests
    // that need a resting panel call Step afterwards; the ones about a missing set or start pose
    // use the gap on purpose.
    Panel MakePanel(const std::string& name, std::shared_ptr<const NodeAnimationSet> nodes,
                    const std::string& start = "Out", bool snapIfInterrupted = false,
                    std::vector<std::shared_ptr<AnimationNode>> overrides = {}) {
        Panel panel;
        // Creating the object with a RectTransform is what makes the cast on the next line valid,
        // since a static_cast checks nothing at run time.
        panel.object = GameObject::CreateWith<engine::RectTransform>(name);
        panel.rect = static_cast<engine::RectTransform*>(panel.object->GetTransform());
        panel.group = panel.object->AddComponent<engine::CanvasGroup>();
        panel.animator = panel.object->AddComponent<NodeAnimator>(
            std::move(nodes), start, snapIfInterrupted, std::move(overrides));
        return panel;
    }

    // A panel that has started (resting on "Out") and counts its arrivals.
    Panel StartedPanel(bool snapIfInterrupted = false) {
        Panel panel = MakePanel("Panel", set, "Out", snapIfInterrupted);
        // Added before the first step, so a report made while starting would land in the list. The
        // check that starting is silent depends on this order.
        panel.animator->AddNodeReachedHandler(
            [this](NodeAnimator&, const std::string& node) { reached.push_back(node); });
        Step(FRAME);
        return panel;
    }

    std::shared_ptr<NodeAnimationSet> set;
    // Shared by the panels that StartedPanel makes in one test, in order of arrival. A test that
    // builds more than one has to clear it in between.
    std::vector<std::string> reached;
};

TEST_F(NodeAnimatorTest, AnAnimatorSnapsToItsStartPoseWhenItStartsWithoutReportingIt) {
    engine::ScopedLogCapture capture;
    Panel panel = StartedPanel();
    EXPECT_EQ(panel.animator->CurrentNodeName(), "Out");
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(0, -100));
    EXPECT_FLOAT_EQ(panel.group->Alpha(), 0.0f);
    EXPECT_TRUE(reached.empty());
    // A valid start pose logs nothing, in contrast to a missing set or an empty start name, which
    // both give warnings further down.
    EXPECT_TRUE(capture->lines.empty());
    EXPECT_EQ(panel.animator->GetPossibleNodes(),
              (std::vector<std::string>{"Out", "In", "Away", "Still"}));
}

// Delay and duration make 0.125 + 0.25 = 0.375 s, which is three frames. Position and alpha each
// get a tween, and the arrival waits for both, so the callback count goes from 0 to 1 on the third
// step.
TEST_F(NodeAnimatorTest, ATransitionReportsItsArrivalOnceWhenItsLastTweenEnds) {
    Panel panel = StartedPanel();
    int called = 0;
    panel.animator->GoToNode("In", [&] { ++called; });
    EXPECT_EQ(panel.animator->RunningTweenCount(), 2u);
    EXPECT_TRUE(panel.animator->IsInTransition());
    // While the tweens run, the current name is still the pose being left; it changes on arrival.
    EXPECT_EQ(panel.animator->CurrentNodeName(), "Out");

    Step(FRAME);
    Step(FRAME);
    // After two steps the delay has passed and the tween is halfway through its 0.25 s, so the
    // panel lies strictly between the two poses.
    EXPECT_EQ(called, 0);
    EXPECT_GT(panel.rect->AnchoredPosition().y, -100.0f);
    EXPECT_LT(panel.rect->AnchoredPosition().y, 0.0f);
    Step(FRAME);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(reached, (std::vector<std::string>{"In"}));
    EXPECT_EQ(panel.animator->CurrentNodeName(), "In");
    EXPECT_FALSE(panel.animator->IsInTransition());
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(panel.group->Alpha(), 1.0f);

    // Another second of frames would expose a callback that is kept and fired again, or a tween
    // that was left running.
    app->StepFrames(8, FRAME);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(reached.size(), 1u);
}

TEST_F(NodeAnimatorTest, APoseWithoutTransitionOrActiveTargetIsSnappedToWithinTheCall) {
    Panel panel = StartedPanel();
    int called = 0;
    // No transition leads from "Out" to "Away".
    panel.animator->GoToNode("Away", [&] { ++called; });
    // Checked without a step in between, which proves that the callback ran inside the request.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(400, 0));
    // A direct snap counts as an arrival too, which is why "In" stands between the two requested
    // poses in the list below.
    panel.animator->SnapToNode("In");
    // In -> Still exists, but "Still" sets nothing.
    panel.animator->GoToNode("Still", [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(reached, (std::vector<std::string>{"Away", "In", "Still"}));
    EXPECT_EQ(panel.animator->RunningTweenCount(), 0u);
}

// The second request joins the transition under way: the tween count stays at 2 instead of growing
// to 4, and timing is not restarted, since both callbacks fire on the third frame counted from the
// first request. They run in the order they were given, while the handler hears of one arrival.
TEST_F(NodeAnimatorTest, TwoRequestsForThePoseBeingApproachedShareOneTransition) {
    Panel panel = StartedPanel();
    std::vector<std::string> calls;
    panel.animator->GoToNode("In", [&] { calls.push_back("a"); });
    Step(FRAME);
    panel.animator->GoToNode("In", [&] { calls.push_back("b"); });
    EXPECT_EQ(panel.animator->RunningTweenCount(), 2u);
    Step(FRAME);
    Step(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reached.size(), 1u);
}

TEST_F(NodeAnimatorTest, SnappingToThePoseBeingApproachedStopsItsTweensAndReportsOnce) {
    Panel panel = StartedPanel();
    int called = 0;
    panel.animator->GoToNode("In", [&] { ++called; });
    Step(FRAME);
    Step(FRAME);
    // With the snap flag set, the request ends the running transition on its target. The callback
    // of the earlier request is honoured as well, so the count reaches 2 within this call.
    panel.animator->GoToNode("In", true, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(panel.group->Alpha(), 1.0f);
    EXPECT_EQ(panel.animator->RunningTweenCount(), 0u);
    // One frame of the transition was left; six more steps show that the stopped tweens neither
    // move the panel on nor report a second arrival.
    app->StepFrames(6, FRAME);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(reached, (std::vector<std::string>{"In"}));
}

// Run once for each setting of the flag. An interrupted target becomes the current pose although
// the panel never arrived there, and its arrival is not reported. The flag decides just one thing:
// whether the panel first jumps to that target or goes on from where it stopped.
TEST_F(NodeAnimatorTest, AnInterruptedTransitionStopsWhereItIsAndTheNextStartsFromItsTarget) {
    for (bool snapIfInterrupted : {false, true}) {
        reached.clear();
        Panel panel = StartedPanel(snapIfInterrupted);
        panel.animator->GoToNode("In");
        Step(FRAME);
        Step(FRAME);
        const Vector2 halfway = panel.rect->AnchoredPosition();
        // Fatal on purpose: were the panel already at y = 0, both settings would give the same
        // position and the comparison below would prove nothing.
        ASSERT_LT(halfway.y, 0.0f) << snapIfInterrupted;

        panel.animator->GoToNode("Away");
        // The transition is looked up from "In": one tween over 0.5 s.
        EXPECT_EQ(panel.animator->RunningTweenCount(), 1u) << snapIfInterrupted;
        // "Out" has no transition to "Away", so looking it up from there would have snapped at
        // once. Taking "In" as the origin finds the 0.5 s transition, and "Away" activates
        // position alone, hence the single tween.
        EXPECT_EQ(panel.animator->CurrentNodeName(), "In") << snapIfInterrupted;
        EXPECT_EQ(panel.rect->AnchoredPosition(), snapIfInterrupted ? Vector2(0, 0) : halfway)
            << snapIfInterrupted;
        // Half a second is four frames: after three nothing may be reported, and the fourth brings
        // the arrival.
        app->StepFrames(3, FRAME);
        EXPECT_TRUE(reached.empty()) << snapIfInterrupted;
        Step(FRAME);
        EXPECT_EQ(reached, (std::vector<std::string>{"Away"})) << snapIfInterrupted;
        EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(400, 0)) << snapIfInterrupted;
        // Removes this pass's panel before the next pass builds another with the same name.
        engine::Object::DestroyImmediate(panel.object);
    }
}

TEST_F(NodeAnimatorTest, TheShortRequestForTheRestingPoseReappliesItAtOnce) {
    Panel panel = StartedPanel();
    // Moves the panel off its pose behind the animator's back, so the request has something to put
    // right. Had it returned early because "Out" is already current, the panel would stay at (9,
    // 9).
    panel.rect->SetAnchoredPosition(Vector2(9, 9));
    int called = 0;
    panel.animator->GoToNode("Out", [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(0, -100));
    EXPECT_EQ(reached, (std::vector<std::string>{"Out"}));
}

// Without a current pose there is no origin from which to look up a transition, so the first
// request is fulfilled on the spot even though the set holds one from "Out" to "In".
TEST_F(NodeAnimatorTest, AnAnimatorWithoutStartPoseSnapsOnItsFirstRequest) {
    engine::ScopedLogCapture capture;
    Panel panel = MakePanel("Panel", set, "");
    Step(FRAME);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "No start node set"));
    EXPECT_FALSE(panel.animator->CurrentNodeName().has_value());
    int called = 0;
    panel.animator->GoToNode("In", [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(panel.animator->CurrentNodeName(), "In");
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(0, 0));
}

// A request for an unknown pose still interrupts: the tweens stop and the interrupted target
// becomes current. The animator must then not believe it is still under way to "In", or the next
// request for it would wait for tweens that no longer exist.
TEST_F(NodeAnimatorTest, ARequestAfterAnInterruptedRequestForAMissingPoseCompletes) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Tried to go to node that doesn't exist: Nope");
    engine::ScopedLogCapture capture;
    Panel panel = StartedPanel();
    int called = 0;
    panel.animator->GoToNode("In", [&] { ++called; });
    Step(FRAME);
    Step(FRAME);
    panel.animator->GoToNode("Nope", [&] { ++called; });
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tried to go to node that doesn't exist: Nope"));
    EXPECT_EQ(panel.animator->RunningTweenCount(), 0u);
    EXPECT_EQ(panel.animator->CurrentNodeName(), "In");

    // The interrupted pose, asked for again, is reached rather than waited for.
    panel.animator->GoToNode("In", [&] { ++called; });
    // Three callbacks have been handed over by now and one has run; the extra frames below show
    // that the others are not merely late.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(reached, (std::vector<std::string>{"In"}));
    EXPECT_EQ(panel.rect->AnchoredPosition(), Vector2(0, 0));
    app->StepFrames(4, FRAME);
    EXPECT_EQ(called, 1);
}

// Two different failures: with no set at all, queries answer empty or false and a request logs an
// error, whereas a start name that the set lacks makes the request throw.
TEST_F(NodeAnimatorTest, AMissingNodeSetOrStartPoseIsReported) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Tried to go to node that doesn't exist: In");
    engine::ScopedLogCapture capture;
    Panel bare = MakePanel("Bare", nullptr);
    Step(FRAME);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "No animation set on NodeAnimator: Bare"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "No animation set for Bare"));
    EXPECT_TRUE(bare.animator->GetPossibleNodes().empty());
    EXPECT_FALSE(bare.animator->HasNode("In"));
    bare.animator->GoToNode("In");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tried to go to node that doesn't exist: In"));

    // No step follows here, so the unknown start name surfaces in the request itself, where the
    // test can catch it.
    Panel lost = MakePanel("Lost", set, "Nowhere");
    if (const auto error = ExpectThrows<engine::ArgumentException>(
            [&] { lost.animator->GoToNode("In"); }, "No node found with name: Nowhere")) {
        // Finding the text at index 0 makes this a prefix check, which leaves room for anything
        // the exception appends to its message.
        EXPECT_EQ(std::string(error->what()).rfind("No node found with name: Nowhere", 0), 0u);
    }
}

TEST_F(NodeAnimatorTest, ATweenEndThatIsNotTheTransitionsChangesNothing) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error, "Tween on Node Animator finished but was not in current tweens");
    engine::ScopedLogCapture capture;
    Panel panel = StartedPanel();
    panel.animator->GoToNode("In");
    // Acts on the panel's own transform but was not started by the animator, so belonging to the
    // same object is not enough to count as part of the transition.
    auto stranger = engine::Tweens::ScaleLocal(panel.object->GetTransform(), {}, 1);
    panel.animator->OnTweenFinished(*stranger);
    EXPECT_TRUE(capture->Contains(LogLevel::Error,
                                  "Tween on Node Animator finished but was not in current tweens"));
    // Both tweens of the real transition are still counted; had the stranger been taken for one of
    // them, the arrival could come too early.
    EXPECT_EQ(panel.animator->RunningTweenCount(), 2u);
    EXPECT_TRUE(reached.empty());
}

// Both panels are built from the same shared set, and one also gets its own "In". Out -> In is
// untouched by the override, so both need the usual three frames and differ in the alpha they end
// on: 0.5 against 1.
TEST_F(NodeAnimatorTest, OverrideNodesChangeOnlyThisAnimatorsCopy) {
    auto override = NodeAnimationJson::ReadNode(Json::parse(R"({
        "nodeName": "In", "_targetAlpha": {"isActive": true, "value": 0.5},
        "outTransitions": [{"toNode": "Out", "duration": 0.125}]})"));
    Panel special = MakePanel("Special", set, "Out", false, {override});
    Panel plain = MakePanel("Plain", set);
    Step(FRAME);
    special.animator->GoToNode("In");
    plain.animator->GoToNode("In");
    app->StepFrames(3, FRAME);
    EXPECT_FLOAT_EQ(special.group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(plain.group->Alpha(), 1.0f);
    // The override's transition replaced the copy's, not the shared set's.
    EXPECT_FLOAT_EQ(special.animator->NodeAnimationInstance()->GetTransitions("In", "Out").duration,
                    0.125f);
    EXPECT_FLOAT_EQ(set->animation.GetTransitions("In", "Out").duration, 0.25f);
    std::shared_ptr<AnimationNode> resolved;
    ASSERT_TRUE(special.animator->TryGetResolvedNode("In", resolved));
    // Compares pointers: the resolved node is the very object handed in, not a merged or copied
    // one.
    EXPECT_EQ(resolved, override);
    EXPECT_FALSE(special.animator->TryGetResolvedNode("Nope", resolved));
}

TEST_F(NodeAnimatorTest, ANodeSetIsLoadedFromItsJsonAsset) {
    // The roots are static state that outlives this test, so they are saved here and put back on
    // the last line for the tests that follow.
    const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    const std::filesystem::path folder = dataDir / "res" / "UI";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything is loaded.
    std::ofstream(folder / "PanelNodes.json") << PANEL_SET;
    std::ofstream(folder / "Broken.json") << R"({"animation": {"nodes": [{"nodeName": 4}]}})";
    engine::Resources::SetRoots({dataDir / "res"});

    std::shared_ptr<NodeAnimationSet> loaded = NodeAnimationSet::Load("UI/PanelNodes");
    EXPECT_EQ(loaded->animation.nodes.size(), 4u);
    EXPECT_TRUE(loaded->animation.HasNode("Still"));
    // Caught by hand because the message matters: it has to name both the asset and the path
    // inside the JSON. The node name is the number 4 where a string is expected, in the first
    // node, hence index 0.
    try {
        NodeAnimationSet::Load("UI/Broken");
        ADD_FAILURE() << "a malformed set was accepted";
    } catch (const MalformedJsonException& error) {
        EXPECT_NE(std::string(error.what()).find("UI/Broken"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("animation.nodes[0].nodeName"), std::string::npos);
    }
    EXPECT_THROW(NodeAnimationSet::Load("UI/Missing"), engine::ResourceException);
    engine::Resources::SetRoots(roots);
}

TEST_F(NodeAnimatorTest, AGroupCompletesOnceWhenEveryAnimatorWithThePoseArrived) {
    auto awayOnly = NodeAnimationSet::FromJson(Json::parse(AWAY_ONLY_SET));
    Panel a = MakePanel("A", set);
    Panel b = MakePanel("B", set);
    Panel c = MakePanel("C", awayOnly);
    Step(FRAME);
    NodeAnimatorGroup group({a.animator, b.animator, c.animator});
    int completed = 0;
    group.GoToNode("In", [&] { ++completed; });
    // The third animator's set has no "In", so it is left out of the count and stays on "Out" to
    // the end.
    EXPECT_EQ(group.WaitingOnAnimators(), 2);
    app->StepFrames(2, FRAME);
    // Asked again on the way: still one completion, when both arrived.
    group.GoToNode("In", [&] { ++completed; });
    // Two of three frames have passed. The repeated request neither completes early nor starts the
    // wait afresh, as the next step finishes both animators.
    EXPECT_EQ(completed, 0);
    Step(FRAME);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(c.animator->CurrentNodeName(), "Out");
    app->StepFrames(4, FRAME);
    EXPECT_EQ(completed, 1);

    // All resting on the pose already: within the call.
    group.GoToNode("In", [&] { ++completed; });
    EXPECT_EQ(completed, 2);
    // Snapping, or a pose none of them has: at once.
    group.GoToNode(
        "Out", [&] { ++completed; }, true);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(a.rect->AnchoredPosition(), Vector2(0, -100));
    group.GoToNode("Nope", [&] { ++completed; });
    EXPECT_EQ(completed, 4);
}

// Each animator takes the first name in the list that its own set knows: the first panel has both
// and goes to "In", the other falls back to "Away". Their transitions last 0.375 s and 0.25 s, so
// the group completes with the slower one, on the third frame.
TEST_F(NodeAnimatorTest, AGroupWithFallbacksSendsEachAnimatorToTheFirstPoseItHas) {
    auto awayOnly = NodeAnimationSet::FromJson(Json::parse(AWAY_ONLY_SET));
    Panel a = MakePanel("A", set);
    Panel c = MakePanel("C", awayOnly);
    Step(FRAME);
    NodeAnimatorGroup group({a.animator, c.animator});
    int completed = 0;
    group.GoToNodeWithFallbacks({"In", "Away"}, [&] { ++completed; });
    EXPECT_EQ(group.WaitingOnAnimators(), 2);
    app->StepFrames(3, FRAME);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(a.animator->CurrentNodeName(), "In");
    EXPECT_EQ(c.animator->CurrentNodeName(), "Away");
    EXPECT_FLOAT_EQ(c.group->Alpha(), 0.5f);
}

}  // namespace
