#pragma once

namespace engine {

// How a renderer responds to the sprite masks around it.
enum class SpriteMaskInteraction {
    None,               // masks do not affect it
    VisibleInsideMask,  // drawn only where a mask covers (overlays clipped to a shape)
    VisibleOutsideMask  // drawn only where no mask covers (cut-outs, tutorial highlights)
};

}  // namespace engine
