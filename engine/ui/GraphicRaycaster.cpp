/*
 * Finds the topmost graphic of one canvas under a screen point and keeps the list of raycasters
 * that are currently enabled. Enabling adds a raycaster to that list; disabling or destroying
 * removes it. A raycast refreshes the canvas, walks its graphics in draw order and keeps the last
 * one that passes the flag, rectangle and mask tests.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

std::vector<GraphicRaycaster*>& List() {
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

GraphicRaycaster::GraphicRaycaster() = default;

GraphicRaycaster::~GraphicRaycaster() {
    // Covers destruction without a preceding OnDisable, which would otherwise leave a dangling
    // pointer in the list.
    Unlist();
}

// This is the live list, not a copy: enabling or disabling a raycaster while iterating over it
// invalidates the iterators.
const std::vector<GraphicRaycaster*>& GraphicRaycaster::ActiveRaycasters() {
    return List();
}

void GraphicRaycaster::Unlist() {
    std::erase(List(), this);
}

void GraphicRaycaster::OnEnable() {
    // Removing first keeps a raycaster listed once even if it is enabled twice; it then goes to
    // the end.
    Unlist();
    List().push_back(this);
    // Pointers reach the UI only through the event system.
    EventSystem::Instance();
}

void GraphicRaycaster::OnDisable() {
    Unlist();
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

// A screen-space canvas with sorting order -3 still ranks above any other kind, which gets
// INT_MIN, as does a missing canvas.
int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->IsScreenSpace())
        return canvas->SortingOrder();
    return INT_MIN;
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->OverlayDrawOrder() : INT_MIN;
}

std::optional<GraphicRaycaster::Hit> GraphicRaycaster::Raycast(const Vector2& screen) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled())
        return std::nullopt;
    canvas->Refresh();
    const Camera* camera = canvas->EventCamera();
    std::optional<Hit> best;
    // A return inside this callback rejects only the graphic being visited; the walk goes on with
    // the next one.
    canvas->VisitGraphics([&](const Canvas::GraphicVisit& visit) {
        Graphic* graphic = visit.graphic;
        if (!graphic->RaycastTarget() || !visit.blocksRaycasts)
            return;
        const RectTransform* rect = graphic->GetRectTransform();
        if (!rect)
            return;
        const std::optional<Vector2> local =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera);
        if (!local || !graphic->ContainsLocalPoint(*local))
            return;
        const auto* maskable = dynamic_cast<const MaskableGraphic*>(graphic);
        // Masks are skipped only for a MaskableGraphic that has opted out; any other graphic must
        // pass them all, and one miss rejects it.
        if (!maskable || maskable->Maskable()) {
            const Vector3 world = rect->TransformPoint(Vector3(*local));
            for (const RectMask* mask : *visit.masks) {
                if (!mask->ContainsWorldPoint(world))
                    return;
            }
        }
        // Visits come in draw order: the last hit is on top.
        best = Hit{graphic, visit.depth};
    });
    return best;
}

}  // namespace engine
