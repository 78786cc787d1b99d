#pragma once

#include <concepts>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// The HUD's goal displays as the board's visuals see them: where a cleared item
// flies to, and the count that drops when it arrives. The HUD implements it on
// its goal row; the board is given it (GameBoard::VisualServices), so the board's
// visuals never search the scene for the HUD.
class IGoalDisplayTarget {
public:
    // One display and the count a cleared item takes off it.
    struct GoalDisplay {
        int index = -1;
        int amount = 0;
        explicit operator bool() const { return index >= 0 && amount > 0; }
    };

    virtual ~IGoalDisplayTarget() = default;

    // The display of the first goal, in goal order, that clearing an item of this
    // kind and colour advances, with the change; an empty GoalDisplay when none.
    virtual GoalDisplay GetUIGoalDisplayByBoardItem(BoardItemType clearedType,
                                                    DizColor clearedColor) const = 0;
    // False once the display is gone (the HUD rebuilt or torn down).
    virtual bool HasGoalDisplay(int index) const = 0;
    // The world position a flying visual heads for (its z is the display's depth).
    virtual engine::Vector3 GoalDisplayWorldPosition(int index) const = 0;
    // Lowers the count the display shows; called once per arrival.
    virtual void DecrementValue(int index, int amount) = 0;
};

// A weak handle to the component that implements the goal displays: a HUD
// destroyed mid-flight simply reads as missing.
class GoalDisplayTargetRef {
public:
    GoalDisplayTargetRef() = default;

    template <class TComponent>
    requires std::derived_from<TComponent, engine::Component> &&
        std::derived_from<TComponent, IGoalDisplayTarget>
        GoalDisplayTargetRef(TComponent* component)  // NOLINT: converting on purpose
        : _component(component), _target(component) {}

    IGoalDisplayTarget* Get() const { return _component.Get() ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<engine::Component> _component;
    IGoalDisplayTarget* _target = nullptr;
};
