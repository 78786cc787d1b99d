/*
 * Moves an object between named poses by snapping or by playing tweens. The poses come from a
 * private copy of the shared set, made on first need with the overrides applied. GoToNode sets the
 * target pose and starts one tween for each active property; the last to finish makes the target
 * the current pose, raises the event and then runs the callback. The current pose, target pose,
 * tween list and callback are shared by these steps, so each step updates them before outside code
 * can run.
 */
#include "commands/animation/NodeAnimator.h"

#include <algorithm>
#include <utility>

#include "commands/animation/AnimationNodeTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

NodeAnimator::NodeAnimator(std::shared_ptr<const NodeAnimationSet> nodeAnimationSet,
                           std::string startNode, bool snapToIfInterrupted,
                           std::vector<std::shared_ptr<AnimationNode>> overrideNodes)
    : _nodeAnimationSet(std::move(nodeAnimationSet)),
      _overrideNodes(std::move(overrideNodes)),
      _startNode(std::move(startNode)),
      _snapToIfInterrupted(snapToIfInterrupted) {}

NodeAnimator::~NodeAnimator() {
    KillRunningTweens();
}

// A private copy that already holds poses stays in use. The new set, like new overrides below,
// reaches the poses when ResetLocalAnimation builds the copy again.
void NodeAnimator::SetNodeAnimationSet(std::shared_ptr<const NodeAnimationSet> set) {
    _nodeAnimationSet = std::move(set);
}

void NodeAnimator::SetOverrideNodes(std::vector<std::shared_ptr<AnimationNode>> overrideNodes) {
    _overrideNodes = std::move(overrideNodes);
}

// Returns the private copy, building it on first use. A copy without poses does not count as
// built, so it is made again on the next call. The result is null only when there is no set.
NodeAnimation* NodeAnimator::NodeAnimationInstance() {
    if (_nodeAnimationInstance_ && !_nodeAnimationInstance_->nodes.empty())
        return _nodeAnimationInstance_.get();
    if (!_nodeAnimationSet) {
        engine::Log::Warning("No animation set on NodeAnimator: " + Name());
        return nullptr;
    }
    auto copy = std::make_unique<NodeAnimation>(_nodeAnimationSet->animation);
    for (const std::shared_ptr<AnimationNode>& node : copy->nodes) {
        if (!node)
            continue;
        // The first override with the pose's name is applied, and later ones of that name are
        // ignored.
        for (const std::shared_ptr<AnimationNode>& override : _overrideNodes) {
            if (override && override->nodeName == node->nodeName) {
                node->ApplyOverriddenValues(*override);
                break;
            }
        }
        // Runs after the override, because Init captures a start only for a target that is active
        // and relative, and it must see the final flags.
        for (const AnimationNode::TargetPtr& target : node->Targets())
            target->Init(GetGameObject());
    }
    _nodeAnimationInstance_ = std::move(copy);
    return _nodeAnimationInstance_.get();
}

// Poses already held as current or target are kept alive by their own pointers and still belong to
// the old copy.
void NodeAnimator::ResetLocalAnimation() {
    _nodeAnimationInstance_.reset();
    NodeAnimationInstance();
}

std::optional<std::string> NodeAnimator::CurrentNodeName() const {
    if (!_currentNode)
        return std::nullopt;
    return _currentNode->nodeName;
}

engine::EventHandle NodeAnimator::AddNodeReachedHandler(NodeAnimatorReachedNodeDelegate handler) {
    return _nodeReached.Add(std::move(handler));
}

void NodeAnimator::RemoveNodeReachedHandler(engine::EventHandle handle) {
    _nodeReached.Remove(handle);
}

std::vector<std::string> NodeAnimator::GetPossibleNodes() {
    std::vector<std::string> names;
    if (NodeAnimation* animation = NodeAnimationInstance()) {
        for (const std::shared_ptr<AnimationNode>& node : animation->nodes) {
            if (node)
                names.push_back(node->nodeName);
        }
    }
    return names;
}

bool NodeAnimator::HasNode(const std::string& nodeName) {
    NodeAnimation* animation = NodeAnimationInstance();
    return animation && animation->HasNode(nodeName);
}

void NodeAnimator::SnapToNode(const std::string& nodeName) {
    GoToNode(nodeName, true, {});
}

void NodeAnimator::GoToNode(const std::string& nodeName, Callback nodeReachedCallback) {
    // Asking for the pose the object already rests in snaps to it, which puts its values back and
    // still reports the arrival.
    const bool resting = !IsInTransition() && _currentNode && _currentNode->nodeName == nodeName;
    GoToNode(nodeName, resting, std::move(nodeReachedCallback));
}

void NodeAnimator::GoToNode(const std::string& nodeName, bool snap, Callback nodeReachedCallback) {
    CheckInit();
    if (IsInTransition() && _currentTargetNode->nodeName == nodeName) {
        // The same pose again: both callbacks run on arrival, the earlier first.
        Callback earlier = std::move(_currentNodeReachedCallback);
        _currentNodeReachedCallback = [earlier = std::move(earlier),
                                       later = std::move(nodeReachedCallback)] {
            if (earlier)
                earlier();
            if (later)
                later();
        };
        // Without a snap the running tweens carry on, and the joined callback waits for the last
        // of them.
        if (!snap)
            return;
        // The tweens must stop before the snap, or they would go on writing over the snapped
        // values.
        KillRunningTweens();
        SnapToCurrentTargetNode(true);
        return;
    }
    InterruptCurrentTransition();
    NodeAnimation* animation = NodeAnimationInstance();
    std::shared_ptr<AnimationNode> node;
    if (!animation || !animation->TryGetNode(nodeName, node)) {
        engine::Log::Error("Tried to go to node that doesn't exist: " + nodeName);
        return;
    }
    _currentTargetNode = node;
    // Replaces the callback of an interrupted transition, which is then not run.
    _currentNodeReachedCallback = std::move(nodeReachedCallback);
    // The interruption above has already made the abandoned target the current pose. Going from A
    // to B and then to C midway looks up the transition from B to C.
    const AnimationNode::Transition transition =
        _currentNode ? animation->GetTransitions(_currentNode->nodeName, nodeName)
                     : AnimationNode::Transition{};
    if (!snap && !transition.IsEmpty() && node->HasTarget()) {
        StartTransition(transition);
        return;
    }
    SnapToCurrentTargetNode(true);
}

void NodeAnimator::StartTransition(const AnimationNode::Transition& transition) {
    // The manager is not made again while the application quits.
    if (!engine::TweenManager::Instance())
        return;
    // The tweens hold this reference instead of a bare pointer, so one that ends after the
    // animator is gone finds null and does nothing.
    engine::Ref<NodeAnimator> self(this);
    std::vector<std::shared_ptr<engine::Tween>> tweens;
    for (const AnimationNode::TargetPtr& target : _currentTargetNode->Targets()) {
        if (!target->isActive)
            continue;
        tweens.push_back(
            target->GetTransitionTweenToValue(transition, [self](engine::Tween& tween) {
                if (NodeAnimator* animator = self.Get())
                    animator->OnTweenFinished(tween);
            }));
    }
    // All listed before any plays, so none can find the list short.
    _currentTweens = tweens;
    // Walks the local list, because a tween that ends while being started would erase itself from
    // the member list during the loop.
    for (const std::shared_ptr<engine::Tween>& tween : tweens)
        tween->Play();
}

// Gives the override itself when one matches, not the merged pose in the private copy. The name
// must still exist in the copy: an override alone does not make a pose.
bool NodeAnimator::TryGetResolvedNode(const std::string& nodeName,
                                      std::shared_ptr<AnimationNode>& node) {
    NodeAnimation* animation = NodeAnimationInstance();
    if (!animation || !animation->TryGetNode(nodeName, node))
        return false;
    for (const std::shared_ptr<AnimationNode>& override : _overrideNodes) {
        if (override && override->nodeName == nodeName) {
            node = override;
            break;
        }
    }
    return true;
}

// With completeTransition false only the values are written, and the current pose, the event and
// the callback are left to the caller.
void NodeAnimator::SnapToCurrentTargetNode(bool completeTransition) {
    if (!_currentTargetNode)
        return;
    for (const AnimationNode::TargetPtr& target : _currentTargetNode->Targets()) {
        if (target->isActive)
            target->SnapToTargetValue();
    }
    if (completeTransition)
        OnReachedTargetNode();
}

void NodeAnimator::InterruptCurrentTransition() {
    if (!engine::TweenManager::Instance())
        return;
    // Killed first, so that no tween writes over the values if the abandoned pose is snapped to
    // next.
    KillRunningTweens();
    if (!_currentTargetNode)
        return;
    if (_snapToIfInterrupted)
        SnapToCurrentTargetNode(false);
    // The abandoned target counts as the current pose even when it was not snapped to, so the next
    // transition is looked up from its name.
    _currentNode = _currentTargetNode;
}

void NodeAnimator::ResetNodeTargetStartValues() {
    NodeAnimation* animation = NodeAnimationInstance();
    if (!animation)
        return;
    for (const std::shared_ptr<AnimationNode>& node : animation->nodes) {
        if (!node)
            continue;
        for (const AnimationNode::TargetPtr& target : node->Targets()) {
            if (target->isActive)
                target->ResetStartValue();
        }
    }
}

// Puts the object into its start pose once; after that the current pose is set and the call
// returns at once. GoToNode calls it too, so the animator can be used before Start.
void NodeAnimator::CheckInit() {
    if (_currentNode)
        return;
    if (_startNode.empty()) {
        engine::Log::Warning("No start node set");
        return;
    }
    NodeAnimation* animation = NodeAnimationInstance();
    if (!animation)
        return;
    // GetNode throws when the start name is not in the set, unlike GoToNode, which logs an unknown
    // name.
    _currentTargetNode = animation->GetNode(_startNode);
    // The start pose is applied silently: passing false keeps the event and the callback from
    // running.
    SnapToCurrentTargetNode(false);
    _currentNode = _currentTargetNode;
    _currentTargetNode = nullptr;
}

void NodeAnimator::OnTweenFinished(engine::Tween& tween) {
    // Tweens are matched by address. With three active properties, the first two to finish only
    // shorten the list, and the third empties it and completes the transition.
    auto found = std::find_if(_currentTweens.begin(), _currentTweens.end(),
                              [&tween](const auto& running) { return running.get() == &tween; });
    if (found == _currentTweens.end()) {
        engine::Log::Error("Tween on Node Animator finished but was not in current tweens");
        return;
    }
    _currentTweens.erase(found);
    if (_currentTweens.empty())
        OnReachedTargetNode();
}

void NodeAnimator::OnReachedTargetNode() {
    if (!_currentTargetNode)
        return;
    _currentNode = std::move(_currentTargetNode);
    _currentTargetNode = nullptr;
    // Taken first: a handler or the callback may send the animator on at once.
    Callback callback = std::move(_currentNodeReachedCallback);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. Otherwise
    // the old callback might run again on the next arrival.
    _currentNodeReachedCallback = nullptr;
    // Copied because a handler may send the animator on, which can replace the current pose while
    // the name is still in use.
    const std::string reached = _currentNode->nodeName;
    engine::Ref<NodeAnimator> self(this);
    _nodeReached.Raise(*this, reached);
    // A handler may also destroy the animator, and the callback is then dropped. It is held in a
    // local, so a new GoToNode from a handler cannot replace it.
    if (callback && self)
        callback();
}

void NodeAnimator::Start() {
    if (!NodeAnimationInstance()) {
        engine::Log::Warning("No animation set for " + Name());
        return;
    }
    CheckInit();
    // Starts are captured again after the start pose is applied, so relative values count from
    // that pose. If it puts the object at y 100, a relative y of 20 leads to 120.
    ResetNodeTargetStartValues();
}

void NodeAnimator::OnDestroy() {
    KillRunningTweens();
}

void NodeAnimator::KillRunningTweens() {
    // The list is emptied before the first kill. If a kill calls back into the animator, the loop
    // is not disturbed and the tween is not taken for an arrival.
    std::vector<std::shared_ptr<engine::Tween>> running = std::move(_currentTweens);
    _currentTweens.clear();
    for (const std::shared_ptr<engine::Tween>& tween : running) {
        if (tween->IsPlaying())
            tween->Kill();
    }
}
