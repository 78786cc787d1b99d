#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

namespace engine {

// Cuts triangle meshes to rectangles, for rectangle masks: each rectangle is
// given in its own local space, so a rotated mask clips exactly. Colours and
// texture coordinates are interpolated at the cuts.
class MeshClipper {
public:
    struct Area {
        Matrix4x4 worldToLocal;
        Rect rect;
    };

    // Appends to `out` (in world space) the parts of `mesh` (in the space of
    // `localToWorld`) that lie inside every area.
    static void Clip(const Mesh& mesh, const Matrix4x4& localToWorld,
                     const std::vector<Area>& areas, Mesh& out);

private:
    struct Plane {
        // Inside where a . p + b >= 0, p a world point.
        Vector3 a;
        float b;
    };
    static void PlanesOf(const Area& area, std::vector<Plane>& planes);
    static void ClipPolygon(std::vector<MeshVertex>& polygon, const Plane& plane,
                            std::vector<MeshVertex>& scratch);
};

}  // namespace engine
