/*
 * Tests points in the rectangle's own local space, which makes the check hold under rotation and
 * scaling; depth along local z is ignored.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool RectMask::ContainsWorldPoint(const Vector3& world) const {
    const RectTransform* rect = GetRectTransform();
    // Without a rectangle the mask excludes nothing.
    if (!rect)
        return true;
    const Vector3 local = rect->InverseTransformPoint(world);
    const Rect r = rect->GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace engine
