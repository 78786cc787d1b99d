#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// Lets pointers hit the graphics of the canvas on its object. A graphic is
// hit when it is a raycast target, active and enabled, no canvas group above
// it stops raycasts, the point lies inside its rectangle and inside every
// rectangle mask above it; of several, the one drawn last (on top) wins.
//
// Between canvases the event system prefers, in order: the raycaster with the
// higher sort-order priority, then the higher render-order priority (for
// overlay canvases these are the canvas's sorting order and its place in the
// draw order; for the others the lowest value, so overlays win), then the
// canvas's sorting layer and order, then the canvas drawn later.
class GraphicRaycaster : public Behaviour {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        int depth = 0;
    };

    GraphicRaycaster();
    ~GraphicRaycaster() override;

    Canvas* GetCanvas() const;
    Camera* EventCamera() const;
    virtual int SortOrderPriority() const;
    virtual int RenderOrderPriority() const;

    // The topmost graphic of the canvas under a screen point.
    std::optional<Hit> Raycast(const Vector2& screen);

    // Every raycaster that is active and enabled, in the order they became so.
    static const std::vector<GraphicRaycaster*>& ActiveRaycasters();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
};

}  // namespace engine
