#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Mesh.h"

namespace engine {

// What a renderer draws through: every renderer, mask and (later) UI graphic
// turns its shape into a triangle list and hands it to Draw, which maps it
// onto the frame and passes it to the backend. One routine for all, so a
// sprite, a mesh and a mask shape are placed and coloured the same way.
class RenderContext {
public:
    RenderContext(IRenderer& target, const CameraProjection& projection);

    IRenderer& Target() { return _target; }
    const CameraProjection& Projection() const { return _projection; }
    void SetProjection(const CameraProjection& projection) { _projection = projection; }

    // The size of a texture, loading it on first use; nothing when missing.
    std::optional<TextureInfo> Texture(std::string_view path) { return _target.Texture(path); }

    // Draws `mesh`, given in the local space of `localToWorld`, with every
    // vertex colour multiplied by `tint`. An empty texture path draws the
    // vertex colours alone. A mesh with an index out of range, an index count
    // that is not a multiple of three, or a position that is not finite or
    // millions of pixels away is skipped: a bad mesh must not take the frame
    // down. A mesh wholly off the frame is skipped too.
    void Draw(std::string_view texturePath, BlendMode blend, const Mesh& mesh,
              const Matrix4x4& localToWorld, const Color& tint = Color::White());

    // A mesh buffer a renderer may fill and draw, reused between renderers so
    // a frame does not allocate once it has warmed up.
    Mesh& Scratch() {
        _scratch.Clear();
        return _scratch;
    }

    static bool IsDrawable(const Mesh& mesh);

private:
    IRenderer& _target;
    CameraProjection _projection;
    std::vector<RenderVertex> _vertices;
    Mesh _scratch;
};

}  // namespace engine
