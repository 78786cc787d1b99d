#pragma once

#include "engine/core/Behaviour.h"

namespace KeloUtilities {

// Marks an object as a frame outline used while laying out a scene; it does nothing.
class FrameGuide : public engine::Behaviour {};

}  // namespace KeloUtilities
