#pragma once

#include "engine/core/Behaviour.h"

namespace KeloUtilities {

// Marks an object as a visual guide line used while laying out a scene; it does nothing.
class VisualGuideline : public engine::Behaviour {};

}  // namespace KeloUtilities
