#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "commands/core/Command.h"
#include "engine/core/BlockPool.h"

// A serial or parallel command of the board's animations made with room for
// the children it is about to get: a child list that grows one child at a time
// takes new room at the first, second, third and fifth child, and a turn builds
// such a list for nearly every break.
template <typename Composite>
std::shared_ptr<Composite> MakeCompositeWithRoom(std::size_t children) {
    KeloDesignPatterns::Command::CommandList room;
    room.reserve(children);
    return engine::MakePooled<Composite>(std::move(room));
}
