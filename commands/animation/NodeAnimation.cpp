/*
 * Copies a list of poses and searches it by name. The name lookups share TryGetNode, a linear scan
 * in list order, so with duplicate names the earliest pose wins. GetTransitions scans by itself
 * because it may have to look past that first pose.
 */
#include "commands/animation/NodeAnimation.h"

#include "engine/core/Exceptions.h"

NodeAnimation::NodeAnimation(const NodeAnimation& toClone) {
    nodes.reserve(toClone.nodes.size());
    // Null entries are copied as null, so each pose keeps its index. The others become new
    // objects, and replacing a pose here leaves the source list alone.
    for (const std::shared_ptr<AnimationNode>& node : toClone.nodes)
        nodes.push_back(node ? std::make_shared<AnimationNode>(*node) : nullptr);
}

bool NodeAnimation::TryGetNode(const std::string& withName,
                               std::shared_ptr<AnimationNode>& node) const {
    for (const std::shared_ptr<AnimationNode>& candidate : nodes) {
        if (candidate && candidate->nodeName == withName) {
            node = candidate;
            return true;
        }
    }
    // Cleared on failure, so a pose the caller passed in does not survive as a false match.
    node = nullptr;
    return false;
}

std::shared_ptr<AnimationNode> NodeAnimation::GetNode(const std::string& withName) const {
    std::shared_ptr<AnimationNode> node;
    if (!TryGetNode(withName, node))
        throw engine::ArgumentException("No node found with name: " + withName, "withName");
    return node;
}

bool NodeAnimation::HasNode(const std::string& withName) const {
    std::shared_ptr<AnimationNode> node;
    return TryGetNode(withName, node);
}

AnimationNode::Transition NodeAnimation::GetTransitions(const std::string& fromNode,
                                                        const std::string& toNode) const {
    for (const std::shared_ptr<AnimationNode>& node : nodes) {
        if (!node || node->nodeName != fromNode)
            continue;
        // If this pose has no transition to the target, the search goes on to later poses of the
        // same name.
        for (const AnimationNode::Transition& transition : node->outTransitions) {
            if (transition.toNode == toNode)
                return transition;
        }
    }
    return {};
}
