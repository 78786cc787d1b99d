#pragma once

#include "engine/core/Behaviour.h"

// A place on a scene object for developer tools to hang off; it does nothing itself.
class DebugTools : public engine::Behaviour {};
