#pragma once

#include <memory>
#include <vector>

#include "commands/core/ParallelCommand.h"
#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

class TaskCard;

// One row of the task bar: its cards side by side from the row's left edge, card 0 drawn
// on top. The style decides how the cards share the row: SineCurve bunches them toward its
// end, Evenly spreads them over it, FixedDist keeps them a fixed distance apart. Placing is
// lazy: only a row that changed is re-arranged.
class TaskCardHorizontalLayoutGroup : public engine::Behaviour {
public:
    enum class DistributionStyle : int { SineCurve = 0, Evenly = 1, FixedDist = 2 };

    static constexpr float SIDE_PADDING = 20.0f;
    static constexpr float MOVE_DURATION = 0.6f;
    static constexpr float STAGGER = 0.1f;

    DistributionStyle Style() const { return _distributionStyle; }
    void SetDistributionStyle(DistributionStyle style) { _distributionStyle = style; }
    void SetFixedDist(float distance) { _fixedDist = distance; }
    void InitTaskCardLayoutGroup(float singleCardWidth) { _singleCardWidth = singleCardWidth; }

    // Appends the card, keeping where it is on screen until the next re-arrange.
    void PushCard(TaskCard* card);
    // Takes the first card out of the row; null when empty.
    TaskCard* PopCard();
    TaskCard* FirstCard() const;
    int CardCount() const;
    // The cards that are still there, front first.
    std::vector<TaskCard*> Cards() const;

    // Moves every card to its place (animated: each 0.1 s after the one before, 0.6 s,
    // circ in-out); nothing when the row has not changed since.
    void Rearrange(bool shouldAnimate);
    void RefreshAllCardVisuals();
    // Stops a running animated re-arrange.
    void ResetAll();

    // Where card i of the row's cards stands, in the row's local space.
    engine::Vector3 GetCardTargetPosition(int index) const;
    float OriginalWidth() const;
    float AvailableWidth() const;

protected:
    void OnDestroy() override { ResetAll(); }

private:
    engine::RectTransform* RowRect() const;

    DistributionStyle _distributionStyle = DistributionStyle::SineCurve;
    float _fixedDist = 20.0f;
    std::vector<engine::Ref<TaskCard>> _cards;
    float _singleCardWidth = 0.0f;
    bool _isDirty = false;
    KeloDesignPatterns::Command::CommandQueue _commandQueue;
    std::shared_ptr<KeloDesignPatterns::Command::ParallelCommand> _positioningCmd;
};
