#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class ScrollRect;

// Turns the scroll view on its object into a pager of equal pages along one
// axis: page p of n sits at normalised position p / (n - 1) (from the left, or
// from the top for a vertical pager).
//
// - SnapToPage jumps to a page; ChangePage slides to it over SnapDuration
//   seconds (real time, easing out).
// - A drag stops any slide; when it ends the pager slides to the nearest
//   page, or, after a swipe faster than SwipeSpeed (canvas units per second)
//   that would have stayed on the same page, to the neighbour the swipe
//   points at.
// - PageChanged is raised with the page whenever the pager moves to a page:
//   on a snap, and at the start of every slide (also a slide back to the page
//   it was on), before CurrentPage changes. DragBegan is raised when a drag
//   of the scroll view begins.
//
// Pages outside 0 .. PageCount - 1 are clamped into it.
class ScrollSnap : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
public:
    enum class Direction { Horizontal, Vertical };

    static constexpr float DEFAULT_SNAP_DURATION = 0.3f;
    static constexpr float DEFAULT_SWIPE_SPEED = 300.0f;

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }
    // Pages: the set count, or (0) the content's active children.
    int PageCount() const;
    void SetPageCount(int count);
    float SnapDuration() const { return _snapDuration; }
    void SetSnapDuration(float seconds);
    float SwipeSpeed() const { return _swipeSpeed; }
    void SetSwipeSpeed(float speed) { _swipeSpeed = speed; }

    int CurrentPage() const { return _currentPage; }
    bool IsSliding() const { return _sliding; }
    void SnapToPage(int page);
    void ChangePage(int page);
    void NextPage() { ChangePage(_currentPage + 1); }
    void PreviousPage() { ChangePage(_currentPage - 1); }

    Event<int>& PageChanged() { return _pageChanged; }
    Event<>& DragBegan() { return _dragBegan; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    ScrollRect* Scroll() const;
    int Clamp(int page) const;
    float PagePosition(int page) const;
    float Position() const;
    void SetPosition(float position);
    int NearestPage() const;
    void Land(int page);

    Direction _direction = Direction::Horizontal;
    int _pageCount = 0;
    float _snapDuration = DEFAULT_SNAP_DURATION;
    float _swipeSpeed = DEFAULT_SWIPE_SPEED;
    int _currentPage = 0;
    bool _sliding = false;
    float _slideFrom = 0.0f;
    float _slideTo = 0.0f;
    float _slideElapsed = 0.0f;
    Event<int> _pageChanged;
    Event<> _dragBegan;
};

}  // namespace engine
