#pragma once

#include <functional>

#include "engine/core/Event.h"

// A change of the game's state: the new value, and whether listeners should redraw for it
// now (false when a flying goal visual will update the display on its arrival).
template <class T>
using GameStateChangedDelegate = std::function<void(T newValue, bool updateVisuals)>;

// The event that carries such changes; its handlers are GameStateChangedDelegate<T>.
template <class T>
using GameStateChangedEvent = engine::Event<T, bool>;
