#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in a row (horizontal) or a column (vertical), `Spacing`
// apart inside the padding.
//
// Along the row each child gets its minimum size, then more towards its
// preferred size as room allows, then a share of what is left by its flexible
// size; without flexible children the row sits by the alignment. Across the
// row each child fills the room, clamped between its minimum and (unless it
// is flexible) its preferred size, and is placed by the alignment. With child
// control off for an axis the children keep their own size on it; with force
// expand every child counts as flexible on it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool expand);
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool expand);
    bool ChildControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool control);
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool control);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    bool _vertical;
    float _spacing = 0.0f;
    bool _forceExpand[2] = {true, true};
    bool _control[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
