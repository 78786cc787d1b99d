/*
 * Pages a scroll view by turning page numbers into normalised positions and back. A drag's end
 * picks a page from the position and the release velocity and hands it to ChangePage, which
 * records a slide that LateUpdate then plays out. Snaps and slides both stop the scroll view's own
 * movement first and announce the page through Land.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* ScrollSnap::Scroll() const {
    return GetComponent<ScrollRect>();
}

int ScrollSnap::PageCount() const {
    if (_pageCount > 0)
        return _pageCount;
    const ScrollRect* scroll = Scroll();
    const RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content)
        return 0;
    int count = 0;
    const GameObject* owner = content->GetGameObject();
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        if (owner->ChildAt(i)->ActiveSelf())
            ++count;
    }
    return count;
}

// Zero or less goes back to counting the content's active children.
void ScrollSnap::SetPageCount(int count) {
    _pageCount = std::max(count, 0);
}

// NaN and infinity fall back to the default. Zero makes a slide finish in its first LateUpdate.
void ScrollSnap::SetSnapDuration(float seconds) {
    _snapDuration = std::isfinite(seconds) ? std::max(seconds, 0.0f) : DEFAULT_SNAP_DURATION;
}

// The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs ordered
// bounds.
int ScrollSnap::Clamp(int page) const {
    return std::clamp(page, 0, std::max(PageCount() - 1, 0));
}

float ScrollSnap::PagePosition(int page) const {
    const int count = PageCount();
    if (count <= 1)
        return _direction == Direction::Horizontal ? 0.0f : 1.0f;
    // Page 1 of 5 is 0.25 horizontally and 0.75 vertically, because normalised positions count
    // from the bottom while pages count from the top.
    const float fraction = static_cast<float>(page) / static_cast<float>(count - 1);
    return _direction == Direction::Horizontal ? fraction : 1.0f - fraction;
}

float ScrollSnap::Position() const {
    ScrollRect* scroll = Scroll();
    if (!scroll)
        return 0.0f;
    return _direction == Direction::Horizontal ? scroll->HorizontalNormalizedPosition()
                                               : scroll->VerticalNormalizedPosition();
}

void ScrollSnap::SetPosition(float position) {
    ScrollRect* scroll = Scroll();
    if (!scroll)
        return;
    if (_direction == Direction::Horizontal) {
        scroll->SetHorizontalNormalizedPosition(position);
    } else {
        scroll->SetVerticalNormalizedPosition(position);
    }
}

int ScrollSnap::NearestPage() const {
    const int count = PageCount();
    if (count <= 1)
        return 0;
    float along = Position();
    if (_direction == Direction::Vertical)
        along = 1.0f - along;
    // With 5 pages, 0.6 along gives 2.4 and so page 2. Clamping covers a content stretched past
    // its ends.
    return Clamp(static_cast<int>(std::lround(along * static_cast<float>(count - 1))));
}

void ScrollSnap::Land(int page) {
    _pageChanged.Raise(page);
    _currentPage = page;
}

void ScrollSnap::SnapToPage(int page) {
    page = Clamp(page);
    _sliding = false;
    if (ScrollRect* scroll = Scroll())
        scroll->StopMovement();
    SetPosition(PagePosition(page));
    Land(page);
}

// Can interrupt a running slide, since it starts from wherever the content is now. CurrentPage
// changes at once, not on arrival.
void ScrollSnap::ChangePage(int page) {
    page = Clamp(page);
    if (ScrollRect* scroll = Scroll())
        scroll->StopMovement();
    _slideFrom = Position();
    _slideTo = PagePosition(page);
    _slideElapsed = 0.0f;
    _sliding = true;
    Land(page);
}

void ScrollSnap::OnBeginDrag(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left)
        return;
    _sliding = false;
    _dragBegan.Raise();
}

void ScrollSnap::OnEndDrag(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left)
        return;
    int target = NearestPage();
    if (ScrollRect* scroll = Scroll()) {
        const Vector2 velocity = scroll->Velocity();
        // Content moving left or up shows the next page.
        const float speed = _direction == Direction::Horizontal ? -velocity.x : velocity.y;
        // A drag that already reached another page gets no extra step. On page 2, a horizontal
        // velocity of -500 gives speed 500 and picks page 3.
        if (target == _currentPage && std::abs(speed) > _swipeSpeed)
            target = Clamp(_currentPage + (speed > 0.0f ? 1 : -1));
    }
    ChangePage(target);
}

void ScrollSnap::LateUpdate() {
    if (!_sliding)
        return;
    // Repeated in each frame of the slide so that leftover inertia does not pull against it.
    if (ScrollRect* scroll = Scroll())
        scroll->StopMovement();
    _slideElapsed += Time::UnscaledDeltaTime();
    const float t = _snapDuration > 0.0f ? Mathf::Clamp01(_slideElapsed / _snapDuration) : 1.0f;
    // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the distance is covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    SetPosition(Mathf::LerpUnclamped(_slideFrom, _slideTo, eased));
    if (t >= 1.0f)
        _sliding = false;
}

}  // namespace engine
