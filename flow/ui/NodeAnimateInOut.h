#pragma once

#include <string>

#include "commands/animation/NodeAnimatorGroup.h"
#include "flow/ui/UIAnimateInOutComponent.h"

// The usual animated element: a group of node animators sent to the poses
// "In" and "Out". A group with no animator that has the pose completes at
// once, so an element without animators shows and hides instantly.
class NodeAnimateInOut : public UIAnimateInOutComponent {
public:
    static constexpr const char* ANIMATED_OUT_NODE = "Out";
    static constexpr const char* ANIMATED_IN_NODE = "In";

    NodeAnimatorGroup& AnimatorGroup() { return _animatorGroup; }
    int WaitingOnAnimations() const { return _animatorGroup.WaitingOnAnimators(); }

    // Moves the group to any pose, without a completion.
    void GoToNode(const std::string& nodeName, bool snap);

protected:
    void DoAnimateIn(bool snapIn) override;
    void DoAnimateOut(bool snapOut) override;
    // Out, and every animator snapped to "Out", so the element is hidden the
    // next time it is enabled until it animates in again.
    void OnDisable() override;

private:
    NodeAnimatorGroup _animatorGroup;
};
