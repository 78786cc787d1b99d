/*
 * Gathers one move for each live animator that has a suitable pose, then hands the list to Run,
 * which stamps a new request number and starts the moves. Animated arrivals come back through
 * callbacks into Arrived, which counts them down in a state shared with those callbacks and runs
 * the completion at zero.
 */
#include "commands/animation/NodeAnimatorGroup.h"

#include <utility>

NodeAnimatorGroup::NodeAnimatorGroup(std::vector<engine::Ref<NodeAnimator>> inAnimators)
    : animators(std::move(inAnimators)) {}

NodeAnimatorGroup::NodeAnimatorGroup(const NodeAnimatorGroup& other) : animators(other.animators) {}

NodeAnimatorGroup& NodeAnimatorGroup::operator=(const NodeAnimatorGroup& other) {
    // The fresh state cuts this group off from moves started earlier, whose callbacks hold the old
    // state weakly.
    animators = other.animators;
    _state = std::make_shared<State>();
    return *this;
}

void NodeAnimatorGroup::GoToNode(const std::string& nodeName, Callback onComplete, bool snap) {
    std::vector<Move> moves;
    for (const engine::Ref<NodeAnimator>& animator : animators) {
        if (NodeAnimator* live = animator.Get(); live && live->HasNode(nodeName))
            moves.push_back({live, &nodeName});
    }
    Run(moves, std::move(onComplete), snap);
}

void NodeAnimatorGroup::GoToNodeWithFallbacks(const std::vector<std::string>& possibleNodes,
                                              Callback onComplete, bool snap) {
    std::vector<Move> moves;
    for (const engine::Ref<NodeAnimator>& animator : animators) {
        NodeAnimator* live = animator.Get();
        if (!live)
            continue;
        // List order is preference: given A then B, an animator with both goes to A, one with only
        // B goes to B, and one with neither is not waited for.
        for (const std::string& name : possibleNodes) {
            if (live->HasNode(name)) {
                moves.push_back({live, &name});
                break;
            }
        }
    }
    Run(moves, std::move(onComplete), snap);
}

void NodeAnimatorGroup::Run(const std::vector<Move>& moves, Callback onComplete, bool snap) {
    // Held locally so that a callback destroying the group leaves the state valid for the rest of
    // the loop.
    std::shared_ptr<State> state = _state;
    state->onComplete = std::move(onComplete);
    // Number and count are set before any animator starts, since a callback may run inside
    // GoToNode.
    const unsigned request = ++state->request;
    state->waitingOnAnimators = static_cast<int>(moves.size());
    // Refs: a callback run on the way may destroy a later animator.
    std::vector<engine::Ref<NodeAnimator>> targets;
    for (const Move& move : moves)
        targets.emplace_back(move.animator);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        NodeAnimator* animator = targets[i].Get();
        if (!animator)
            continue;
        if (snap) {
            animator->GoToNode(*moves[i].node, true, {});
            continue;
        }
        std::weak_ptr<State> weak = state;
        animator->GoToNode(*moves[i].node, [weak, request] {
            std::shared_ptr<State> live = weak.lock();
            if (live && live->request == request)
                Arrived(live);
        });
    }
    if (snap || moves.empty()) {
        Callback complete = state->onComplete;
        if (complete)
            complete();
    }
}

void NodeAnimatorGroup::OnAnimationComplete(NodeAnimator&) {
    Arrived(_state);
}

void NodeAnimatorGroup::Arrived(const std::shared_ptr<State>& state) {
    if (state->waitingOnAnimators <= 0)
        return;
    if (--state->waitingOnAnimators == 0) {
        // Copied because the completion may start another request, which replaces onComplete while
        // this call is still running.
        Callback complete = state->onComplete;
        if (complete)
            complete();
    }
}

void NodeAnimatorGroup::Complete() {
    Callback complete = _state->onComplete;
    if (complete)
        complete();
}
