/*
 * Moves a content rectangle inside a viewport by dragging, inertia, an edge spring or a requested
 * normalised position. Both rectangles are measured as boxes in the viewport's local space, and
 * the gap between their edges decides every correction. Drag events place the content directly,
 * while LateUpdate runs the glide or spring between drags, derives velocity during one and raises
 * the change event. The boxes are cached, so the code measures them again with UpdateBounds before
 * relying on them.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Axis 0 is x and any other value is y. Returning a reference lets the per-axis loops assign
// through it.
float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretching` past its edge is drawn: less and
// less the further it goes, never a whole viewport.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // The result nears viewSize but never reaches it: a pull of 100 in a view of 100 gives (1 - 1
    // / 1.55) * 100, about 35.5. The sign of the pull is kept.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring towards `target` (the usual smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of e^-x, which keeps the damping stable for large time steps.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        // Landing exactly on the target also leaves the velocity at zero. The division needs dt
        // above zero, which LateUpdate checks before calling.
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

// Forgetting the previous state makes the next LateUpdate record a new baseline, so the jump to
// other content is neither reported as a change nor turned into drag velocity.
void ScrollRect::SetContent(RectTransform* content) {
    _content.Reset(content);
    _hasPrevious = false;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get())
        return viewport;
    return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport.Reset(viewport);
    _hasPrevious = false;
}

// Leaves _dragging alone, so a drag still in progress with inertia on builds up velocity again in
// the next LateUpdate.
void ScrollRect::StopMovement() {
    _velocity = Vector2::Zero();
}

// Starts from a new baseline, so movement made while disabled raises no event.
void ScrollRect::OnEnable() {
    _hasPrevious = false;
}

// A drag cut short here does not resume: OnDrag ignores events until another OnBeginDrag succeeds.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2::Zero();
}

void ScrollRect::RefreshLayout() {
    if (Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>())
        canvas->Refresh();
}

// The axis-aligned box around the content's four corners in viewport space, so a rotated or scaled
// content is measured by the area it spans there.
ScrollRect::Box ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport)
        return {};
    const Matrix4x4 toView = viewport->WorldToLocalMatrix();
    // Starts inside out, so the first corner replaces both ends.
    Box box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
            {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector2 p = toView.MultiplyPoint3x4(corner).XY();
        box.min = Vector2::Min(box.min, p);
        box.max = Vector2::Max(box.max, p);
    }
    return box;
}

void ScrollRect::UpdateBounds() {
    const RectTransform* viewport = Viewport();
    const RectTransform* content = _content.Get();
    if (!viewport) {
        _viewBounds = {};
        _contentBounds = {};
        return;
    }
    const Rect view = viewport->GetRect();
    _viewBounds = {view.Min(), view.Max()};
    _contentBounds = ContentBounds();
    if (!content)
        return;
    // A content smaller than the view counts as the view's size, placed by
    // its pivot, so it rests where its pivot puts it.
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = On(_viewBounds.Size(), axis) - On(_contentBounds.Size(), axis);
        if (excess <= 0.0f)
            continue;
        // With a view of 0 to 100 and a content of 0 to 40 whose pivot is 0, excess is 60 and the
        // center moves from 20 to 50. The box becomes 0 to 100, matching the view, so no
        // correction pulls on the content.
        const float center = (On(_contentBounds.min, axis) + On(_contentBounds.max, axis)) * 0.5f -
                             excess * (On(pivot, axis) - 0.5f);
        const float half = On(_viewBounds.Size(), axis) * 0.5f;
        On(_contentBounds.min, axis) = center - half;
        On(_contentBounds.max, axis) = center + half;
    }
}

// The shift that would bring the content, once moved by delta, back to covering the view; zero on
// an axis that is covered or switched off. With a view of 0 to 100 and a content of 0 to 300, a
// delta of 20 opens a gap on the left and gives -20. Gaps up to 0.001 are ignored as rounding.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted)
        return offset;
    Vector2 min = _contentBounds.min + delta;
    Vector2 max = _contentBounds.max + delta;
    if (_horizontal) {
        const float maxOffset = _viewBounds.max.x - max.x;
        const float minOffset = _viewBounds.min.x - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        const float maxOffset = _viewBounds.max.y - max.y;
        const float minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    // The boxes are measured again only after a real move, so LateUpdate compares and reports the
    // new place.
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Measures in the viewport's space because the content itself moves during a drag. On failure it
// returns false and leaves local untouched.
bool ScrollRect::LocalCursor(const Vector2& screen, Vector2& local) const {
    const RectTransform* viewport = Viewport();
    if (!viewport)
        return false;
    const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    const auto point =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, screen, camera);
    if (!point)
        return false;
    local = *point;
    return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !_content)
        return;
    // Layout comes first, since a refresh may move or resize the rectangles that the boxes, cursor
    // and start position are read from.
    RefreshLayout();
    UpdateBounds();
    // From where the finger went down, so the content does not lag behind it
    // by the distance a drag takes to start.
    if (!LocalCursor(eventData.pressPosition, _pointerStart))
        return;
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !_content)
        return;
    Vector2 cursor;
    if (!LocalCursor(eventData.position, cursor))
        return;
    UpdateBounds();
    // Counted from the start of the drag rather than from the last event, so edge corrections do
    // not add up and the content follows the pointer again once it comes back.
    Vector2 position = _contentStart + (cursor - _pointerStart);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    // The offset has just put the content at the edge, which is where Clamped leaves it. Elastic
    // gives part of the pull back: 100 past the left edge of a view 100 wide has offset -100, and
    // subtracting about -35.5 leaves the content 35.5 past the edge.
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so the next LateUpdate glides or springs on from it.
void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left)
        return;
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    RefreshLayout();
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    // A frame without elapsed time skips all motion, as the drag velocity and the spring divide by
    // dt, but changes are still reported below.
    if (dt > 0.0f) {
        if (!_dragging && (offset != Vector2::Zero() || _velocity != Vector2::Zero())) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Decided for each axis, so one can spring back while the other glides. The spring
                // works with inertia off as well.
                if (_movementType == MovementType::Elastic && On(offset, axis) != 0.0f) {
                    float speed = On(_velocity, axis);
                    const float at = On(content->AnchoredPosition(), axis);
                    On(position, axis) =
                        SmoothDamp(at, at + On(offset, axis), speed, _elasticity, dt);
                    // Speeds below one unit per second are cut to zero, here and in the glide, so
                    // the movement comes to an end.
                    if (std::abs(speed) < 1.0f)
                        speed = 0.0f;
                    On(_velocity, axis) = speed;
                } else if (_inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // two steps of half a second keep about 0.367 each, together 0.135.
                    On(_velocity, axis) *= std::pow(_decelerationRate, dt);
                    if (std::abs(On(_velocity, axis)) < 1.0f)
                        On(_velocity, axis) = 0.0f;
                    On(position, axis) += On(_velocity, axis) * dt;
                } else {
                    On(_velocity, axis) = 0.0f;
                }
            }
            // Takes back whatever part of this step went past an edge.
            if (_movementType == MovementType::Clamped)
                position += CalculateOffset(position - content->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia && _hasPrevious) {
            const Vector2 moved = (content->AnchoredPosition() - _prevPosition) / dt;
            // Smooths the drag speed: a frame of 0.02 s moves the velocity 20% of the way to the
            // latest measurement, and one of 0.1 s or longer replaces it.
            _velocity = Vector2::LerpUnclamped(_velocity, moved, std::min(1.0f, dt * 10.0f));
        }
    }
    if (!_hasPrevious || !(_viewBounds == _prevViewBounds) ||
        !(_contentBounds == _prevContentBounds) || content->AnchoredPosition() != _prevPosition) {
        const bool report = _hasPrevious;
        // Recorded before the event is raised, so a handler that moves the content is seen as a
        // new change in the next frame.
        RememberPrevious();
        if (report)
            _onValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollRect::RememberPrevious() {
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _prevPosition = _content ? _content->AnchoredPosition() : Vector2::Zero();
    _hasPrevious = true;
}

float ScrollRect::NormalizedOn(int axis) {
    RefreshLayout();
    UpdateBounds();
    const float content = On(_contentBounds.Size(), axis);
    const float view = On(_viewBounds.Size(), axis);
    // Nothing is hidden, so the division below would be by zero or a meaningless size; the side
    // the content sits on picks the end.
    if (content <= view || Mathf::Approximately(content, view))
        return On(_viewBounds.min, axis) > On(_contentBounds.min, axis) ? 1.0f : 0.0f;
    // The share of the hidden length that lies before the view: a content from -50 to 250 in a
    // view of 0 to 100 gives 50 / 200 = 0.25.
    return (On(_viewBounds.min, axis) - On(_contentBounds.min, axis)) / (content - view);
}

// The inverse of NormalizedOn: with 200 hidden and a view starting at 0, 0.25 asks for a content
// minimum of -50. The value is not clamped, and the axis moves even when dragging on it is
// switched off.
void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* content = _content.Get();
    if (!content)
        return;
    RefreshLayout();
    UpdateBounds();
    const float hidden = On(_contentBounds.Size(), axis) - On(_viewBounds.Size(), axis);
    const float wantedMin = On(_viewBounds.min, axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float target = On(anchored, axis) + wantedMin - On(_contentBounds.min, axis);
    // Differences up to 0.01 count as already there, which leaves both the position and the
    // velocity as they are.
    if (std::abs(On(anchored, axis) - target) > 0.01f) {
        On(anchored, axis) = target;
        content->SetAnchoredPosition(anchored);
        On(_velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedOn(0, position.x);
    SetNormalizedOn(1, position.y);
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedOn(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedOn(0, position);
}

float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedOn(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedOn(1, position);
}

}  // namespace engine
