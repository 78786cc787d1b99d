#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement;

// Reads the sizes the components of a rectangle's object ask for. Of the
// enabled layout elements, the highest priority with a value of 0 or more
// gives it (of equal priority, the largest); without any the value is 0. The
// preferred size is never below the minimum.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // Whether a layout group should leave the object alone.
    static bool IgnoresLayout(const RectTransform& rect);

private:
    template <typename F>
    static float Property(const RectTransform& rect, F&& read);
};

}  // namespace engine
