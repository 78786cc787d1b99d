#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves its content rectangle (a child of the
// viewport) inside the viewport, on the axes that are switched on. Released,
// the content glides on with inertia; pulled past its edges it stretches
// (elastic, and springs back), stops (clamped) or goes anywhere
// (unrestricted). Pair it with a RectMask on the viewport to clip the content.
//
// The normalised position is 0 at the left and bottom end of the content and
// 1 at the right and top end; a content no larger than the viewport reads 0
// or 1 by which side it sits on. OnValueChanged reports the normalised
// position after every frame in which the content or either rectangle moved.
// Time runs on real (unscaled) time, as pointers do.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // Without one, the scroll view's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The share of the speed kept after one second.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(const Vector2& velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }
    // Ends the glide (and a drag's carry-over) where the content stands.
    void StopMovement();

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);

    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Box& other) const { return min == other.min && max == other.max; }
    };

    void RefreshLayout();
    void UpdateBounds();
    Box ContentBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOn(int axis);
    void SetNormalizedOn(int axis, float value);
    bool LocalCursor(const Vector2& screen, Vector2& local) const;
    void RememberPrevious();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Box _viewBounds;
    Box _contentBounds;
    Box _prevViewBounds;
    Box _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrevious = false;
    Event<Vector2> _onValueChanged;
};

}  // namespace engine
