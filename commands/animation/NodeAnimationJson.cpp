/*
 * Turns a parsed JSON tree into poses. ReadSet hands down to ReadAnimation, ReadNodes, ReadNode
 * and ReadTransition, and each level extends a path such as "animation.nodes[2].outTransitions[0]"
 * that ends up in the error message. Small helpers read single members: an absent or null member
 * gives a fallback, while a member of the wrong type throws. The first error ends the whole read,
 * so the caller gets either a complete result or an exception. Unknown members are ignored.
 */
#include "commands/animation/NodeAnimationJson.h"

#include <cmath>
#include <utility>

#include "commands/animation/AnimationNodeAlphaTarget.h"
#include "commands/animation/AnimationNodeColorTarget.h"
#include "commands/animation/AnimationNodeFillTarget.h"
#include "commands/animation/AnimationNodePositionTarget.h"
#include "commands/animation/AnimationNodeScaleTarget.h"
#include "commands/animation/AnimationNodeSizeDeltaTarget.h"
#include "engine/core/Exceptions.h"
#include "engine/tween/Ease.h"
#include "foundation/json/MalformedJsonException.h"

using Json = nlohmann::ordered_json;

namespace {

// Marked noreturn so that code after a failed check can rely on the condition, and value-returning
// functions may end in a call to it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw MalformedJsonException(where + ": " + what);
}

void RequireObject(const Json& json, const std::string& where) {
    if (!json.is_object())
        Fail(where, "expected an object");
}

// The member, or null when it is absent (or JSON null).
const Json* Member(const Json& json, const char* name) {
    // Null is folded into absence here, so the callers need only one test and give both cases the
    // same fallback.
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        return nullptr;
    return &*found;
}

float Number(const Json& json, const std::string& where) {
    if (!json.is_number())
        Fail(where, "expected a number");
    const double value = json.get<double>();
    // JSON text has no NaN or infinity, but a JSON value built in memory can hold them, and either
    // would spread through every later calculation.
    if (!std::isfinite(value))
        Fail(where, "expected a finite number");
    return static_cast<float>(value);
}

// The fallback covers absence only. A "duration" of "0.3" in quotes still fails, with ".duration"
// added to the path.
float NumberOr(const Json& object, const char* name, const std::string& where, float fallback) {
    const Json* member = Member(object, name);
    return member ? Number(*member, where + "." + name) : fallback;
}

bool FlagOr(const Json& object, const char* name, const std::string& where, bool fallback) {
    const Json* member = Member(object, name);
    if (!member)
        return fallback;
    if (!member->is_boolean())
        Fail(where + "." + name, "expected true or false");
    return member->get<bool>();
}

// An absent name and an empty string give the same result, so the caller cannot tell them apart.
std::string TextOr(const Json& object, const char* name, const std::string& where) {
    const Json* member = Member(object, name);
    if (!member)
        return {};
    if (!member->is_string())
        Fail(where + "." + name, "expected a string");
    return member->get<std::string>();
}

// The components of a vector or colour, from an array or an object with the
// given names; missing object members keep their fallback.
template <std::size_t N>
std::array<float, N> Components(const Json& json, const std::string& where,
                                const std::array<const char*, N>& names,
                                std::array<float, N> values) {
    // The array form is strict: a Vector3 given two or four numbers fails, with no padding or
    // cutting.
    if (json.is_array()) {
        if (json.size() != N)
            Fail(where, "expected " + std::to_string(N) + " numbers");
        for (std::size_t i = 0; i < N; ++i)
            values[i] = Number(json[i], where + "[" + std::to_string(i) + "]");
        return values;
    }
    if (!json.is_object())
        Fail(where, "expected an array or an object");
    // The object form may be partial. Starting from (1, 2, 3), {"y": 5} gives (1, 5, 3).
    for (std::size_t i = 0; i < N; ++i)
        values[i] = NumberOr(json, names[i], where, values[i]);
    return values;
}

// One overload for each value type, so that ReadTarget can read the value of any kind of target
// with the same call. The vector and colour overloads pass in the present components of out as
// fallbacks.
void Read(const Json& json, const std::string& where, float& out) {
    out = Number(json, where);
}
void Read(const Json& json, const std::string& where, engine::Vector2& out) {
    const auto v = Components<2>(json, where, {"x", "y"}, {out.x, out.y});
    out = {v[0], v[1]};
}
void Read(const Json& json, const std::string& where, engine::Vector3& out) {
    const auto v = Components<3>(json, where, {"x", "y", "z"}, {out.x, out.y, out.z});
    out = {v[0], v[1], v[2]};
}
void Read(const Json& json, const std::string& where, engine::Color& out) {
    const auto v = Components<4>(json, where, {"r", "g", "b", "a"}, {out.r, out.g, out.b, out.a});
    out = {v[0], v[1], v[2], v[3]};
}

// Works for any target with the two flags and a value. An absent target is left as it was
// constructed, but one that is present has both flags written, so a member with only a "value" is
// inactive.
template <typename TTarget>
void ReadTarget(const Json& node, const char* name, const std::string& where, TTarget& target) {
    const Json* json = Member(node, name);
    if (!json)
        return;
    const std::string at = where + "." + name;
    RequireObject(*json, at);
    target.isActive = FlagOr(*json, "isActive", at, false);
    target.isRelativeToStart = FlagOr(*json, "isRelativeToStart", at, false);
    // Without a "value" the target keeps its own default. The type of target.value picks the Read
    // overload.
    if (const Json* value = Member(*json, "value"))
        Read(*value, at + ".value", target.value);
}

engine::EaseType ReadEase(const Json& json, const std::string& where) {
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        // Names are found by trying the whole range, both ends included, and the match is exact,
        // upper and lower case included.
        for (int value = engine::Ease::FIRST; value <= engine::Ease::LAST; ++value) {
            const auto type = static_cast<engine::EaseType>(value);
            if (engine::Ease::Name(type) == name)
                return type;
        }
        Fail(where, "unknown ease '" + name + "'");
    }
    // The type is tested first, so the conversion to int is not tried on an object or array. A
    // number written as 5.0 is a float in JSON terms and is refused, while 5 goes on to the range
    // check.
    if (!json.is_number_integer() || !engine::Ease::IsDefined(json.get<int>()))
        Fail(where, "expected an ease number from " + std::to_string(engine::Ease::FIRST) + " to " +
                        std::to_string(engine::Ease::LAST) + " or an ease name");
    return engine::Ease::FromInt(json.get<int>());
}

// Keys are handed to the curve in file order, without sorting here. A field left out of a key
// counts as 0.
std::shared_ptr<const engine::AnimationCurve> ReadCurve(const Json& json,
                                                        const std::string& where) {
    if (!json.is_array())
        Fail(where, "expected an array of keys");
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        RequireObject(json[i], at);
        engine::Keyframe key;
        key.time = NumberOr(json[i], "time", at, 0.0f);
        key.value = NumberOr(json[i], "value", at, 0.0f);
        key.inTangent = NumberOr(json[i], "inTangent", at, 0.0f);
        key.outTangent = NumberOr(json[i], "outTangent", at, 0.0f);
        keys.push_back(key);
    }
    return std::make_shared<const engine::AnimationCurve>(std::move(keys));
}

}  // namespace

NodeAnimation NodeAnimationJson::ReadSet(const Json& json) {
    RequireObject(json, "set");
    const Json* animation = Member(json, "animation");
    // The outer member is required, unlike "nodes" below, whose absence gives an animation with no
    // poses.
    if (!animation)
        Fail("set", "missing \"animation\"");
    return ReadAnimation(*animation, "animation");
}

NodeAnimation NodeAnimationJson::ReadAnimation(const Json& json, const std::string& where) {
    RequireObject(json, where);
    NodeAnimation animation;
    if (const Json* nodes = Member(json, "nodes"))
        animation.nodes = ReadNodes(*nodes, where + ".nodes");
    return animation;
}

std::vector<std::shared_ptr<AnimationNode>> NodeAnimationJson::ReadNodes(const Json& json,
                                                                         const std::string& where) {
    if (!json.is_array())
        Fail(where, "expected an array of nodes");
    std::vector<std::shared_ptr<AnimationNode>> nodes;
    nodes.reserve(json.size());
    // A null element is not skipped: ReadNode demands an object and throws. A list read from JSON
    // therefore holds no null poses.
    for (std::size_t i = 0; i < json.size(); ++i)
        nodes.push_back(ReadNode(json[i], where + "[" + std::to_string(i) + "]"));
    return nodes;
}

std::shared_ptr<AnimationNode> NodeAnimationJson::ReadNode(const Json& json,
                                                           const std::string& where) {
    RequireObject(json, where);
    auto node = std::make_shared<AnimationNode>(TextOr(json, "nodeName", where));
    ReadTarget(json, "_targetPosition", where, node->TargetPosition());
    // Read apart from the shared fields because only the position has this flag. ReadTarget has
    // already refused a position that is not an object.
    if (const Json* position = Member(json, "_targetPosition"))
        node->TargetPosition().setAnchoredPosition =
            FlagOr(*position, "setAnchoredPosition", where + "._targetPosition", true);
    ReadTarget(json, "_targetScale", where, node->TargetScale());
    ReadTarget(json, "_targetColor", where, node->TargetColor());
    ReadTarget(json, "_targetAlpha", where, node->TargetAlpha());
    ReadTarget(json, "_targetFill", where, node->TargetFill());
    ReadTarget(json, "_targetSizeDelta", where, node->TargetSizeDelta());
    if (const Json* transitions = Member(json, "outTransitions")) {
        const std::string at = where + ".outTransitions";
        if (!transitions->is_array())
            Fail(at, "expected an array of transitions");
        // File order is kept, and it matters: when two transitions lead to the same pose, the
        // lookup in NodeAnimation returns the first.
        for (std::size_t i = 0; i < transitions->size(); ++i)
            node->outTransitions.push_back(
                ReadTransition((*transitions)[i], at + "[" + std::to_string(i) + "]"));
    }
    if (const Json* position = Member(json, "nodeGraphPos"))
        Read(*position, where + ".nodeGraphPos", node->nodeGraphPos);
    return node;
}

AnimationNode::Transition NodeAnimationJson::ReadTransition(const Json& json,
                                                            const std::string& where) {
    RequireObject(json, where);
    AnimationNode::Transition transition;
    transition.toNode = TextOr(json, "toNode", where);
    transition.duration = NumberOr(json, "duration", where, 0.0f);
    transition.delay = NumberOr(json, "delay", where, 0.0f);
    // Left out, the ease stays at the default of the Transition type.
    if (const Json* ease = Member(json, "easeType"))
        transition.easeType = ReadEase(*ease, where + ".easeType");
    // The flag and the curve are read independently. A true flag without a curve is accepted here,
    // and the tween then uses the ease.
    transition.useCurve = FlagOr(json, "useCurve", where, false);
    if (const Json* curve = Member(json, "curve"))
        transition.curve = ReadCurve(*curve, where + ".curve");
    return transition;
}
