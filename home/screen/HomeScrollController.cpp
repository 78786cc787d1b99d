/*
 * Couples an empty scrolling content, which takes the input, to the world dioramas that move with
 * it. Start subscribes to the scroll rect and the snap control, then sizes the pages; from there
 * scroll values move the dioramas, and page changes and drags are passed on as this class's own
 * events. The page count comes from the layout elements, so SetParts must run before Start.
 */
#include "home/screen/HomeScrollController.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"

void HomeScrollController::SetParts(const Parts& parts) {
    _scrollRect = parts.scrollRect;
    _snapControl = parts.snapControl;
    _emptyScrollableContent = parts.emptyScrollableContent;
    _realScrollableContent = parts.realScrollableContent;
    _pageLayoutElements.clear();
    for (engine::LayoutElement* page : parts.pageLayoutElements)
        _pageLayoutElements.emplace_back(page);
}

void HomeScrollController::Start() {
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        _valueHandle = scroll->OnValueChanged().Add(
            [this](engine::Vector2 normalised) { OnScrollValueChanged(normalised); });
    if (engine::ScrollSnap* snap = _snapControl.Get()) {
        _pageHandle = snap->PageChanged().Add([this](int page) { PageChangeHandler(page); });
        _dragHandle = snap->DragBegan().Add([this] { DragBeginHandler(); });
        snap->SetPageCount(PageCount());
    }
    SizePages();
}

void HomeScrollController::OnDestroy() {
    // The parts may be destroyed before this object, so each is looked up again before its handler
    // is removed.
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        scroll->OnValueChanged().Remove(_valueHandle);
    if (engine::ScrollSnap* snap = _snapControl.Get()) {
        snap->PageChanged().Remove(_pageHandle);
        snap->DragBegan().Remove(_dragHandle);
    }
}

void HomeScrollController::SizePages() {
    // One page is one screen wide: the width of the canvas the pager lies in,
    // in that canvas's units.
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (!view)
        return;
    // With a view 1080 wide and three pages, each page gets a minimum width of 1080 and the
    // content becomes 3240 wide; its height is kept.
    const float pageWidth = view->GetRect().width;
    for (const auto& page : _pageLayoutElements) {
        if (engine::LayoutElement* element = page.Get())
            element->SetMinWidth(pageWidth);
    }
    if (engine::RectTransform* content = _emptyScrollableContent.Get())
        content->SetSizeDelta(
            {pageWidth * static_cast<float>(PageCount()), content->SizeDelta().y});
}

void HomeScrollController::OnScrollValueChanged(engine::Vector2 normalised) {
    engine::Transform* dioramas = _realScrollableContent.Get();
    if (!dioramas)
        return;
    // The pager only scrolls sideways: its vertical reading (0 or 1 for a
    // content as tall as the view) must not lift the dioramas off the screen.
    const float span = -PAGE_WORLD_WIDTH * static_cast<float>(PageCount() - 1);
    // Three pages give a span of -45. Scrolled halfway, x is -22.5, which brings the second
    // diorama to the origin; a single page gives a span of 0 and never moves.
    dioramas->SetPosition(engine::Vector3(normalised.x * span, 0.0f, 0.0f));
}

void HomeScrollController::PageChangeHandler(int page) {
    // Listeners that read CurrentPageIdx during this call still see the page being left; the new
    // one is the argument.
    _onLandedOnPage.Raise(page);
    _currentPageIdx = page;
}

void HomeScrollController::DragBeginHandler() {
    _onDragBegin.Raise();
}

void HomeScrollController::GoToPage(int pageIndex, bool snap) {
    engine::ScrollSnap* pager = _snapControl.Get();
    if (!pager)
        return;
    if (snap) {
        pager->SnapToPage(pageIndex);
    } else {
        pager->ChangePage(pageIndex);
    }
}

void HomeScrollController::LockScroller() {
    // Only the scroll rect is disabled. GoToPage works through the snap control, which lets the
    // home screen lock the pager and then slide it.
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        scroll->SetEnabled(false);
}

void HomeScrollController::UnlockScroller() {
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        scroll->SetEnabled(true);
}
