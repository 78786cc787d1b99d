/*
 * Builds, copies and merges the poses of an animator. The constructors fill six typed target
 * fields, and Targets gathers these into one untyped list on first use. Merging changes entries of
 * that list and not the typed fields, so after a merge the list can point to another node's
 * targets while the typed accessors still return this node's own.
 */
#include "commands/animation/AnimationNode.h"

#include <utility>

#include "commands/animation/AnimationNodeAlphaTarget.h"
#include "commands/animation/AnimationNodeColorTarget.h"
#include "commands/animation/AnimationNodeFillTarget.h"
#include "commands/animation/AnimationNodePositionTarget.h"
#include "commands/animation/AnimationNodeScaleTarget.h"
#include "commands/animation/AnimationNodeSizeDeltaTarget.h"

const std::array<std::string, AnimationNode::TARGET_COUNT>&
AnimationNode::AllTargetPropertyNames() {
    static const std::array<std::string, TARGET_COUNT> names = {
        "_targetPosition", "_targetScale", "_targetColor",
        "_targetAlpha",    "_targetFill",  "_targetSizeDelta",
    };
    return names;
}

AnimationNode::AnimationNode(std::string name)
    : nodeName(std::move(name)),
      _targetPosition(std::make_shared<PositionTarget>()),
      _targetScale(std::make_shared<ScaleTarget>()),
      _targetColor(std::make_shared<GraphicColorTarget>()),
      _targetAlpha(std::make_shared<GraphicAlphaTarget>()),
      _targetFill(std::make_shared<ImageFillTarget>()),
      _targetSizeDelta(std::make_shared<SizeDeltaTarget>()) {}

// Each target is cloned through its concrete type, so changing the copy's targets leaves the
// source alone. The untyped list is not copied: it starts empty and is built from the new targets
// when first asked for.
AnimationNode::AnimationNode(const AnimationNode& nodeToClone)
    : nodeName(nodeToClone.nodeName),
      outTransitions(nodeToClone.outTransitions),
      nodeGraphPos(nodeToClone.nodeGraphPos),
      _targetPosition(std::make_shared<PositionTarget>(*nodeToClone._targetPosition)),
      _targetScale(std::make_shared<ScaleTarget>(*nodeToClone._targetScale)),
      _targetColor(std::make_shared<GraphicColorTarget>(*nodeToClone._targetColor)),
      _targetAlpha(std::make_shared<GraphicAlphaTarget>(*nodeToClone._targetAlpha)),
      _targetFill(std::make_shared<ImageFillTarget>(*nodeToClone._targetFill)),
      _targetSizeDelta(std::make_shared<SizeDeltaTarget>(*nodeToClone._targetSizeDelta)) {}

AnimationNode::~AnimationNode() = default;

const std::vector<AnimationNode::TargetPtr>& AnimationNode::Targets() const {
    if (_targets_.empty()) {
        _targets_ = {_targetPosition, _targetScale, _targetColor,
                     _targetAlpha,    _targetFill,  _targetSizeDelta};
    }
    return _targets_;
}

int AnimationNode::NumActiveTargets() const {
    int count = 0;
    for (const TargetPtr& target : Targets())
        count += target->isActive ? 1 : 0;
    return count;
}

void AnimationNode::ApplyOverriddenValues(const AnimationNode& fromOtherNode) {
    // Called for its side effect: the loop below writes to the list by index, so it must already
    // hold its six entries.
    Targets();
    const std::vector<TargetPtr>& theirs = fromOtherNode.Targets();
    for (std::size_t i = 0; i < TARGET_COUNT; ++i) {
        // Both lists share one order, so an index means the same kind of target in each. An
        // inactive override leaves the existing target in place.
        if (theirs[i]->isActive)
            _targets_[i] = theirs[i];
    }
    for (const Transition& transition : fromOtherNode.outTransitions) {
        for (Transition& mine : outTransitions) {
            if (mine.toNode == transition.toNode) {
                // The whole transition is replaced, not just its timing: a 0.3 s way to "Out"
                // overridden by one of 0.5 s also takes the override's delay, ease and curve.
                mine = transition;
                break;
            }
        }
    }
}
