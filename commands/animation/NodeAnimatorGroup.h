#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/animation/NodeAnimator.h"
#include "engine/core/Ref.h"

// Sends several animators to one pose together and runs one completion when
// all of those that have the pose arrived (a UI panel's in/out animation).
//
// Each request replaces the completion of the one before; arrivals that belong
// to an earlier request are not counted for a later one, so a panel sent "In"
// twice completes once, when its animators arrived for the second request.
class NodeAnimatorGroup {
public:
    using Callback = std::function<void()>;

    NodeAnimatorGroup() = default;
    explicit NodeAnimatorGroup(std::vector<engine::Ref<NodeAnimator>> inAnimators);
    // A copy has the animators and a request state of its own.
    NodeAnimatorGroup(const NodeAnimatorGroup& other);
    NodeAnimatorGroup& operator=(const NodeAnimatorGroup& other);

    // Sends every animator that has the pose there (snapped, or animated) and
    // runs `onComplete` once they all arrived; at once when snapping or when
    // none has the pose.
    void GoToNode(const std::string& nodeName, Callback onComplete = {}, bool snap = false);
    // As GoToNode, but every animator goes to the first of `possibleNodes` it has.
    void GoToNodeWithFallbacks(const std::vector<std::string>& possibleNodes,
                               Callback onComplete = {}, bool snap = false);

    // Counts one arrival for the latest request.
    void OnAnimationComplete(NodeAnimator& animator);
    // Runs the latest request's completion, if any.
    void Complete();
    int WaitingOnAnimators() const { return _state->waitingOnAnimators; }

    std::vector<engine::Ref<NodeAnimator>> animators;

private:
    struct State {
        int waitingOnAnimators = 0;
        Callback onComplete;
        unsigned request = 0;
    };
    struct Move {
        NodeAnimator* animator;
        const std::string* node;
    };

    void Run(const std::vector<Move>& moves, Callback onComplete, bool snap);
    static void Arrived(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state = std::make_shared<State>();
};
