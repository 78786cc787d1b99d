#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/animation/AnimationNode.h"
#include "commands/animation/NodeAnimation.h"

// Reads poses from JSON, the form node sets and override nodes are stored in:
//
//     {"animation": {"nodes": [
//         {"nodeName": "In",
//          "_targetPosition": {"isActive": true, "isRelativeToStart": false,
//                              "value": [0, 120, 0], "setAnchoredPosition": true},
//          "_targetScale": {"isActive": true, "value": [1, 1, 1]},
//          "_targetColor": {"value": [1, 1, 1, 1]},
//          "_targetAlpha": {"value": 1},
//          "_targetFill": {"value": 1},
//          "_targetSizeDelta": {"value": [300, 80]},
//          "outTransitions": [{"toNode": "Out", "duration": 0.3, "delay": 0.1,
//                              "easeType": 5, "useCurve": false,
//                              "curve": [{"time": 0, "value": 0, "inTangent": 0,
//                                         "outTangent": 0}]}],
//          "nodeGraphPos": [0, 0]}]}}
//
// Every field may be left out (a target then stays inactive, a number 0, a flag
// false, `setAnchoredPosition` true). Vectors and colours are arrays or objects
// with "x", "y", "z" / "r", "g", "b", "a"; "easeType" is the stored number or
// the ease's name. Anything else throws MalformedJsonException naming the field.
class NodeAnimationJson {
public:
    NodeAnimationJson() = delete;

    // A node set asset: {"animation": {"nodes": [...]}}.
    static NodeAnimation ReadSet(const nlohmann::ordered_json& json);
    // {"nodes": [...]}.
    static NodeAnimation ReadAnimation(const nlohmann::ordered_json& json,
                                       const std::string& where = "animation");
    // An array of poses (override nodes are stored so).
    static std::vector<std::shared_ptr<AnimationNode>> ReadNodes(
        const nlohmann::ordered_json& json, const std::string& where = "nodes");
    static std::shared_ptr<AnimationNode> ReadNode(const nlohmann::ordered_json& json,
                                                   const std::string& where = "node");
    static AnimationNode::Transition ReadTransition(const nlohmann::ordered_json& json,
                                                    const std::string& where = "transition");
};
