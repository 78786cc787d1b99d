/*
 * Finds the UI object under a screen point and keeps one event system for the running Application.
 * Instance creates the system on demand, puts its raycaster first in the pointer input and ties
 * its lifetime to the application. Pointer input then reaches RaycastUi through that raycaster;
 * RaycastUi asks the active GraphicRaycasters for their hits and keeps the frontmost.
 * IsPointerOverUi runs the same search at a tracked pointer's position.
 */
#include "engine/ui/EventSystem.h"

#include <climits>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/input/IPointerRaycaster.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawPass.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

// The weak pointer keeps this static slot from prolonging the system's life. The application
// pointer is only compared, to notice that another application is running.
struct CurrentSystem {
    std::weak_ptr<EventSystem> system;
    const Application* application = nullptr;
};

CurrentSystem& Current() {
    static CurrentSystem current;
    return current;
}

// Passes the pointer input's raycasts on to the event system, using only the screen point. It
// holds a plain reference, so the system must outlive any Raycast call.
class UiRaycaster final : public IPointerRaycaster {
public:
    explicit UiRaycaster(const EventSystem& system) : _system(system) {}
    GameObject* Raycast(const Vector2& screen, const Vector2&) override {
        return _system.RaycastUi(screen);
    }

private:
    const EventSystem& _system;
};

struct Candidate {
    GraphicRaycaster* raycaster = nullptr;
    GraphicRaycaster::Hit hit;
};

// True when `a` lies in front of `b`.
bool InFront(const Candidate& a, const Candidate& b) {
    // Between raycasters the larger value wins at each step, and a tie falls through to the next.
    // Camera depth counts only when both have a camera, so an overlay is compared by the
    // priorities instead.
    if (a.raycaster != b.raycaster) {
        const Camera* cameraA = a.raycaster->EventCamera();
        const Camera* cameraB = b.raycaster->EventCamera();
        if (cameraA && cameraB && cameraA->Depth() != cameraB->Depth())
            return cameraA->Depth() > cameraB->Depth();
        if (a.raycaster->SortOrderPriority() != b.raycaster->SortOrderPriority())
            return a.raycaster->SortOrderPriority() > b.raycaster->SortOrderPriority();
        if (a.raycaster->RenderOrderPriority() != b.raycaster->RenderOrderPriority())
            return a.raycaster->RenderOrderPriority() > b.raycaster->RenderOrderPriority();
    }
    const Canvas* canvasA = a.raycaster->GetCanvas();
    const Canvas* canvasB = b.raycaster->GetCanvas();
    // Within one canvas the hit with the greater depth wins; equal depths return false, which
    // leaves the earlier candidate in place.
    if (canvasA == canvasB)
        return a.hit.depth > b.hit.depth;
    const int layerA = SortingLayers::ValueOf(canvasA->SortingLayerID());
    const int layerB = SortingLayers::ValueOf(canvasB->SortingLayerID());
    if (layerA != layerB)
        return layerA > layerB;
    if (canvasA->SortingOrder() != canvasB->SortingOrder())
        return canvasA->SortingOrder() > canvasB->SortingOrder();
    // Otherwise the canvas the draw pass draws later is on top.
    const auto& renderers = Renderer::ActiveInstances();
    // The position in the active list is passed to KeyOf along with the canvas. A canvas that is
    // not in the list keeps index 0.
    std::size_t indexA = 0;
    std::size_t indexB = 0;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (renderers[i] == canvasA)
            indexA = i;
        if (renderers[i] == canvasB)
            indexB = i;
    }
    // The arguments are swapped on purpose: `a` is in front when the canvas of `b` is drawn first.
    return DrawPass::DrawsBefore(DrawPass::KeyOf(*canvasB, indexB),
                                 DrawPass::KeyOf(*canvasA, indexA));
}

}  // namespace

EventSystem* EventSystem::Instance() {
    Application* application = Application::Current();
    if (!application)
        return nullptr;
    CurrentSystem& current = Current();
    // A remembered system is reused only while it is alive and belongs to the current application.
    if (auto existing = current.system.lock(); existing && current.application == application)
        return existing.get();
    // During quitting an existing system is still returned above, but no new one is made.
    if (application->IsQuitting())
        return nullptr;
    auto system = std::make_shared<EventSystem>();
    PointerInput::Require().InsertRaycaster(0, system->_raycaster);
    // The application owns the system through its (otherwise idle) frame step.
    application->AddFrameSystem(FrameStage::EndOfFrame, [system] {});
    // Recorded last, so an exception in the steps above leaves the slot as it was.
    current = {system, application};
    return system.get();
}

EventSystem& EventSystem::Require() {
    EventSystem* system = Instance();
    if (!system)
        throw InvalidOperationException("No event system: no Application is running.");
    return *system;
}

// The system is still under construction here, which works because the UiRaycaster constructor
// only stores the reference.
EventSystem::EventSystem() : _raycaster(std::make_shared<UiRaycaster>(*this)) {}

EventSystem::~EventSystem() = default;

GameObject* EventSystem::RaycastUi(const Vector2& screen) const {
    // A copy: a raycast refreshes canvases, which may enable or disable others.
    const std::vector<GraphicRaycaster*> raycasters = GraphicRaycaster::ActiveRaycasters();
    std::optional<Candidate> best;
    for (GraphicRaycaster* raycaster : raycasters) {
        // Checked at each turn, since an earlier raycast in this loop may have changed later
        // entries. InFront also reads the canvas without a null check.
        if (!raycaster->IsAlive() || !raycaster->GetCanvas())
            continue;
        const std::optional<GraphicRaycaster::Hit> hit = raycaster->Raycast(screen);
        if (!hit)
            continue;
        const Candidate candidate{raycaster, *hit};
        if (!best || InFront(candidate, *best))
            best = candidate;
    }
    return best ? best->hit.graphic->GetGameObject() : nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    const PointerInput* input = PointerInput::Instance();
    const PointerEventData* data = input ? input->FindPointer(pointerId) : nullptr;
    // An unknown pointer id, or no pointer input at all, gives false without a raycast.
    return data && RaycastUi(data->position) != nullptr;
}

}  // namespace engine
