#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/animation/AnimationNode.h"

// The poses of a node set, in authored order. Missing entries of the list are
// skipped by every lookup.
class NodeAnimation {
public:
    NodeAnimation() = default;
    // Deep copies of the poses of `toClone`, in order.
    NodeAnimation(const NodeAnimation& toClone);
    NodeAnimation& operator=(const NodeAnimation&) = delete;
    NodeAnimation(NodeAnimation&&) = default;
    NodeAnimation& operator=(NodeAnimation&&) = default;

    // The first pose with that name.
    bool TryGetNode(const std::string& withName, std::shared_ptr<AnimationNode>& node) const;
    // Throws ArgumentException "No node found with name: " + the name (parameter
    // "withName") when there is none.
    std::shared_ptr<AnimationNode> GetNode(const std::string& withName) const;
    bool HasNode(const std::string& withName) const;
    // Over the poses named `fromNode`, in order, the first transition to
    // `toNode`; the empty transition when there is none.
    AnimationNode::Transition GetTransitions(const std::string& fromNode,
                                             const std::string& toNode) const;

    std::vector<std::shared_ptr<AnimationNode>> nodes;
};
