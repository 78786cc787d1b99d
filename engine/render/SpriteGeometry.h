#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

// The triangles of a sprite in its object's local space (world units, the
// pivot at the origin), shared by sprite renderers and sprite masks.
struct SpriteGeometry {
    struct Options {
        // Nine-sliced to this size (world units): the border slices keep their
        // size and the middle stretches. Without it, the sprite's own size.
        std::optional<Vector2> slicedSize;
        bool flipX = false;
        bool flipY = false;
        Color color = Color::White();
    };

    // The sprite's natural size in world units on a texture of this size.
    static Vector2 NaturalSize(const Sprite& sprite, TextureInfo texture);
    // Appends the sprite's quads to `mesh`.
    static void Append(Mesh& mesh, const Sprite& sprite, TextureInfo texture,
                       const Options& options);
};

}  // namespace engine
