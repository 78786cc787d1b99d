#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/EaseType.h"

// One named pose of a node animator ("In", "Out", ...): up to six property
// targets (position, scale, colour, alpha, fill amount, size) and the
// transitions that lead from it to other poses.
//
// Nodes are authored data (node sets and per-animator override nodes); an
// animator works on copies of them. The six targets are held by shared
// ownership because merging an override node makes this node's target list take
// the override's target objects themselves.
class AnimationNode {
public:
    // A way out of a pose: to `toNode` over `duration` seconds after `delay`,
    // shaped by `easeType` or, with `useCurve`, by `curve` over the progress. The
    // empty transition (no `toNode`) stands for "none".
    struct Transition {
        std::string toNode;
        float duration = 0.0f;
        float delay = 0.0f;
        engine::EaseType easeType = engine::EaseType::Linear;
        bool useCurve = false;
        // Shared between copies of a node, as authored curve objects are.
        std::shared_ptr<const engine::AnimationCurve> curve;

        bool IsEmpty() const { return toNode.empty(); }
    };

    // The targets. AnimationNodeTarget<> is the untyped base of all six;
    // AnimationNodeTarget<TValue, TComponent> the generic one they derive from.
    template <typename TValue = void, typename TComponent = void>
    class AnimationNodeTarget;
    class PositionTarget;
    class ScaleTarget;
    class GraphicColorTarget;
    class GraphicAlphaTarget;
    class ImageFillTarget;
    class SizeDeltaTarget;

    using Target = AnimationNodeTarget<>;
    using TargetPtr = std::shared_ptr<Target>;

    static constexpr std::size_t TARGET_COUNT = 6;
    // The six target field names, in target order.
    static const std::array<std::string, TARGET_COUNT>& AllTargetPropertyNames();

    // A pose with six inactive targets.
    explicit AnimationNode(std::string name = {});
    // A deep copy: name, graph position and transitions (curves shared), and a
    // copy of each target of its kind.
    AnimationNode(const AnimationNode& nodeToClone);
    AnimationNode& operator=(const AnimationNode&) = delete;
    ~AnimationNode();

    PositionTarget& TargetPosition() const { return *_targetPosition; }
    ScaleTarget& TargetScale() const { return *_targetScale; }
    GraphicColorTarget& TargetColor() const { return *_targetColor; }
    GraphicAlphaTarget& TargetAlpha() const { return *_targetAlpha; }
    ImageFillTarget& TargetFill() const { return *_targetFill; }
    SizeDeltaTarget& TargetSizeDelta() const { return *_targetSizeDelta; }

    // The six targets in order, the list built on first use. After a merge it
    // holds the override's targets where they were active.
    const std::vector<TargetPtr>& Targets() const;
    int NumActiveTargets() const;
    // At least one active target.
    bool HasTarget() const { return NumActiveTargets() > 0; }

    // Merges an override node: each active target of `fromOtherNode` replaces
    // this node's target at its position (the object itself, not a copy), and
    // each of its transitions replaces the first transition of this node to the
    // same pose; a transition to a pose this node has none to is ignored.
    void ApplyOverriddenValues(const AnimationNode& fromOtherNode);

    std::string nodeName;
    std::vector<Transition> outTransitions;
    // Where the editor's graph view draws the node; no effect at run time.
    engine::Vector2 nodeGraphPos;

private:
    std::shared_ptr<PositionTarget> _targetPosition;
    std::shared_ptr<ScaleTarget> _targetScale;
    std::shared_ptr<GraphicColorTarget> _targetColor;
    std::shared_ptr<GraphicAlphaTarget> _targetAlpha;
    std::shared_ptr<ImageFillTarget> _targetFill;
    std::shared_ptr<SizeDeltaTarget> _targetSizeDelta;
    mutable std::vector<TargetPtr> _targets_;
};
