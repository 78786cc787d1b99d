#pragma once

namespace engine {

class VertexHelper;

// A component that reshapes the mesh of the graphic on its object (a text
// reveal moving each character's quad). It is called, in component order,
// every time the graphic rebuilds its mesh; a behaviour only while it is
// enabled. A modifier whose output changes asks the graphic to rebuild with
// Graphic::SetVerticesDirty.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

}  // namespace engine
