/*
 * Pins down how an animation node's targets turn a stored pose into property changes on a game
 * object. A target is configured first, then bound with Init, and after that it is either snapped
 * to its adjusted value or turned into a tween. The tests cover relative values, copying,
 * overriding one node with another, timing, absent components and reading poses from JSON. The
 * flags must be set before Init, because that call captures a start value only from a target that
 * is already both active and relative.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/animation/AnimationNode.h"
#include "commands/animation/AnimationNodeAlphaTarget.h"
#include "commands/animation/AnimationNodeColorTarget.h"
#include "commands/animation/AnimationNodeFillTarget.h"
#include "commands/animation/AnimationNodePositionTarget.h"
#include "commands/animation/AnimationNodeScaleTarget.h"
#include "commands/animation/AnimationNodeSizeDeltaTarget.h"
#include "commands/animation/NodeAnimationJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/json/MalformedJsonException.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

using engine::Color;
using engine::EaseType;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::ordered_json;

namespace {

using solvane::testing::Near;

class AnimationNodeTest : public solvane::testing::EngineFixture {};

// Scale multiplies and position adds, while colour shifts around a midpoint. The start values
// differ from the neutral ones, so a result taken from the value alone would not pass.
TEST_F(AnimationNodeTest, RelativeTargetsCombineTheirValueWithTheCapturedStart) {
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    sprite->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    sprite->AddComponent<engine::SpriteRenderer>();
    AnimationNode node("In");
    node.TargetScale().isActive = true;
    node.TargetScale().isRelativeToStart = true;
    node.TargetScale().value = Vector3(2, 2, 1);
    node.TargetColor().isActive = true;
    node.TargetColor().isRelativeToStart = true;
    node.TargetColor().value = Color(0.5f, 0.5f, 0.5f, 0);
    node.TargetPosition().isActive = true;
    node.TargetPosition().isRelativeToStart = true;
    node.TargetPosition().value = Vector3(0, 1, 0);
    // Init runs on the whole list, active or not. Here only the active relative targets record the
    // sprite's present state as their start.
    for (const auto& target : node.Targets())
        target->Init(sprite);

    // Activity is checked by this loop, as the caller of the snap, so the targets left inactive
    // never get to write to the sprite.
    for (const auto& target : node.Targets()) {
        if (target->isActive)
            target->SnapToTargetValue();
    }
    // Scale is a product per axis, 0.5 * 2 = 1 for x and y and 1 * 1 = 1 for z. Position is a sum,
    // so y becomes 2 + 1 = 3.
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), Vector3(1, 3, 3));
    // Each channel is start + value - 0.5, which makes 0.5 the neutral value. The sprite starts
    // white, so red stays 1 + 0.5 - 0.5 = 1 and alpha becomes 1 + 0 - 0.5 = 0.5.
    EXPECT_TRUE(Near(sprite->GetComponent<engine::SpriteRenderer>()->GetColor(),
                     Color(1, 1, 1, 0.5f), 1e-5f));
}

TEST_F(AnimationNodeTest, EachKindCombinesARelativeValueInItsOwnWay) {
    GameObject* panel = GameObject::CreateWith<engine::RectTransform>("Panel");
    // The cast is valid because CreateWith gave the object a RectTransform as its transform.
    auto* rect = static_cast<engine::RectTransform*>(panel->GetTransform());
    rect->SetSizeDelta(Vector2(100, 50));
    auto* image = panel->AddComponent<engine::Image>();
    image->SetFillAmount(0.25f);
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f));

    AnimationNode::SizeDeltaTarget size;
    size.isActive = size.isRelativeToStart = true;
    size.value = Vector2(10, -10);
    AnimationNode::ImageFillTarget fill;
    fill.isActive = fill.isRelativeToStart = true;
    fill.value = 0.5f;
    AnimationNode::GraphicAlphaTarget alpha;
    alpha.isActive = alpha.isRelativeToStart = true;
    alpha.value = 0.5f;
    AnimationNode::GraphicColorTarget color;
    color.isActive = color.isRelativeToStart = true;
    color.value = Color(0.6f, 0.5f, 0.4f, 0.5f);
    // The list type is spelled out because the four pointers have different types, and a plain
    // braced list could not deduce the common base.
    for (AnimationNode::Target* target :
         std::initializer_list<AnimationNode::Target*>{&size, &fill, &alpha, &color})
        target->Init(panel);

    // Size and fill are sums: 100 + 10 and 50 - 10 for the size, 0.25 + 0.5 for the fill.
    EXPECT_EQ(size.AdjustedTarget(), Vector2(110, 40));
    EXPECT_FLOAT_EQ(fill.AdjustedTarget(), 0.75f);
    // Alpha is a product, 0.8 * 0.5 = 0.4, unlike the alpha channel of a colour target, which is
    // shifted.
    EXPECT_FLOAT_EQ(alpha.AdjustedTarget(), 0.4f);
    // The shift by value - 0.5 gives 0.2 + 0.1, 0.4 + 0 and 0.6 - 0.1, and the alpha of 0.8 is
    // kept because its value is the neutral 0.5.
    EXPECT_TRUE(Near(color.AdjustedTarget(), Color(0.3f, 0.4f, 0.5f, 0.8f), 1e-5f));

    // Alpha of a UI graphic changes only the alpha channel.
    alpha.SnapToTargetValue();
    EXPECT_TRUE(Near(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.4f), 1e-5f));
    size.SnapToTargetValue();
    fill.SnapToTargetValue();
    EXPECT_EQ(rect->SizeDelta(), Vector2(110, 40));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);
}

TEST_F(AnimationNodeTest, AnAlphaTargetPrefersTheCanvasGroup) {
    GameObject* panel = GameObject::CreateWith<engine::RectTransform>("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* image = panel->AddComponent<engine::Image>();
    AnimationNode::GraphicAlphaTarget alpha;
    alpha.isActive = true;
    alpha.value = 0.25f;
    alpha.Init(panel);
    alpha.SnapToTargetValue();
    // With both components on the object the group takes the whole change, and the image keeps its
    // white colour, so the fade is not applied twice.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(image->GetColor(), Color::White());
}

TEST_F(AnimationNodeTest, ANonRelativeTargetIgnoresTheStartAndNeverCapturesIt) {
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->SetLocalScale(Vector3(4, 4, 4));
    AnimationNode::ScaleTarget scale;
    scale.isActive = true;
    scale.value = Vector3(2, 2, 2);
    scale.Init(box);
    // The box is scaled to 4, so a zero start shows that nothing was read from it. Even an
    // explicit reset leaves it at zero while the target is not relative.
    EXPECT_EQ(scale.StartValue(), Vector3());
    scale.ResetStartValue();
    EXPECT_EQ(scale.StartValue(), Vector3());
    EXPECT_EQ(scale.AdjustedTarget(), Vector3(2, 2, 2));

    // An inactive relative target captures nothing on Init, but does when asked.
    AnimationNode::ScaleTarget idle;
    idle.isRelativeToStart = true;
    idle.Init(box);
    EXPECT_EQ(idle.StartValue(), Vector3());
    idle.ResetStartValue();
    EXPECT_EQ(idle.StartValue(), Vector3(4, 4, 4));
}

TEST_F(AnimationNodeTest, APositionTargetMovesTheAnchoredPositionOnlyOfAUiRectangle) {
    GameObject* plain = GameObject::Create("Plain");
    GameObject* panel = GameObject::CreateWith<engine::RectTransform>("Panel");
    auto* rect = static_cast<engine::RectTransform*>(panel->GetTransform());
    // Without a RectTransform there is no anchored position to set, so both settings of the flag
    // end up writing the local position.
    for (bool anchored : {true, false}) {
        AnimationNode::PositionTarget position;
        position.isActive = true;
        position.setAnchoredPosition = anchored;
        position.value = Vector3(3, 4, 5);
        position.Init(plain);
        position.SnapToTargetValue();
        EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3(3, 4, 5)) << anchored;
    }
    // The anchoring flag is left at its default here, and the expectation below relies on that
    // default being true.
    AnimationNode::PositionTarget position;
    position.isActive = true;
    position.value = Vector3(30, 40, 5);
    position.Init(panel);
    position.SnapToTargetValue();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(30, 40));
    // The z of the value is not set by a snap of an anchored position.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition3D().z, 0.0f);
}

TEST_F(AnimationNodeTest, ACopyTakesTheAuthoredValuesOnly) {
    GameObject* box = GameObject::Create("Box");
    AnimationNode node("In");
    node.TargetPosition().isActive = true;
    node.TargetPosition().isRelativeToStart = true;
    node.TargetPosition().setAnchoredPosition = false;
    node.TargetPosition().value = Vector3(1, 1, 1);
    node.nodeGraphPos = Vector2(7, 8);
    AnimationNode::Transition out{
        "Out", 0.25f, 0.125f, EaseType::QuadOut, true, std::make_shared<engine::AnimationCurve>()};
    node.outTransitions.push_back(out);
    // Binding the source before the copy is made is what gives the null check on the copy's object
    // its meaning: the binding must not travel along.
    node.TargetPosition().Init(box);

    AnimationNode copy(node);
    EXPECT_EQ(copy.nodeName, "In");
    EXPECT_EQ(copy.nodeGraphPos, Vector2(7, 8));
    ASSERT_EQ(copy.outTransitions.size(), 1u);
    // The curve is shared, not duplicated: both transitions point to the same object, so editing
    // it through one node would show in the other.
    EXPECT_EQ(copy.outTransitions[0].curve, out.curve);
    EXPECT_NE(&copy.TargetPosition(), &node.TargetPosition());
    EXPECT_TRUE(copy.TargetPosition().isActive);
    EXPECT_TRUE(copy.TargetPosition().isRelativeToStart);
    EXPECT_EQ(copy.TargetPosition().value, Vector3(1, 1, 1));
    // The source has this flag set to false, yet the copy reads true, so it holds the default and
    // is not carried over like the other position fields.
    EXPECT_TRUE(copy.TargetPosition().setAnchoredPosition);
    EXPECT_EQ(copy.TargetPosition().AnimatingGameObject(), nullptr);
    EXPECT_EQ(copy.NumActiveTargets(), 1);
    EXPECT_TRUE(copy.HasTarget());
    EXPECT_FALSE(AnimationNode("Empty").HasTarget());
    // The list and the name table share one order.
    EXPECT_EQ(copy.Targets()[0].get(), &copy.TargetPosition());
    EXPECT_EQ(copy.Targets()[5].get(), &copy.TargetSizeDelta());
    EXPECT_EQ(AnimationNode::AllTargetPropertyNames()[0], "_targetPosition");
    EXPECT_EQ(AnimationNode::AllTargetPropertyNames()[5], "_targetSizeDelta");
}

TEST_F(AnimationNodeTest, AnOverrideReplacesOnlyItsActiveTargetsAndKnownTransitions) {
    AnimationNode node("In");
    node.TargetScale().isActive = true;
    node.outTransitions.push_back({"Out", 0.5f, 0.0f, EaseType::Linear, false, nullptr});
    node.outTransitions.push_back({"Hidden", 0.5f, 0.0f, EaseType::Linear, false, nullptr});
    AnimationNode override("In");
    override.TargetAlpha().isActive = true;
    override.TargetAlpha().value = 0.3f;
    override.outTransitions.push_back({"Out", 0.125f, 0.25f, EaseType::BackOut, false, nullptr});
    override.outTransitions.push_back({"Nowhere", 1.0f, 0.0f, EaseType::Linear, false, nullptr});

    // Slot 1 of the list is the scale target and slot 3 the alpha target. The address is kept to
    // show later that the override left this slot alone.
    const AnimationNode::Target* ownScale = node.Targets()[1].get();
    node.ApplyOverriddenValues(override);
    const auto& targets = node.Targets();
    // The slot now holds the override's own target object, not a copy of its values, so later
    // changes to that target are seen through both nodes.
    EXPECT_EQ(targets[3].get(), override.Targets()[3].get());
    EXPECT_EQ(targets[1].get(), ownScale);
    EXPECT_EQ(targets[0].get(), &node.TargetPosition());
    // The named field stays; the list is what is used from now on.
    EXPECT_FALSE(node.TargetAlpha().isActive);
    // The two are the node's own scale and the alpha taken from the override, which shows that the
    // count goes by the list and not by the named fields.
    EXPECT_EQ(node.NumActiveTargets(), 2);
    // Transitions are matched by destination name. "Out" takes the new timing and ease, "Hidden"
    // has no counterpart and keeps 0.5, and "Nowhere" is dropped because the node has no such
    // transition to replace.
    ASSERT_EQ(node.outTransitions.size(), 2u);
    EXPECT_FLOAT_EQ(node.outTransitions[0].duration, 0.125f);
    EXPECT_EQ(node.outTransitions[0].easeType, EaseType::BackOut);
    EXPECT_EQ(node.outTransitions[1].toNode, "Hidden");
    EXPECT_FLOAT_EQ(node.outTransitions[1].duration, 0.5f);
}

TEST_F(AnimationNodeTest, ATransitionTweenFollowsTheTransitionAndReportsItself) {
    GameObject* box = GameObject::Create("Box");
    AnimationNode::ScaleTarget scale;
    scale.isActive = true;
    scale.value = Vector3(3, 3, 3);
    scale.Init(box);
    engine::Tween* reported = nullptr;
    auto tween =
        scale.GetTransitionTweenToValue({"In", 0.25f, 0.125f, EaseType::QuadOut, false, nullptr},
                                        [&](engine::Tween& ended) { reported = &ended; });
    // The tween is handed back unstarted, so nothing moves until Play is called.
    EXPECT_EQ(tween->State(), engine::TweenState::Idle);
    EXPECT_FLOAT_EQ(tween->Duration(), 0.25f);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.125f);
    EXPECT_EQ(tween->GetEase(), EaseType::QuadOut);
    tween->Play();
    // The end time is delay plus duration, 0.125 + 0.25 = 0.375. These fractions are exact in
    // binary, so the tween finishes on that step without rounding trouble.
    app->AdvanceTo(0.375, 0.125);
    EXPECT_EQ(reported, tween.get());
    EXPECT_EQ(box->GetTransform()->LocalScale(), Vector3(3, 3, 3));

    auto curve =
        std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
    // An ease is given as well, but with the flag set and a curve present the tween carries the
    // curve.
    auto curved =
        scale.GetTransitionTweenToValue({"In", 1.0f, 0.0f, EaseType::QuadOut, true, curve}, {});
    EXPECT_TRUE(curved->HasEaseCurve());
    // A curve flag without a curve keeps the ease.
    auto flagOnly =
        scale.GetTransitionTweenToValue({"In", 1.0f, 0.0f, EaseType::SineIn, true, nullptr}, {});
    EXPECT_FALSE(flagOnly->HasEaseCurve());
    EXPECT_EQ(flagOnly->GetEase(), EaseType::SineIn);
}

TEST_F(AnimationNodeTest, ATargetWithoutItsComponentLeavesTheObjectAlone) {
    GameObject* bare = GameObject::Create("Bare");
    AnimationNode::ImageFillTarget fill;
    fill.isActive = true;
    fill.isRelativeToStart = true;
    fill.value = 1;
    // The object has no Image yet, so Init and the snap must both pass without effect, and the
    // tween built next has no target.
    fill.Init(bare);
    fill.SnapToTargetValue();
    auto tween = fill.GetTransitionTweenToValue({"In", 0.125f}, {});
    EXPECT_FALSE(tween->HasTarget());
    // The component added later is found then.
    auto* image = bare->AddComponent<engine::Image>();
    // Starting from 0 means the final 1 can only come from the snap, which looks the component up
    // again.
    image->SetFillAmount(0);
    fill.SnapToTargetValue();
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(AnimationNodeTest, PosesAreReadFromJson) {
    const Json json = Json::parse(R"({
        "nodeName": "In",
        "_targetPosition": {"isActive": true, "value": [0, 120, 0], "setAnchoredPosition": false},
        "_targetScale": {"isActive": true, "isRelativeToStart": true, "value": {"x": 2, "y": 2}},
        "_targetColor": {"isActive": false, "value": [1, 0, 0, 1]},
        "_targetAlpha": {"isActive": true, "value": 0.5},
        "_targetSizeDelta": {"value": [300, 80]},
        "outTransitions": [
            {"toNode": "Out", "duration": 0.3, "delay": 0.1, "easeType": 5},
            {"toNode": "Gone", "easeType": "BackOut", "useCurve": true,
             "curve": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}],
        "nodeGraphPos": [4, 5]
    })");
    std::shared_ptr<AnimationNode> node = NodeAnimationJson::ReadNode(json);
    EXPECT_EQ(node->nodeName, "In");
    EXPECT_TRUE(node->TargetPosition().isActive);
    EXPECT_FALSE(node->TargetPosition().setAnchoredPosition);
    EXPECT_EQ(node->TargetPosition().value, Vector3(0, 120, 0));
    EXPECT_TRUE(node->TargetScale().isRelativeToStart);
    // The object form gives only x and y, and the z that was left out reads as 0, not 1.
    EXPECT_EQ(node->TargetScale().value, Vector3(2, 2, 0));
    EXPECT_FALSE(node->TargetColor().isActive);
    EXPECT_EQ(node->TargetColor().value, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(node->TargetAlpha().value, 0.5f);
    EXPECT_FALSE(node->TargetFill().isActive);
    EXPECT_EQ(node->TargetSizeDelta().value, Vector2(300, 80));
    // Position, scale and alpha are active. The size delta has a value but no isActive, so it is
    // read without being counted.
    EXPECT_EQ(node->NumActiveTargets(), 3);
    ASSERT_EQ(node->outTransitions.size(), 2u);
    // Eases are accepted as a number or as a name: 5 reads as QuadOut here, and the second
    // transition uses the name form.
    EXPECT_EQ(node->outTransitions[0].easeType, EaseType::QuadOut);
    EXPECT_FLOAT_EQ(node->outTransitions[0].delay, 0.1f);
    EXPECT_EQ(node->outTransitions[1].easeType, EaseType::BackOut);
    ASSERT_NE(node->outTransitions[1].curve, nullptr);
    EXPECT_FLOAT_EQ(node->outTransitions[1].curve->Evaluate(1), 1.0f);
    EXPECT_EQ(node->nodeGraphPos, Vector2(4, 5));
}

TEST_F(AnimationNodeTest, MalformedPosesNameTheFieldThatIsWrong) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each case pairs a broken document with the path its error must report, including list
    // indices such as value[2].
    const Case cases[] = {
        {R"([1, 2])", "node"},
        {R"({"nodeName": 3})", "node.nodeName"},
        {R"({"_targetScale": {"value": [1, 2]}})", "node._targetScale.value"},
        {R"({"_targetAlpha": {"isActive": "yes"}})", "node._targetAlpha.isActive"},
        {R"({"_targetColor": {"value": [1, 1, "red", 1]}})", "node._targetColor.value[2]"},
        {R"({"outTransitions": [{"easeType": 33}]})", "node.outTransitions[0].easeType"},
        {R"({"outTransitions": [{"easeType": "Wobble"}]})", "node.outTransitions[0].easeType"},
        {R"({"outTransitions": [{"duration": "long"}]})", "node.outTransitions[0].duration"},
        {R"({"outTransitions": {}})", "node.outTransitions"},
    };
    for (const Case& bad : cases) {
        try {
            NodeAnimationJson::ReadNode(Json::parse(bad.json));
            // Reached only if the reader did not throw. Without it, input that was wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << bad.json << " was accepted";
        } catch (const MalformedJsonException& error) {
            // Searching from position 0 for a match at 0 is a prefix test. The added colon makes
            // the path match in full, so "node" alone would not accept an error about
            // "node.nodeName".
            EXPECT_EQ(std::string(error.what()).rfind(std::string(bad.field) + ":", 0), 0u)
                << error.what();
        }
    }
    // Only the exception type is checked for a set, not the path in its message.
    EXPECT_THROW(NodeAnimationJson::ReadSet(Json::parse(R"({"nodes": []})")),
                 MalformedJsonException);
}

}  // namespace
