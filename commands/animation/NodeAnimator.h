#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/animation/AnimationNode.h"
#include "commands/animation/NodeAnimation.h"
#include "commands/animation/NodeAnimationSet.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

class NodeAnimator;

// Told of every arrival of an animator at a pose.
using NodeAnimatorReachedNodeDelegate =
    std::function<void(NodeAnimator& animator, const std::string& nodeReached)>;

// Moves its scene object between the named poses of a node set: on request it
// tweens the active targets of a pose along the authored transition from the
// current pose, or snaps to the pose, and reports the arrival once, to the
// request's callback and to NodeReached.
//
// Each animator works on its own deep copy of the shared node set, with its
// override nodes merged into the poses of the same name. At rest it has a
// current pose and no target; in transition it has a target pose and running
// tweens. A transition counts as running only while its tweens do, so a request
// for the pose of an interrupted transition (one left behind by a request for a
// missing pose) is carried out afresh instead of waiting for tweens that no
// longer run.
class NodeAnimator : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    explicit NodeAnimator(std::shared_ptr<const NodeAnimationSet> nodeAnimationSet = nullptr,
                          std::string startNode = {}, bool snapToIfInterrupted = false,
                          std::vector<std::shared_ptr<AnimationNode>> overrideNodes = {});
    ~NodeAnimator() override;

    // Editor data; changing the set or the overrides takes effect with the next
    // copy (ResetLocalAnimation).
    void SetNodeAnimationSet(std::shared_ptr<const NodeAnimationSet> set);
    void SetOverrideNodes(std::vector<std::shared_ptr<AnimationNode>> overrideNodes);
    void SetStartNode(std::string startNode) { _startNode = std::move(startNode); }
    void SetSnapToIfInterrupted(bool snap) { _snapToIfInterrupted = snap; }

    // This animator's copy of the node set, built on first use; null (with a
    // warning) without a node set.
    NodeAnimation* NodeAnimationInstance();
    // Drops the copy and builds it again.
    void ResetLocalAnimation();

    // The current pose's name; none before the first pose.
    std::optional<std::string> CurrentNodeName() const;
    const std::shared_ptr<AnimationNode>& CurrentNode() const { return _currentNode; }
    const std::shared_ptr<AnimationNode>& CurrentTargetNode() const { return _currentTargetNode; }
    // A target pose whose tweens are running.
    bool IsInTransition() const { return _currentTargetNode && !_currentTweens.empty(); }
    std::size_t RunningTweenCount() const { return _currentTweens.size(); }

    // NodeReached starts with no handler.
    engine::EventHandle AddNodeReachedHandler(NodeAnimatorReachedNodeDelegate handler);
    void RemoveNodeReachedHandler(engine::EventHandle handle);

    // The copy's pose names in order; empty without a copy.
    std::vector<std::string> GetPossibleNodes();
    bool HasNode(const std::string& nodeName);

    void SnapToNode(const std::string& nodeName);
    // Snaps when the animator rests on that very pose, otherwise animates.
    void GoToNode(const std::string& nodeName, Callback nodeReachedCallback = {});
    void GoToNode(const std::string& nodeName, bool snap, Callback nodeReachedCallback);

    // The override node of that name if there is one, else the copy's pose;
    // false when the copy has no pose of that name.
    bool TryGetResolvedNode(const std::string& nodeName, std::shared_ptr<AnimationNode>& node);

    // Sets the target pose's active targets; with `completeTransition` the
    // arrival is reported.
    void SnapToCurrentTargetNode(bool completeTransition);
    // Stops the running tweens where they are; the target pose (snapped to when
    // the animator snaps on interruption) becomes the current pose.
    void InterruptCurrentTransition();
    // Every active target of every pose captures its start from the object now.
    void ResetNodeTargetStartValues();
    // Takes the start pose (snapped, not reported) when there is no current pose.
    // Throws ArgumentException when the start pose is not in the set.
    void CheckInit();
    void OnTweenFinished(engine::Tween& tween);
    void OnReachedTargetNode();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartTransition(const AnimationNode::Transition& transition);
    void KillRunningTweens();

    std::shared_ptr<const NodeAnimationSet> _nodeAnimationSet;
    std::vector<std::shared_ptr<AnimationNode>> _overrideNodes;
    std::unique_ptr<NodeAnimation> _nodeAnimationInstance_;
    std::string _startNode;
    bool _snapToIfInterrupted;
    std::shared_ptr<AnimationNode> _currentNode;
    std::shared_ptr<AnimationNode> _currentTargetNode;
    Callback _currentNodeReachedCallback;
    std::vector<std::shared_ptr<engine::Tween>> _currentTweens;
    engine::Event<NodeAnimator&, const std::string&> _nodeReached;
};
