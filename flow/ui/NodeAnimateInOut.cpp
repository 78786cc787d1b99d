#include "flow/ui/NodeAnimateInOut.h"

#include "engine/core/Ref.h"

void NodeAnimateInOut::GoToNode(const std::string& nodeName, bool snap) {
    _animatorGroup.GoToNode(nodeName, {}, snap);
}

void NodeAnimateInOut::DoAnimateIn(bool snapIn) {
    engine::Ref<NodeAnimateInOut> self(this);
    _animatorGroup.GoToNode(
        ANIMATED_IN_NODE,
        [self] {
            if (NodeAnimateInOut* live = self.Get())
                live->OnAnimateInCompleted();
        },
        snapIn);
}

void NodeAnimateInOut::DoAnimateOut(bool snapOut) {
    engine::Ref<NodeAnimateInOut> self(this);
    _animatorGroup.GoToNode(
        ANIMATED_OUT_NODE,
        [self] {
            if (NodeAnimateInOut* live = self.Get())
                live->OnAnimateOutCompleted();
        },
        snapOut);
}

void NodeAnimateInOut::OnDisable() {
    UIAnimateInOutComponent::OnDisable();
    // Snapped one by one, not through the group: the group's completion
    // belongs to the last AnimateIn or AnimateOut and must not run here.
    for (const engine::Ref<NodeAnimator>& animator : _animatorGroup.animators) {
        if (NodeAnimator* live = animator.Get(); live && live->HasNode(ANIMATED_OUT_NODE))
            live->SnapToNode(ANIMATED_OUT_NODE);
    }
}
