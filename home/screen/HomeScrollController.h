#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class LayoutElement;
class RectTransform;
class ScrollRect;
class ScrollSnap;
class Transform;
}  // namespace engine

// Pages the home screen's worlds: an empty UI content one screen wide per
// page takes the drags and snaps to pages, while the world dioramas (side by
// side in world space, 22.5 units apart) follow it in parallax.
class HomeScrollController : public engine::Behaviour {
public:
    static constexpr float PAGE_MASK_WORLD_WIDTH = 22.0f;
    static constexpr float PAGE_PADDING_WORLD_WIDTH = 0.5f;
    static constexpr float PAGE_WORLD_WIDTH = PAGE_MASK_WORLD_WIDTH + PAGE_PADDING_WORLD_WIDTH;

    using PageLandedEvent = engine::Event<int>;
    using DragBeginEvent = engine::Event<>;

    struct Parts {
        engine::ScrollRect* scrollRect = nullptr;
        engine::ScrollSnap* snapControl = nullptr;
        engine::RectTransform* emptyScrollableContent = nullptr;
        engine::Transform* realScrollableContent = nullptr;
        std::vector<engine::LayoutElement*> pageLayoutElements;
    };

    // (0-based page) raised as soon as the pager moves to a page, before
    // CurrentPageIdx changes.
    PageLandedEvent& OnLandedOnPage() { return _onLandedOnPage; }
    DragBeginEvent& OnDragBegin() { return _onDragBegin; }

    void SetParts(const Parts& parts);

    // Instantly with `snap`, else sliding.
    void GoToPage(int pageIndex, bool snap);
    // Drags are ignored while locked.
    void LockScroller();
    void UnlockScroller();
    int CurrentPageIdx() const { return _currentPageIdx; }
    int PageCount() const { return static_cast<int>(_pageLayoutElements.size()); }
    engine::ScrollSnap* SnapControl() const { return _snapControl.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnScrollValueChanged(engine::Vector2 normalised);
    void PageChangeHandler(int page);
    void DragBeginHandler();
    void SizePages();

    PageLandedEvent _onLandedOnPage;
    DragBeginEvent _onDragBegin;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::ScrollSnap> _snapControl;
    engine::Ref<engine::RectTransform> _emptyScrollableContent;
    engine::Ref<engine::Transform> _realScrollableContent;
    std::vector<engine::Ref<engine::LayoutElement>> _pageLayoutElements;
    int _currentPageIdx = 0;
    engine::EventHandle _valueHandle = 0;
    engine::EventHandle _pageHandle = 0;
    engine::EventHandle _dragHandle = 0;
};
